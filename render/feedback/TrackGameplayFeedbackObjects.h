#pragma once
// Timing feedback and score counters: one pool of animated instances per feedback template.
#include <memory>
#include <string_view>
#include <unordered_map>

#include "play/JudgingStates.h"
#include "render/feedback/FeedbackPool.h"

namespace engine {
class Animation;
class Object;
class Transform;
} // namespace engine

namespace vurn {

class PlayState;

// Templates are scene objects or object templates.
// Plays a named clip on a free instance of a template and takes instances
// back once their clip has stopped. Pools grow and are kept while their
// template lives; a pool whose template was destroyed (the canvas feedback
// object dies with its render state) is dropped, so pools do not pile up
// play after play. Main thread only.
class TrackGameplayFeedbackObjects {
public:
    // By the template's instance id.
    using Pools = std::unordered_map<int, std::unique_ptr<FeedbackPool>>;

    // The template's pool, made on first request; null for a missing template.
    static FeedbackPool* GetFeedbackPool(engine::Object* feedbackTemplate);
    // At least `desiredCount` instances; the pool's parent override becomes
    // `parentOverride`, none included. Nothing for a missing template.
    static void PrepoolFeedbackAnimation(engine::Object* feedbackTemplate, engine::Transform* parentOverride,
                                         int desiredCount);
    // The animation playing `animationName` from its start; none (and nothing
    // made) in a preview, calibration or tweak-settings play, inside a rewind
    // section, or for a missing template.
    static engine::Animation* PlayFeedbackAnimation(const PlayState& playState, engine::Object* feedbackTemplate,
                                                    std::string_view animationName);
    // The grade on the player's track canvas and in the scene, while the
    // debug option EnableTimingFeedback is on.
    static void PlayTimingFeedback(const PlayState& playState, NoteTimingAccuracy noteTimingAccuracy);
    // Every active instance of every pool goes back.
    static void ClearFeedbackAnimation();
    // Active instances whose animation stopped go back; once per frame.
    static void FindUnusedTimingFeedback();

    static const Pools& FeedbackPools() { return Storage(); }
    // Instances active across all pools.
    static int ActiveInstanceCount();

private:
    static Pools& Storage();
    // Pools whose template is gone are dropped with their instances.
    static void DropDeadPools();
};

} // namespace vurn
