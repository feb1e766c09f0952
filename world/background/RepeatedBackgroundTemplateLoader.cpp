// The repeated loader: its index window, the copies entering and leaving it, and their re-use.
#include "world/background/RepeatedBackgroundTemplateLoader.h"

#include <algorithm>
#include <cmath>

#include "chart/SplineTractDataHelper.h"
#include "engine/scene/Transform.h"
#include "playerdata/graphics/GraphicsQualitySettings.h"
#include "world/background/BackgroundActiveLayer.h"

namespace vurn {
namespace {

// Slides a window of indices along with the track and keeps one template copy per index in it.
// Each update compares the wanted window with the last one, marks the copies that left as
// reclaimable, and fills the new indices from those before asking for fresh copies. Activation and
// deactivation both go through RemoveAllInstances, which also resets the remembered window. Steps
// smaller than 0.001 in size count as zero throughout, which decides between spacing by time and
// by offset.
bool IsAboutZero(float value) { return std::fabs(value) < 0.001f; }

bool Usable(const BackgroundAssetInstance::Reference& reference) {
    BackgroundAssetInstance* copy = reference.Value();
    return copy && copy->CanBeReclaimed();
}

} // namespace

// The span around the current position is turned into indices, then shifted by the position in
// steps. With timePerInstance 2 at track time 7, -5 to 15 gives [-3, 9), 7 / 2 rounds to 4, and
// the result is [1, 13).
IntRange RepeatedBackgroundTemplateLoader::GetIndexRangeToCreateIn() const {
    if (GraphicsQualitySettings::ActiveSettings.disableRepeatedBackgroundElements) return IntRange(0, 0);
    const BackgroundActiveLayer* layer = GetBackgroundLayer();
    float step = 1.0f, position = 0.0f, spanMin = -10.0f, spanMax = 10.0f;
    if (!IsAboutZero(timePerInstance)) {
        step = timePerInstance;
        position = layer ? layer->currentTrackTime() : 0.0f;
        spanMin = -5.0f;
        spanMax = 15.0f;
    } else {
        // Only the part of the offset that points along z after this object's rotation moves a
        // copy along the track; a purely sideways offset keeps the default window of -10 to 10
        // around index 0.
        const float forward = (transform()->rotation() * offsetPerInstance).z;
        if (!IsAboutZero(forward)) {
            step = forward;
            position = layer ? layer->currentUnwrappedDistance() : 0.0f;
            spanMax = 25.0f;
        }
    }
    IntRange window(static_cast<int>(std::floor(spanMin / step)), static_cast<int>(std::ceil(spanMax / step)) + 1);
    // Clamped before the shift, so the limit bounds how far the window reaches from the current
    // position and not how far along the track it can get.
    window = window.Clamp(IndexClamp);
    const int shift = static_cast<int>(std::nearbyint(position / step));  // halves to even
    return IntRange(window.min + shift, window.max + shift);
}

void RepeatedBackgroundTemplateLoader::CreateRequiredInstances() {
    // Without a time step or an offset, all indices would land on the same spot.
    if (IsAboutZero(timePerInstance) && IsAboutZero(offsetPerInstance.x) && IsAboutZero(offsetPerInstance.y) &&
        IsAboutZero(offsetPerInstance.z))
        return;
    // Returns before createdInMinimumRange changes, so the next update tries again until the
    // template is loaded.
    if (!templateReference.AttemptLoad()) return;
    const IntRange window = GetIndexRangeToCreateIn();
    if (window == createdInMinimumRange) return;
    const IntRange old = createdInMinimumRange;
    createdInMinimumRange = window;

    if (activeInstances.Count() > 0) {
        // Copies are marked before their slots are removed, because SetUnclaimed finds them
        // through activeInstances. Going from [1, 13) to [2, 14) releases index 1 and later
        // creates index 13.
        if (old.IntersectsWith(window)) {
            for (int i = old.min; i < std::min(old.max, window.min); ++i) SetUnclaimed(i);
            for (int i = std::max(old.min, window.max); i < old.max; ++i) SetUnclaimed(i);
            activeInstances.RemoveOutsideOfRange(window);
        } else {
            for (int i = old.min; i < old.max; ++i) SetUnclaimed(i);
            activeInstances.Clear();
        }
    }
    if (!window.IsEmpty()) {
        IntRange::RangePair added;
        // added receives up to two ranges, since a window can grow at both ends at once.
        activeInstances.EnsureActiveRange(window, added);
        for (int i = added.first.min; i < added.first.max; ++i) CreateForLocalIndex(i);
        for (int i = added.second.min; i < added.second.max; ++i) CreateForLocalIndex(i);
    }

    // Trimming comes after creation, so the copies just released can be re-used first. Walking
    // backwards keeps the indices still to be visited valid while entries are removed.
    for (int i = unclaimedInstances.Length - 1; i >= 0; --i)
        if (!Usable(unclaimedInstances.Values[static_cast<std::size_t>(i)])) unclaimedInstances.RemoveAt(i);
    while (unclaimedInstances.Length > MaxUnclaimedInstances) {
        const int last = unclaimedInstances.Length - 1;
        BackgroundAssetInstance::DestroyAssetInstance(unclaimedInstances.Values[static_cast<std::size_t>(last)].Value());
        unclaimedInstances.RemoveAt(last);
    }
}

// Offers the copy at an index for re-use without destroying it. A copy already marked is left
// alone, and the search by pointer keeps one copy from being listed twice and handed to two
// indices.
void RepeatedBackgroundTemplateLoader::SetUnclaimed(int index) {
    BackgroundAssetInstance::Reference reference;
    if (!activeInstances.TryGetActiveElement(index, reference)) return;
    BackgroundAssetInstance* copy = reference.Value();
    if (!copy || copy->CanBeReclaimed()) return;
    copy->CanBeReclaimed(true);
    for (int i = 0; i < unclaimedInstances.Length; ++i)
        if (unclaimedInstances.Values[static_cast<std::size_t>(i)].Value() == copy) return;
    unclaimedInstances.Add(reference);
}

// Prefers a copy that last stood at the same index and otherwise takes the first usable one; an
// empty reference means there is none.
BackgroundAssetInstance::Reference RepeatedBackgroundTemplateLoader::GrabUnclaimed(int index) {
    int first = -1, match = -1;
    for (int i = 0; i < unclaimedInstances.Length && match < 0; ++i) {
        const BackgroundAssetInstance::Reference& reference = unclaimedInstances.Values[static_cast<std::size_t>(i)];
        if (!Usable(reference)) continue;
        if (first < 0) first = i;
        if (reference.Value()->localIndex() == index) match = i;
    }
    const int taken = match >= 0 ? match : first;
    if (taken < 0) return {};
    // Copied out before RemoveAt, which would invalidate a reference into the list.
    BackgroundAssetInstance::Reference reference = unclaimedInstances.Values[static_cast<std::size_t>(taken)];
    unclaimedInstances.RemoveAt(taken);
    reference.Value()->CanBeReclaimed(false);
    return reference;
}

// A spare copy comes first, then whatever the slot already holds; if both are empty, the
// instantiate call starts from an empty reference. The slot is written last so that it holds the
// reference after that call.
void RepeatedBackgroundTemplateLoader::CreateForLocalIndex(int index) {
    BackgroundAssetInstance::Reference reference = GrabUnclaimed(index);
    if (!reference.Value()) (void)activeInstances.TryGetActiveElement(index, reference);
    BackgroundAssetInstance::InstantiateBackgroundAsset(reference, GetSpawnStateForIndex(index));
    activeInstances.SetActiveElement(index, reference);
}

BackgroundSpawnState RepeatedBackgroundTemplateLoader::GetSpawnStateForIndex(int index) {
    const float k = static_cast<float>(index);
    BackgroundAssetInstance* copy = GetBackgroundAssetInstance();
    OrientedScaledPoint local;
    bool wrapped = false;
    float time = BackgroundSpawnState::UnknownTime;
    if (!IsAboutZero(timePerInstance)) {
        // Times count from this asset's own track time: a step of 2, index 3 and a start at 10
        // give 16.
        time = timePerInstance * k + (copy ? copy->trackTime() : 0.0f);
        OrientedScaledPoint target;
        if (const SplineTrackData* spline = GetSplineData())
            target = OrientedScaledPoint(
                SplineTractDataHelper::GetOriginalPoint(const_cast<SplineTrackData*>(spline), time),
                engine::Vector3(1.0f, 1.0f, 1.0f));
        else
            target.position(engine::Vector3(0.0f, 0.0f, time));
        // The target is a world pose, while the spawn state takes one relative to this object.
        local = GetWorldPoint().InverseTransformPoint(target);
        wrapped = true;
    } else if (wrapInstances && copy && !copy->isWrapped()) {
        // The offset is applied on the unwrapped, straight track and the sum is then bent around
        // the sphere, so copies follow the curve. An asset that is itself wrapped takes the plain
        // branch below.
        OrientedScaledPoint u = GetUnwrappedPoint();
        u.position(u.position() + u.rotation() * (offsetPerInstance * k));
        local = GetWorldPoint().InverseTransformPoint(u.WrappedAroundSphere(GetSphereSizeSettings()));
        wrapped = true;
    } else {
        local.position(offsetPerInstance * k);
    }
    return GetSpawnState(&templateReference, local, index, wrapped, time);
}

// Marks the copies first, while activeInstances can still find them. Resetting the range to empty
// makes the next CreateRequiredInstances treat any non-empty window as new, even the one just
// removed.
void RepeatedBackgroundTemplateLoader::RemoveAllInstances() {
    for (int i = activeInstances.activeRange.min; i < activeInstances.activeRange.max; ++i) SetUnclaimed(i);
    DeactivateAssetsInTransform(transform());
    activeInstances.Clear();
    createdInMinimumRange = IntRange(0, 0);
}

void RepeatedBackgroundTemplateLoader::OnActivatingBackgroundAsset() {
    RemoveAllInstances();
    CreateRequiredInstances();
}

void RepeatedBackgroundTemplateLoader::GetDependantAssets(std::vector<AssetReference<>*>& into) {
    BackgroundBehaviour::GetDependantAssets(into);
    into.push_back(&templateReference);
}

} // namespace vurn
