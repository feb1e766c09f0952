#pragma once
// The frame's animation step: after every behaviour's Update and the tweens,
// before LateUpdate (so LateUpdate sees the posed values), each enabled
// animated component advances and writes its values. Components join while
// enabled; joining and leaving during the step is safe. Main thread only.

#include <cstddef>
#include <vector>

namespace engine {

class Animated {
public:
    // Advances by the frame's scaled and unscaled seconds and writes the pose.
    virtual void Animate(float deltaTime, float unscaledDeltaTime) = 0;

protected:
    ~Animated() = default;
};

class AnimationSystem {
public:
    // Adding one already added, or removing one not added, does nothing.
    static void Add(Animated* animated);
    static void Remove(Animated* animated);
    // Components in the order they joined.
    static void UpdateAll(float deltaTime, float unscaledDeltaTime);
    static std::size_t Count();
};

} // namespace engine
