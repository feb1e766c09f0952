#pragma once
// A whole number drawn as one layered character per digit.

#include <vector>

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/text/TextOptions.h"
#include "ui/text/TextCharacter.h"

namespace vurn {

class TextNumber : public engine::MonoBehaviour {
public:
    static constexpr int MaxDigits = 50;

    float fontSize = 0.5f;
    int desiredNumber = 0;
    // The least number of digits shown.
    int numDigits = 6;
    float distance = -0.05f;
    engine::Color color = engine::Color::white;
    // The axis along which digits are laid out.
    engine::Vector3 direction{0.0f, 1.0f, 0.0f};
    engine::FontStyles fontStyle = engine::FontStyles::Italic;
    engine::TextAlignmentOptions alignment = engine::TextAlignmentOptions::Center;
    TextCharacter::RenderingType renderingType = TextCharacter::RenderingType::UI;
    bool animateOnChange = true;
    bool fullLayersAlways = false;
    bool rightAligned = false;
    // Least significant first.
    std::vector<engine::Handle<TextCharacter>> _digits;

    // Decimal digits of a number; 0 for values below 1.
    static int GetNumDigits(int inNumber);
    // The digits shown for the desired number: at least numDigits, at most 50.
    int ShownDigits() const;
    void UpdateDigits();
    void DestroyDigits();
    void DestroyOrphanedDigits();

    static void DescribeFields(engine::FieldList<TextNumber>& f);

protected:
    void Update() override;
    void OnDestroy() override;
};

namespace detail {
inline const engine::RegisterType<TextNumber, engine::MonoBehaviour> textNumberRegistration{"vurn::TextNumber"};
} // namespace detail

} // namespace vurn
