// AnimationIgnoreTime: advancing a stopped clock's animation by real time.
#include "ui/animation/AnimationIgnoreTime.h"

#include <cmath>

#include "core/time/Time.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/content/JsonTraits.h"

namespace vurn {

// Start takes the animation beside this component, and Update pushes it forward by unscaled time
// while the game clock adds almost nothing.
void AnimationIgnoreTime::Start() { animationThatIgnoresTime = GetComponent<engine::Animation>(); }

void AnimationIgnoreTime::Update() {
    engine::Animation* animation = animationThatIgnoresTime.Get();
    // Above 0.001 s of game time per frame the animation advances by itself, and adding real time
    // would count it twice.
    if (!animation || !animation->isPlaying() || std::abs(Time::deltaTime()) > 0.001f) return;
    engine::AnimationClip* clip = animation->clip.Get();
    engine::AnimationState* state = clip ? (*animation)[clip->GetName()] : nullptr;
    if (!state) return;
    state->time += Time::unscaledDeltaTime();
    // The pose is applied at once from the new time.
    animation->Sample();
}

void AnimationIgnoreTime::DescribeFields(engine::FieldList<AnimationIgnoreTime>& f) {
    f.Add("animationThatIgnoresTime", &AnimationIgnoreTime::animationThatIgnoresTime);
}

} // namespace vurn
