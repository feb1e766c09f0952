#pragma once
// A layered text character that shows a translation.

#include "chart/TranslationReference.h"
#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace vurn {

class TextCharacter;

// Follows the translation, its language and its tables; writes only on a change.
class TranslatedTextCharacter : public engine::MonoBehaviour {
public:
    engine::Handle<TextCharacter> textCharacter;
    TranslationReference translation;

    void ChangeText();

    static void DescribeFields(engine::FieldList<TranslatedTextCharacter>& f) {
        f.Add("textCharacter", &TranslatedTextCharacter::textCharacter);
        f.Add("translation", &TranslatedTextCharacter::translation);
    }

protected:
    void Awake() override;
    void Update() override { ChangeText(); }
};

namespace detail {
inline const engine::RegisterType<TranslatedTextCharacter, engine::MonoBehaviour> translatedTextCharacterRegistration{
    "vurn::TranslatedTextCharacter"};
} // namespace detail

} // namespace vurn
