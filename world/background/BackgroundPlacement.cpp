// A layer's placement along the track: the chunks around the current distance, the objects
// whose window holds it, and the checkpoint material changes of its chunks.
#include <algorithm>
#include <cmath>
#include <limits>

#include "chart/CheckpointSection.h"
#include "chart/PlayableTrackData.h"
#include "chart/SplineTractDataHelper.h"
#include "core/math/MathUtils.h"
#include "core/math/SphereWrappingUtils.h"
#include "framework/assets/AssetReferenceHelpers.h"
#include "core/debug/DebugOptions.h"
#include "framework/assets/SceneObjectAssetReference.h"
#include "play/JudgingStates.h"
#include "play/PlayState.h"
#include "world/background/BackgroundActiveLayer.h"
#include "world/background/BackgroundChunk.h"
#include "world/meshes/MaterialPropertyBlockSettings.h"

namespace vurn {
namespace {

// Turns the current track distance into the chunks and objects that should exist.
// SetTrackTimeAndPosition derives two chunk ranges, which UnlockChunksOutOfRange and
// CreateRequiredChunksForBackgroundOnLayer then apply, so it has to run before them.
// PrePlaceBackgroundObjects builds the object records and index lists, and CreateRequiredObjects
// compares them with the stored distance. Chunks and objects are both placed through
// InstantiateBackgroundAsset. The material step reads the stored time and reaches the chunks
// through the components attached at creation.
constexpr float kLargest = std::numeric_limits<float>::max();
// Reach to either side of an object's spawn distance: an object at 100 is present from 60 to 140.
constexpr float kObjectSpawnRange = 40.0f;
// These two are track time, not distance. A loaded range of 10 to 30 admits repetitions timed from
// 5 to 45.
constexpr float kWindowBefore = 5.0f;
constexpr float kWindowAfter = 15.0f;

int FloorToInt(float value) { return static_cast<int>(std::floor(value)); }

// Both conditions count. A record with time -1 in a background starting at 10 gets object time 9,
// so it has an open window but is still placed by its point on the track.
bool AlwaysWanted(const BackgroundObjectInstance& object) {
    return object.time < 0.0f && std::fabs(object.minSpawnDistance + kLargest) <= 0.001f;
}

bool IsAboutZero(const engine::Vector3& v) {
    return std::fabs(v.x) <= 0.001f && std::fabs(v.y) <= 0.001f && std::fabs(v.z) <= 0.001f;
}

} // namespace

void BackgroundActiveLayer::SetTrackTimeAndPosition(float trackTime, float unwrappedDistance) {
    // These defaults hold when there is nothing to place: the keep range covers no index but
    // 2147483647, so ordinary chunks are released, and the range 0 to -1 is empty, so none are
    // created. Time and distance are stored before the early return because objects and materials
    // use them too.
    unloadChunksOutOfRange = IntRange(2147483647, 2147483647);
    ensureChunksLoadedInRange = IntRange(0, -1);
    m_currentUnwrappedDistance = unwrappedDistance;
    m_currentTrackTime = trackTime;
    const Background* asset = background();
    if (!asset || asset->chunkLength == 0.0f || asset->chunks.empty()) return;
    const float u = unwrappedDistance / asset->chunkLength;
    // The keep range is wider than the create range on both sides, so a small step back and forth
    // does not release and remake a chunk. With length 10 and distance 23, u is 2.3: chunks 1 to 4
    // are kept, while 2 and 3 are created.
    unloadChunksOutOfRange = IntRange(FloorToInt(u - 0.5f), FloorToInt(u + 2.0f));
    ensureChunksLoadedInRange = IntRange(FloorToInt(u - 0.25f), FloorToInt(u + 0.75f));
}

void BackgroundActiveLayer::UnlockChunksOutOfRange() {
    for (std::size_t i = 0; i < activeBackgroundChunks.size();) {
        const int k = activeBackgroundChunks[i].chunkIndex;
        // Switching the debug option off makes this test fail for each chunk, so the whole list is
        // given back.
        if (k >= unloadChunksOutOfRange.min && k <= unloadChunksOutOfRange.max && DebugOptions::EnableBackgroundChunks) {
            ++i;
            continue;
        }
        BackgroundAssetInstance::DestroyAssetInstance(activeBackgroundChunks[i].chunkInstance.Value());
        // The next entry moves into this slot, so i must not advance. The copy is given back first
        // because the entry holds its reference.
        activeBackgroundChunks.erase(activeBackgroundChunks.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void BackgroundActiveLayer::CreateRequiredChunksForBackgroundOnLayer() {
    areAllWantedBackgroundChunksLoaded = true;
    Background* asset = background();
    if (!asset || asset->chunks.empty() || !m_container || !DebugOptions::EnableBackgroundChunks) return;
    for (int k = ensureChunksLoadedInRange.min; k <= ensureChunksLoadedInRange.max; ++k) {
        auto entry = std::find_if(activeBackgroundChunks.begin(), activeBackgroundChunks.end(),
                                  [k](const BackgroundActiveChunk& c) { return c.chunkIndex == k; });
        // The entry is added before its asset has loaded and stays in the list empty, to be filled
        // by a later call. The iterator insert returns is needed, since growing the vector
        // invalidates the old one.
        if (entry == activeBackgroundChunks.end())
            entry = activeBackgroundChunks.insert(activeBackgroundChunks.end(), BackgroundActiveChunk{k, {}, {}});
        if (entry->chunkInstance.Value()) continue;
        auto* chunk = const_cast<Background::BackgroundChunk*>(asset->GetChunkForIndex(k));
        if (!chunk || !AssetReferenceHelpers::HasAsset(&chunk->assetReference)) continue;
        if (!chunk->assetReference.AttemptLoad()) continue;  // still loading: tried again next frame
        // Chunks lie end to end along z: with length 10, chunk 3 starts at 30 and chunk -1 at -10.
        const OrientedScaledPoint point(engine::Vector3(0.0f, 0.0f, asset->chunkLength * static_cast<float>(k)),
                                        engine::Quaternion::identity);
        InstantiateBackgroundAsset(entry->chunkInstance, &chunk->assetReference, point, k);
        BackgroundAssetInstance* placed = entry->chunkInstance.Value();
        if (!placed) continue;
        // A reused copy may already carry the component, so it is looked up before one is added.
        // The layer pointer is set in either case.
        BackgroundChunk* component = placed->GetComponent<BackgroundChunk>();
        if (!component) component = placed->gameObject()->AddComponent<BackgroundChunk>();
        component->backgroundLayer = this;
        entry->backgroundChunk = component;
    }
}

void BackgroundActiveLayer::PrePlaceBackgroundObjects() {
    // The three index lists point into backgroundObjectInstances by position, so they are emptied
    // together with it. An early return below then leaves nothing for CreateRequiredObjects to
    // look up.
    backgroundObjectInstances.clear();
    m_alwaysWantedObjects.clear();
    m_timedObjectsByDistance.clear();
    m_spawnedObjects.clear();
    Background* asset = background();
    if (!asset || !createdForData.shouldSpawnObjects) return;
    const BackgroundAtTime& entry = createdForData.loadedBackground;
    const FloatRange loaded = entry.LoadedTimeRange();
    const FloatRange window(loaded.min - kWindowBefore, loaded.max + kWindowAfter);
    SplineTrackData* spline = const_cast<SplineTrackData*>(splineData());

    for (const SceneObjectAssetReference& global : asset->globalObjects) {
        BackgroundObjectInstance object;
        object.backgroundObjectInfo.templateReference = global;
        // The time stays at its default of -1, which together with the open window makes
        // AlwaysWanted true, so a global object is placed from the origin.
        object.minSpawnDistance = -kLargest;
        object.maxSpawnDistance = kLargest;
        backgroundObjectInstances.push_back(std::move(object));
    }
    for (const Background::BackgroundObject& record : asset->backgroundObjects) {
        // The count includes the original: 2 repeats give three objects. With time 4, step 2 and a
        // background start of 10, they fall at 14, 16 and 18.
        for (int j = 0; j <= record.repeats; ++j) {
            const float t = record.time + record.timePerRepeat * static_cast<float>(j) + entry.startTime;
            // Repetitions are tested one by one, so part of a series can be kept. Records at -1 or
            // below are not tied to a time and skip the test.
            if (record.time > -1.0f && !window.ValueIsInRange(t)) continue;
            BackgroundObjectInstance object;
            object.backgroundObjectInfo = record;
            object.time = t;
            object.offset = record.offset + record.offsetPerRepeat * static_cast<float>(j);
            if (record.time <= -1.0f) {
                object.minSpawnDistance = -kLargest;
                object.maxSpawnDistance = kLargest;
            } else {
                // The z offset moves the window along with the object: a track distance of 90 and
                // an offset of 10 give a window around 100.
                object.spawnAtUnwrappedDistance =
                    object.offset.z + SplineTractDataHelper::GetUnwrappedDistance(spline, t);
                object.minSpawnDistance = object.spawnAtUnwrappedDistance - kObjectSpawnRange;
                object.maxSpawnDistance = object.spawnAtUnwrappedDistance + kObjectSpawnRange;
            }
            backgroundObjectInstances.push_back(std::move(object));
        }
    }

    for (int i = 0; i < static_cast<int>(backgroundObjectInstances.size()); ++i) {
        // Exact comparison works here because the bound was assigned as this very constant, not
        // calculated.
        if (backgroundObjectInstances[static_cast<std::size_t>(i)].minSpawnDistance == -kLargest)
            m_alwaysWantedObjects.push_back(i);
        else
            m_timedObjectsByDistance.push_back(i);
    }
    // Every timed window is equally wide, so ordering by spawn distance orders both ends.
    std::stable_sort(m_timedObjectsByDistance.begin(), m_timedObjectsByDistance.end(), [this](int a, int b) {
        return backgroundObjectInstances[static_cast<std::size_t>(a)].spawnAtUnwrappedDistance <
               backgroundObjectInstances[static_cast<std::size_t>(b)].spawnAtUnwrappedDistance;
    });
    // An index is listed once at most, so this capacity suffices until the next rebuild.
    m_spawnedObjects.reserve(backgroundObjectInstances.size());
}

void BackgroundActiveLayer::CreateRequiredObjects() {
    areAllWantedBackgroundObjectsLoaded = true;
    if (!background() || !m_container) return;
    const float d = m_currentUnwrappedDistance;
    auto object = [this](int i) -> BackgroundObjectInstance& {
        return backgroundObjectInstances[static_cast<std::size_t>(i)];
    };

    // Give back what left its window; only spawned objects can have anything to give back.
    for (std::size_t s = 0; s < m_spawnedObjects.size();) {
        BackgroundObjectInstance& e = object(m_spawnedObjects[s]);
        if (d >= e.minSpawnDistance && d <= e.maxSpawnDistance) {
            ++s;
            continue;
        }
        // Clearing the flag lets SpawnObject list the object again when the distance returns to
        // its window.
        e.hasSpawned = false;
        BackgroundAssetInstance::DestroyAssetInstance(e.instance.Value());
        e.instance = BackgroundAssetInstance::Reference();  // the copy stays active until parked, but is no longer ours
        // The last index fills the gap, so s stays put and that index is examined next. The order
        // of this list carries no meaning.
        m_spawnedObjects[s] = m_spawnedObjects.back();
        m_spawnedObjects.pop_back();
    }

    for (int i : m_alwaysWantedObjects) SpawnObject(object(i), i + 1);
    // The search skips windows that end before d, and the walk stops at the first one that starts
    // after it. For objects at 50, 100 and 150 with d at 100, the windows are 10 to 90, 60 to 140
    // and 110 to 190, so just the middle one is spawned.
    auto first = std::lower_bound(m_timedObjectsByDistance.begin(), m_timedObjectsByDistance.end(), d,
                                  [&](int i, float distance) { return object(i).maxSpawnDistance < distance; });
    for (auto it = first; it != m_timedObjectsByDistance.end() && object(*it).minSpawnDistance <= d; ++it)
        if (d <= object(*it).maxSpawnDistance) SpawnObject(object(*it), *it + 1);
}

void BackgroundActiveLayer::SpawnObject(BackgroundObjectInstance& e, int localIndex) {
    // An object marked as spawned whose copy has since gone passes this test and is placed anew.
    if (e.hasSpawned && e.instance.Value()) return;
    SceneObjectAssetReference& templateReference = e.backgroundObjectInfo.templateReference;
    if (!AssetReferenceHelpers::HasAsset(&templateReference)) return;
    if (!templateReference.AttemptLoad()) return;  // the chart loads it; placed once it is there
    const Background::BackgroundObject& record = e.backgroundObjectInfo;
    SplineTrackData* spline = const_cast<SplineTrackData*>(splineData());

    engine::Vector3 p = SplineTractDataHelper::GetUnwrappedPoint(spline, e.time).position;
    // The origin replaces the track point before centering and offset are applied, so an always
    // wanted object still receives its own offset.
    if (AlwaysWanted(e)) p = engine::Vector3(0.0f, 0.0f, 0.0f);
    if (record.centeredOnX) p.x = 0.0f;
    if (record.centeredOnY) p.y = 0.0f;
    // Without inherited rotation the offset is added in unwrapped space and bends with the sphere.
    // With it, the offset waits until after wrapping and is turned into the track's own
    // orientation, and the wrapped rotation is replaced.
    if (!record.inheritRotation) p = p + e.offset;
    engine::Quaternion r = engine::Quaternion::Euler(record.rotation);
    SphereWrappingUtils::WrapTransformAroundSphere(p, r, createdForData.sphereSizeSettings);
    if (record.inheritRotation) {
        const OrientedPoint q = SplineTractDataHelper::GetPoint(spline, e.time, nullptr);
        p = p + q.rotation * e.offset;
        r = engine::Quaternion::Euler(record.rotation) * q.rotation;
    }
    // A scale of zero counts as not set, since it would shrink the copy to nothing.
    const engine::Vector3 scale = IsAboutZero(record.scale) ? engine::Vector3(1.0f, 1.0f, 1.0f) : record.scale;

    const bool wasSpawned = e.hasSpawned;
    InstantiateBackgroundAsset(e.instance, &templateReference, OrientedScaledPoint(OrientedPoint(p, r), scale),
                               localIndex);
    // The flag is set even if no copy came back; the empty reference makes the next call try
    // again, while wasSpawned keeps the index from being listed twice. The pointer difference
    // requires e to be an element of backgroundObjectInstances.
    e.hasSpawned = true;
    if (!wasSpawned) m_spawnedObjects.push_back(static_cast<int>(&e - backgroundObjectInstances.data()));
}

void BackgroundActiveLayer::InstantiateBackgroundAsset(BackgroundAssetInstance::Reference& reference,
                                                       SceneObjectAssetReference* templateReference,
                                                       const OrientedScaledPoint& localPoint, int localIndex) {
    const BackgroundSpawnState state(this, templateReference, nullptr, nullptr, m_container.Get(), localIndex, false,
                                     localPoint, -1.0f);
    BackgroundAssetInstance::InstantiateBackgroundAsset(reference, state);
}

BackgroundActiveLayer::MaterialChange BackgroundActiveLayer::GetMaterialChange(const PlayState* playState,
                                                                              const PlayableTrackData* chart,
                                                                              float currentTrackTime) {
    if (!playState) return MaterialChange{};
    static const CheckpointSection empty{};
    const CheckpointSection* section = &empty;
    if (chart && !chart->CheckpointSections().empty()) {
        const std::vector<CheckpointSection>& sections = chart->CheckpointSections();
        const int last = static_cast<int>(sections.size()) - 1;
        // Clamping applies to the choice of section alone; the raw checkpoint number goes on to
        // the overload below, which does its own bounding.
        section = &sections[static_cast<std::size_t>(std::clamp(playState->currentCheckpoint, 0, last))];
    }
    return GetMaterialChange(*section, playState->currentCheckpoint, playState->checkpointSectionStates(),
                             currentTrackTime);
}

BackgroundActiveLayer::MaterialChange BackgroundActiveLayer::GetMaterialChange(
    const CheckpointSection& section, int currentCheckpoint, std::span<const CheckpointSectionState> states,
    float currentTrackTime) {
    MaterialChange change;
    // The switch falls in the middle of the bonus section, counted back from its end time. If the
    // section lasted 4 with 1 after it, an end time of 60 would put the switch at 57.
    change.needChangeBackground = currentTrackTime >= section.bonusEndTime -
                                                          CheckpointSection::TimeAfterBonusSectionDuration -
                                                          0.5f * CheckpointSection::BonusSectionDuration;
    const int n = static_cast<int>(states.size());
    change.from = currentCheckpoint;
    // With three states and checkpoint 1 the blend runs from 1 to 2. After the switch both move on
    // by one but stop at the last state, giving 2 and 2.
    change.to = std::clamp(change.from + 1, 0, std::max(0, n - 1));
    if (change.needChangeBackground) {
        change.from = std::min(change.from + 1, n - 1);
        change.to = std::min(change.to + 1, n - 1);
    }
    // With no states, the step above can bring from down to -1, so both ends are checked before
    // indexing; blend otherwise keeps its default.
    if (change.from >= 0 && change.from < n)
        change.blend = states[static_cast<std::size_t>(change.from)].percentThroughCheckpoint;
    return change;
}

void BackgroundActiveLayer::ApplyMaterialChanges() {
    // Uses the time stored by SetTrackTimeAndPosition, so that has to come first in the frame.
    // Entries still waiting for their chunk have no component and are passed over.
    const MaterialChange change = GetMaterialChange(playState(), trackData(), m_currentTrackTime);
    needChangeBackground = change.needChangeBackground;
    // The background asset does not carry its per-checkpoint material changes yet.
    const std::span<const MaterialPropertyBlockSettings> changes;
    for (BackgroundActiveChunk& chunk : activeBackgroundChunks)
        if (BackgroundChunk* component = chunk.backgroundChunk.Get())
            component->ApplyMaterialChanges(changes, change.from, change.to, change.blend);
}

} // namespace vurn
