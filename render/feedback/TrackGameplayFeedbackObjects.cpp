// TrackGameplayFeedbackObjects: the per-template pools, timing grades and the frame's release.
#include "render/feedback/TrackGameplayFeedbackObjects.h"

#include "chart/PlayableTrackData.h"
#include "chart/PlayableTrackDataSetup.h"
#include "core/threading/ProfilerBlock.h"
#include "engine/ProcessInstance.h"
#include "engine/animation/Animation.h"
#include "engine/render/Graphics.h"
#include "engine/scene/GameObject.h"
#include "engine/content/ObjectTemplate.h"
#include "framework/assets/SceneObjectAssetReference.h"
#include "core/debug/DebugOptions.h"
#include "play/GameplayVariables.h"
#include "play/PlayState.h"
#include "render/track/TrackRenderer.h"

namespace vurn {
namespace {

// An accuracy without a clip gives an empty name, which PlayTimingFeedback reads as no grade on
// the canvas.
std::string_view CanvasClipName(NoteTimingAccuracy accuracy) {
    switch (accuracy) {
        case NoteTimingAccuracy::Perfect: return "TrackAccuracyPerfect";
        case NoteTimingAccuracy::Early: return "TrackAccuracyEarly";
        case NoteTimingAccuracy::Late: return "TrackAccuracyLate";
        case NoteTimingAccuracy::Failed: return "TrackAccuracyFailed";
        default: return {};
    }
}

// Walks from the installed renderer to this play's render state, its canvases and their feedback
// object. A gap at one step gives null, including an installed renderer that is not a
// TrackRenderer, which is why the cast is checked.
engine::GameObject* CanvasFeedbackTemplate(const PlayState& playState) {
    auto* renderer = dynamic_cast<TrackRenderer*>(engine::ProcessInstance<ITrackRenderer>::Get());
    TrackRenderSetupAndState* render = renderer ? renderer->GetRenderForPlayState(&playState) : nullptr;
    TrackCanvasesAndCamera* canvases = render ? render->trackCanvasesAndCamera.Get() : nullptr;
    return canvases ? canvases->trackTimingFeedbackObject.Get() : nullptr;
}

} // namespace

TrackGameplayFeedbackObjects::Pools& TrackGameplayFeedbackObjects::Storage() {
    // Built on first use and shared by the whole class, so the pools outlive single plays and need
    // DropDeadPools to shrink.
    static Pools pools;
    return pools;
}

// Runs before a new pool is made, before clearing and once in the per-frame release. Pool pointers
// obtained earlier must not be kept across those calls, because a pool whose template is gone is
// deleted here.
void TrackGameplayFeedbackObjects::DropDeadPools() {
    Pools& pools = Storage();
    for (auto it = pools.begin(); it != pools.end();) {
        // The iterator is advanced by hand only for a kept pool; for a dropped one erase already
        // returns the next entry, and a further step would skip a pool.
        if (it->second->TemplateExists()) {
            ++it;
            continue;
        }
        // The instances are destroyed while the pool still exists, since erasing the entry deletes
        // the pool that knows them.
        it->second->DestroyInstances();
        it = pools.erase(it);
    }
}

// The map owns the pools through unique_ptr, so a returned pointer survives the map growing and
// ends only when its own pool is dropped.
FeedbackPool* TrackGameplayFeedbackObjects::GetFeedbackPool(engine::Object* feedbackTemplate) {
    if (!feedbackTemplate) return nullptr;
    Pools& pools = Storage();
    auto it = pools.find(feedbackTemplate->GetInstanceID());
    if (it != pools.end()) return it->second.get();
    // A new template is the moment earlier ones may have gone.
    DropDeadPools();
    auto pool = std::make_unique<FeedbackPool>();
    pool->feedbackObject = feedbackTemplate;
    // The key is known to be absent: the search above failed and dropping pools only removes
    // entries. So emplace inserts the new pool and does not discard it.
    return pools.emplace(feedbackTemplate->GetInstanceID(), std::move(pool)).first->second.get();
}

void TrackGameplayFeedbackObjects::PrepoolFeedbackAnimation(engine::Object* feedbackTemplate,
                                                            engine::Transform* parentOverride, int desiredCount) {
    FeedbackPool* pool = GetFeedbackPool(feedbackTemplate);
    if (!pool) return;
    // Written even when the pool already has enough instances, so a later call can change or clear
    // the parent.
    pool->parentOverride = parentOverride;
    pool->active.Reserve(desiredCount);
    pool->unused.Reserve(desiredCount);
    pool->instances.Reserve(desiredCount);
    // Tops the pool up to the target: with 10 instances and a target of 32 it makes 22, and with
    // 32 or more it makes none. The break matters when an instance cannot be made, because the
    // length would then stay below the target and the loop would not end.
    while (pool->instances.Length < desiredCount)
        if (!pool->CreateNewInstanceObject()) break;
}

engine::Animation* TrackGameplayFeedbackObjects::PlayFeedbackAnimation(const PlayState& playState,
                                                                       engine::Object* feedbackTemplate,
                                                                       std::string_view animationName) {
    if (!feedbackTemplate) return nullptr;
    // These refusals come before the pool is requested, so a refused play neither creates a pool
    // nor takes an instance out of one.
    if (playState.previewState() != PreviewState::NotPreview || playState.IsCalibration() ||
        playState.IsTweakSettings())
        return nullptr;
    const PlayableTrackData* chart = playState.trackData();
    // Section 0 is a valid rewind section, hence the comparison with >= 0; a negative index means
    // the current time is outside them. Without a chart this test is skipped and the clip may
    // play.
    if (chart && chart->GetRewindSectionIndex(playState.currentTrackTime) >= 0) return nullptr;
    FeedbackPool* pool = GetFeedbackPool(feedbackTemplate);
    // A missing pool yields a default instance, whose empty animation leads into the same early
    // return as an instance that has nothing to animate.
    const FeedbackPool::Instance instance = pool ? pool->GetNewInstance() : FeedbackPool::Instance{};
    engine::Animation* animation = instance.animation.Get();
    if (!animation) {
        // Nothing to animate: it would never report stopped.
        if (pool && instance.isActive) pool->DeactivateInstance(instance.index);
        return nullptr;
    }
    // Pooled instances are reused, so the clip is stopped first to make it begin from its start
    // and not from wherever an earlier use left it.
    animation->Stop(animationName);
    animation->Play(animationName);
    return animation;
}

void TrackGameplayFeedbackObjects::PlayTimingFeedback(const PlayState& playState,
                                                      NoteTimingAccuracy noteTimingAccuracy) {
    const auto profile = ProfilerBlock::Start("TrackGameplayFeedbackObjects.PlayTimingFeedback");
    // Grades are only ever seen.
    if (!DebugOptions::EnableTimingFeedback || engine::Graphics::drawsNothing()) return;
    const std::string_view canvasClip = CanvasClipName(noteTimingAccuracy);
    // The canvas grade and the scene grade are independent. If the clip name or the canvas object
    // is missing, the scene grade below is still tried.
    if (!canvasClip.empty())
        if (engine::GameObject* canvasTemplate = CanvasFeedbackTemplate(playState))
            (void)PlayFeedbackAnimation(playState, canvasTemplate, canvasClip);
    const GameplayVariables* variables = GameplayVariables::Instance();
    if (!variables) return;
    const GameplayVariables::AccuracySceneTemplate scene = variables->GetAccuracySceneTemplate(noteTimingAccuracy);
    // An accuracy without a scene template ends here, after its canvas grade has already been
    // handled.
    if (!scene.sceneTemplate) return;
    // Loaded when the track loads; a frame never starts a load.
    if (engine::ObjectTemplate* sceneTemplate = const_cast<SceneObjectAssetReference*>(scene.sceneTemplate)->assetWithoutLoading())
        (void)PlayFeedbackAnimation(playState, sceneTemplate, scene.animationName);
}

void TrackGameplayFeedbackObjects::ClearFeedbackAnimation() {
    DropDeadPools();
    // Walks the active list from its end, so that entries leaving the list during the loop do not
    // make it pass over ones still to be visited.
    for (auto& [id, pool] : Storage())
        for (int i = pool->active.Length - 1; i >= 0; --i) pool->DeactivateInstance(pool->active.Values[i]);
}

// Nothing else here returns an instance when its clip ends, so without this call each frame
// finished grades would stay active and new ones would need further instances.
void TrackGameplayFeedbackObjects::FindUnusedTimingFeedback() {
    const auto profile = ProfilerBlock::Start("TrackGameplayFeedbackObjects.FindUnusedTimingFeedback");
    DropDeadPools();
    for (auto& [id, pool] : Storage()) {
        for (int i = pool->active.Length - 1; i >= 0; --i) {
            // The active list holds positions in the instances list, not instances. If it holds 4,
            // 7 and 9, the last entry is checked first and leads to instance 9.
            const int index = pool->active.Values[static_cast<std::size_t>(i)];
            const engine::Animation* animation = pool->instances.GetElementRefOrDefault(index).animation.Get();
            // An animation that no longer exists counts as finished; otherwise its instance could
            // never be released.
            if (!animation || !animation->isPlaying()) pool->DeactivateInstance(index);
        }
    }
}

// Reads the pools as they stand without dropping dead ones, so a pool whose template has just gone
// still counts until the next DropDeadPools.
int TrackGameplayFeedbackObjects::ActiveInstanceCount() {
    int count = 0;
    for (const auto& [id, pool] : Storage()) count += pool->active.Length;
    return count;
}

} // namespace vurn
