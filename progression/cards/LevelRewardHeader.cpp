// LevelRewardHeader: a level's number above its rewards.
#include "progression/cards/LevelRewardHeader.h"

#include "core/text/StringUtils.h"
#include "engine/content/JsonTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextUI.h"

namespace vurn {

// Shows a level's number and tells whether the header lies beside another rectangle. Start finds
// the header's own rectangle, which IsOutsideRect needs, and sets the level to -1, so a level must
// be assigned after it. LateUpdate then carries the level into the text.
void LevelRewardHeader::Start() {
    rectTransform = dynamic_cast<engine::RectTransform*>(transform());
    level = -1;
}

void LevelRewardHeader::LateUpdate() {
    engine::RichTextUI* text = levelNumText.Get();
    // Skips the text while the level is unchanged. The separate flag lets the first write through
    // whatever the level is.
    if (!text || (m_written && m_writtenLevel == level)) return;
    m_written = true;
    m_writtenLevel = level;
    text->SetText(StringUtils::GetTextForNumberBelow1000(level));
}

bool LevelRewardHeader::IsOutsideRect(engine::RectTransform* target) {
    engine::RectTransform* own = rectTransform.Get();
    // Without both rectangles the header counts as not outside.
    if (!own || !target) return false;
    const engine::Rect ownRect = own->rect();
    const engine::Vector3 centre = own->TransformPoint({ownRect.center().x, ownRect.center().y, 0.0f});
    lastTestedPosition = target->InverseTransformPoint(centre);
    const float halfWidth = ownRect.width * 0.5f;
    const engine::Rect targetRect = target->rect();
    // Tests the horizontal axis alone. For a target from -100 to 100 and a half width of 20, a
    // centre at 121 is outside, since 101 > 100, while one at 110 still overlaps. Touching edges
    // are not outside.
    return targetRect.xMin() > lastTestedPosition.x + halfWidth || lastTestedPosition.x - halfWidth > targetRect.xMax();
}

void LevelRewardHeader::DescribeFields(engine::FieldList<LevelRewardHeader>& f) {
    f.Add("level", &LevelRewardHeader::level);
    f.Add("levelNumText", &LevelRewardHeader::levelNumText);
    f.Add("levelText", &LevelRewardHeader::levelText);
    f.Add("rectTransform", &LevelRewardHeader::rectTransform);
    f.Add("headerImage", &LevelRewardHeader::headerImage);
    f.Add("currentFrame", &LevelRewardHeader::currentFrame);
    f.Add("content", &LevelRewardHeader::content);
    f.Add("selectButton", &LevelRewardHeader::selectButton);
}

} // namespace vurn
