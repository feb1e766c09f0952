// Translated plain interface texts.
#include "text/components/TranslatedUIText.h"

#include "engine/content/Json.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"

namespace vurn {

// Keeps interface texts on their translations: the plain one finds its text on its own object and
// compares strings each frame, while the one with a number needs its text assigned and compares
// just the number.
void TranslatedUIText::Awake() {
    if (!text) text = gameObject()->GetComponent<engine::Text>();
    if (!text) engine::Destroy(this);
}

void TranslatedUIText::ChangeText() {
    engine::Text* target = text.Get();
    if (!target) return;
    const std::string& shown = translation.Translation();
    if (shown != target->text()) target->SetText(shown);
}

void TranslatedUITextWithInt::ChangeText() {
    engine::Text* target = text.Get();
    // The flag lets the first write through even if intValue equals the INT_MIN start value. After
    // that, 5 followed by 5 returns here, and 5 followed by 6 formats again.
    if (!target || (m_wroteOnce && intValue == _lastValueTranslated)) return;
    m_wroteOnce = true;
    _lastValueTranslated = intValue;
    target->SetText(translation.Formatted(intValue));
}

} // namespace vurn
