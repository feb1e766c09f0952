// TextNumber: digits made on demand and laid out along an axis.
#include "ui/text/TextNumber.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/content/JsonTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"

namespace vurn {

namespace {

// One-character texts, so that a changing number allocates nothing.
const std::string& DigitText(int digit) {
    // The digit indexes the array unchecked, so it must be 0 to 9. UpdateDigits keeps to this by
    // passing 0 or the last decimal digit of a positive number.
    static const std::array<std::string, 10> texts = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
    return texts[static_cast<std::size_t>(digit)];
}

} // namespace

int TextNumber::GetNumDigits(int inNumber) {
    int count = 0;
    // Each pass drops one decimal digit: 120 goes 120, 12, 1 and counts 3. Zero and negative
    // numbers never enter the loop.
    for (long long n = inNumber; n >= 1; n /= 10) ++count;
    return count;
}

int TextNumber::ShownDigits() const {
    // With numDigits at 6, the number 42 shows 6 digits and 1234567 shows 7. If numDigits is 0 as
    // well as the number, nothing is shown.
    return std::clamp(std::max(numDigits, GetNumDigits(desiredNumber)), 0, MaxDigits);
}

void TextNumber::UpdateDigits() {
    const int shown = ShownDigits();
    // Handles to destroyed digits go first, because the layout loop below uses each remaining one
    // without a null check.
    std::erase_if(_digits, [](const engine::Handle<TextCharacter>& digit) { return !digit.Get(); });
    // The list only grows here; digits beyond the shown count are hidden further down and reused
    // when the number gets longer.
    while (static_cast<int>(_digits.size()) < shown) {
        engine::GameObject* child = engine::GameObject::Create(
            "Digit_" + std::to_string(_digits.size()), transform(),
            dynamic_cast<engine::RectTransform*>(transform()) ? engine::TransformKind::Rect
                                                               : engine::TransformKind::Plain);
        if (!child) return;
        child->SetHideFlags(engine::HideFlags::DontSave);
        child->SetLayer(gameObject()->layer());
        auto* digit = child->AddComponent<TextCharacter>();
        if (!digit) return;
        digit->fontStyle = fontStyle;
        digit->renderingType = renderingType;
        digit->CreateLayersIfNeeded();
        _digits.emplace_back(digit);
    }
    // The number is consumed from its units upwards, one digit per pass: 305 with six shown gives
    // 5, 0, 3 and then three padding zeros.
    int n = desiredNumber;
    for (int i = 0; i < static_cast<int>(_digits.size()); ++i) {
        TextCharacter* digit = _digits[static_cast<std::size_t>(i)].Get();
        if (i >= shown) {
            digit->gameObject()->SetActive(false);
            continue;
        }
        // With three digits shown, k runs 0, 1, 2, or -3, -2, -1 when right-aligned. At font size
        // 0.5 each step is 0.05 along the direction.
        const int k = rightAligned ? i - shown : i;
        digit->transform()->SetLocalPosition(direction * (fontSize * static_cast<float>(k) * 0.1f));
        digit->Text(DigitText(n > 0 ? n % 10 : 0));
        // The dirty flag is raised on a real change only, since this runs every frame, and before
        // ApplyTextProperties is called below.
        if (digit->renderingType != renderingType) {
            digit->renderingType = renderingType;
            digit->textPropertiesDirty = true;
        }
        digit->FontSize(fontSize);
        digit->FontStyle(fontStyle);
        digit->color = color;
        digit->distance = distance;
        digit->gameObject()->SetLayer(gameObject()->layer());
        digit->Alignment(alignment);
        digit->animateOnChange = animateOnChange;
        // Tests what is left of the number, not the digit itself: the inner zero of 305 still has
        // 30 left and keeps its full layers, while leading zeros get the base layer alone.
        digit->BaseLayerOnly(n < 1 && !fullLayersAlways);
        digit->CreateLayersIfNeeded();
        digit->ApplyTextProperties();
        digit->gameObject()->SetActive(true);
        n /= 10;
    }
}

void TextNumber::Update() { UpdateDigits(); }

void TextNumber::DestroyDigits() {
    for (auto& digit : _digits)
        if (TextCharacter* shown = digit.Get()) engine::DestroyImmediate(shown->gameObject());
    _digits.clear();
    DestroyOrphanedDigits();
}

// Finds digits by their name prefix rather than by handle, so it also reaches children that the
// list does not know. The prefix must match the one used in UpdateDigits.
void TextNumber::DestroyOrphanedDigits() {
    // Runs backwards because destroying a child at once shifts the indices of those after it.
    for (int i = transform()->childCount() - 1; i >= 0; --i) {
        engine::Transform* child = transform()->GetChild(i);
        if (child && child->gameObject()->name().starts_with("Digit_"))
            engine::DestroyImmediate(child->gameObject());
    }
}

void TextNumber::OnDestroy() { DestroyDigits(); }

void TextNumber::DescribeFields(engine::FieldList<TextNumber>& f) {
    f.Add("fontSize", &TextNumber::fontSize);
    f.Add("desiredNumber", &TextNumber::desiredNumber);
    f.Add("numDigits", &TextNumber::numDigits);
    f.Add("distance", &TextNumber::distance);
    f.Add("color", &TextNumber::color);
    f.Add("direction", &TextNumber::direction);
    f.Add("fontStyle", &TextNumber::fontStyle);
    f.Add("alignment", &TextNumber::alignment);
    f.Add("renderingType", &TextNumber::renderingType);
    f.Add("animateOnChange", &TextNumber::animateOnChange);
    f.Add("fullLayersAlways", &TextNumber::fullLayersAlways);
    f.Add("rightAligned", &TextNumber::rightAligned);
}

} // namespace vurn
