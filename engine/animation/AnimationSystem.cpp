// AnimationSystem: the enabled animated components, updated once a frame.
#include "engine/animation/AnimationSystem.h"

#include <algorithm>

namespace engine {
namespace {

struct Members {
    // Room for a scene's pooled copies (feedback, particles) enabling mid-play without a reallocation.
    Members() { list.reserve(1024); }
    std::vector<Animated*> list;
    bool updating = false;
    bool hasHoles = false;
};

Members& Animations() {
    static Members members;
    return members;
}

} // namespace

void AnimationSystem::Add(Animated* animated) {
    Members& m = Animations();
    if (!animated || std::find(m.list.begin(), m.list.end(), animated) != m.list.end()) return;
    m.list.push_back(animated);
}

void AnimationSystem::Remove(Animated* animated) {
    Members& m = Animations();
    auto found = std::find(m.list.begin(), m.list.end(), animated);
    if (found == m.list.end()) return;
    // During the step the slot is emptied and closed up afterwards, so the walk keeps its place.
    if (m.updating) *found = nullptr, m.hasHoles = true;
    else m.list.erase(found);
}

void AnimationSystem::UpdateAll(float deltaTime, float unscaledDeltaTime) {
    Members& m = Animations();
    m.updating = true;
    // Those joining during the step wait for the next frame.
    const std::size_t count = m.list.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Animated* animated = m.list[i]) animated->Animate(deltaTime, unscaledDeltaTime);
    m.updating = false;
    if (m.hasHoles) {
        m.list.erase(std::remove(m.list.begin(), m.list.end(), nullptr), m.list.end());
        m.hasHoles = false;
    }
}

std::size_t AnimationSystem::Count() {
    Members& m = Animations();
    return static_cast<std::size_t>(std::count_if(m.list.begin(), m.list.end(), [](Animated* a) { return a; }));
}

} // namespace engine
