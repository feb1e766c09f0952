#pragma once
// Keeps the legacy animation beside it running while the game clock stands still.

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {
class Animation;
}

namespace vurn {

class AnimationIgnoreTime : public engine::MonoBehaviour {
public:
    engine::Handle<engine::Animation> animationThatIgnoresTime;

    static void DescribeFields(engine::FieldList<AnimationIgnoreTime>& f);

protected:
    void Start() override;
    void Update() override;
};

namespace detail {
inline const engine::RegisterType<AnimationIgnoreTime, engine::MonoBehaviour> animationIgnoreTimeRegistration{
    "vurn::AnimationIgnoreTime"};
} // namespace detail

} // namespace vurn
