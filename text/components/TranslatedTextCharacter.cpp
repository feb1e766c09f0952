// TranslatedTextCharacter: the translation written into its layered text.
#include "text/components/TranslatedTextCharacter.h"

#include "engine/content/JsonTraits.h"
#include "engine/scene/GameObject.h"
#include "ui/text/TextCharacter.h"

namespace vurn {

// Takes the text from its own object when none is assigned and removes itself if that finds
// nothing; each frame it then brings the text in line with the current translation.
void TranslatedTextCharacter::Awake() {
    if (!textCharacter) textCharacter = gameObject()->GetComponent<TextCharacter>();
    if (!textCharacter) engine::Destroy(this);
}

void TranslatedTextCharacter::ChangeText() {
    TextCharacter* target = textCharacter.Get();
    if (!target) return;
    const std::string& shown = translation.Translation();
    // Comparing first spares the text a rewrite on frames where the string is unchanged.
    if (shown != target->Text()) target->Text(shown);
}

} // namespace vurn
