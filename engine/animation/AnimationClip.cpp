// AnimationClip: its curves, events, length and time wrapping.
#include "engine/animation/AnimationClip.h"

#include <cmath>
#include <map>
#include <set>

#include "engine/Log.h"
#include "engine/animation/AnimationEventReceiver.h"
#include "engine/content/JsonTraits.h"
#include "engine/scene/GameObject.h"

namespace engine {

// Keeps a clip's derived data, the event order and the cached length, in step with its curves and
// events. Edits made here and loading both end in Refresh, which works out the two again, and
// WrapTime relies on that length to fold a play time into the clip. SendAnimationEvent stands
// apart and delivers one event to an object's components.
void AnimationClip::SetCurve(std::string path, std::string type, std::string property, AnimationCurve curve) {
    for (AnimationClipCurve& existing : m_curves)
        if (existing.path == path && existing.type == type && existing.property == property) {
            existing.curve = std::move(curve);
            Refresh();
            return;
        }
    m_curves.push_back({std::move(path), std::move(type), std::move(property), std::move(curve)});
    Refresh();
}

void AnimationClip::AddEvent(AnimationEvent event) {
    m_events.push_back(std::move(event));
    Refresh();
}

// Events stay, but the length drops to 0, so WrapTime then answers 0 for every time.
void AnimationClip::ClearCurves() {
    m_curves.clear();
    Refresh();
}

float AnimationClip::WrapTime(float time, WrapMode mode) const {
    // An infinite time also gives 0, even in a mode that holds the last frame. Ruling out a zero
    // length here keeps fmod from dividing by it.
    if (!std::isfinite(time) || time <= 0.0f || m_length <= 0.0f) return 0.0f;
    if (mode == WrapMode::Default) mode = wrapMode;
    if (mode == WrapMode::Loop) return std::fmod(time, m_length);
    if (mode == WrapMode::PingPong) {
        // A cycle is there and back: with a length of 2, time 3 gives 4 - 3 = 1 on the way back,
        // and time 5 wraps to 1 on the way out.
        const float cycle = std::fmod(time, 2.0f * m_length);
        return cycle <= m_length ? cycle : 2.0f * m_length - cycle;
    }
    return std::min(time, m_length);
}

Status AnimationClip::CheckAfterDeserialize() const {
    for (std::size_t i = 0; i < m_curves.size(); ++i)
        if (m_curves[i].type.empty() || m_curves[i].property.empty())
            return Status::Failure(ErrorCode::BadData, "clip curve " + std::to_string(i) + " names no type or property");
    for (std::size_t i = 0; i < m_events.size(); ++i)
        if (!std::isfinite(m_events[i].time) || m_events[i].time < 0.0f || m_events[i].functionName.empty())
            return Status::Failure(ErrorCode::BadData,
                                   "clip event " + std::to_string(i) + " needs a function name and a time of 0 or more");
    return {};
}

void AnimationClip::OnAfterDeserialize() { Refresh(); }

void AnimationClip::Refresh() {
    // Stable, so events at the same time fire in the order they were added.
    std::stable_sort(m_events.begin(), m_events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    m_length = 0.0f;
    // Reads just the last key of each curve, which relies on keys being in time order.
    for (const AnimationClipCurve& bound : m_curves)
        if (bound.curve.length() > 0) m_length = std::max(m_length, bound.curve[bound.curve.length() - 1].time);
}

bool SendAnimationEvent(GameObject& object, const AnimationEvent& event) {
    // Component order decides when two receivers know the same name.
    for (int i = 0; i < object.componentCount(); ++i)
        if (auto* receiver = FastCast<AnimationEventReceiver>(object.GetComponentAtIndex(i)))
            if (receiver->OnAnimationEvent(event.functionName, event.intParameter)) return true;
    // Once per object and name: a looping clip would repeat it every pass.
    // A name already warned of is found without a copy, so a repeat allocates nothing.
    static std::map<const GameObject*, std::set<std::string, std::less<>>> warned;
    std::set<std::string, std::less<>>& names = warned[&object];
    if (names.insert(event.functionName).second)
        Log::Warning("animation event \"" + event.functionName + "\" has no receiver on \"" + object.GetName() + "\"");
    return false;
}

} // namespace engine
