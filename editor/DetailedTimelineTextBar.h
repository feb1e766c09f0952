#pragma once
// A pool of text labels placed along a timeline's width: labels in use go back
// to the pool at the start of each placement and unused ones are hidden at its end.

#include <string_view>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
class RichTextUI;
} // namespace engine

namespace vurn {

// One label: the first text below it (inactive ones included) and its rectangle, both found once.
class DetailedTimelineText : public engine::MonoBehaviour {
public:
    engine::RichTextUI* text();
    engine::RectTransform* rect();

    static void DescribeFields(engine::FieldList<DetailedTimelineText>&) {}

private:
    engine::Handle<engine::RichTextUI> m_text;
    engine::Handle<engine::RectTransform> m_rect;
};

class DetailedTimelineTextBar : public engine::MonoBehaviour {
public:
    std::vector<engine::Handle<DetailedTimelineText>> unusedText;
    std::vector<engine::Handle<DetailedTimelineText>> usedText;

    // The first label below the bar, inactive ones included, hidden on first use.
    DetailedTimelineText* textTemplate();
    engine::RectTransform* rect();

    void StartPlacingText();
    // A label of that width at (x, 0) of the bar.
    void AddText(std::string_view value, float x, engine::Color color, float width);
    void EndPlacingText();

    static void DescribeFields(engine::FieldList<DetailedTimelineTextBar>&) {}

protected:
    void Awake() override;

private:
    engine::Handle<DetailedTimelineText> _textTemplate;
    engine::Handle<engine::RectTransform> m_rect;
};

namespace detail {
inline const engine::RegisterType<DetailedTimelineText, engine::MonoBehaviour> detailedTimelineTextRegistration{
    "vurn::DetailedTimelineText"};
inline const engine::RegisterType<DetailedTimelineTextBar, engine::MonoBehaviour> detailedTimelineTextBarRegistration{
    "vurn::DetailedTimelineTextBar"};
} // namespace detail

} // namespace vurn
