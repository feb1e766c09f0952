#pragma once
// The level number above a level's rewards in a scrolled list, and the test
// of whether it has left a viewport sideways.

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class RichTextUI;
}

namespace vurn {

class LevelRewardHeader final : public engine::MonoBehaviour {
public:
    int level = 0;
    engine::Handle<engine::RichTextUI> levelNumText;
    engine::Handle<engine::RichTextUI> levelText;
    engine::Handle<engine::RectTransform> rectTransform;
    engine::Handle<engine::Image> headerImage;
    engine::Handle<engine::Image> currentFrame;
    engine::Handle<engine::Transform> content;
    engine::Handle<engine::Button> selectButton;
    // The header's centre in the target's space at the last test.
    engine::Vector3 lastTestedPosition;

    // Horizontally only: the target lies wholly right of the header, or the header wholly right of the target.
    bool IsOutsideRect(engine::RectTransform* target);

    static void DescribeFields(engine::FieldList<LevelRewardHeader>& f);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    int m_writtenLevel = 0;
    bool m_written = false;
};

namespace detail {
inline const engine::RegisterType<LevelRewardHeader, engine::MonoBehaviour> levelRewardHeaderType{
    "vurn::LevelRewardHeader"};
} // namespace detail

} // namespace vurn
