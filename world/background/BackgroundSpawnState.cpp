// Building, rebuilding and vetting the spawn state of a background copy.
#include "world/background/BackgroundSpawnState.h"

#include <cmath>

#include "chart/SplineTractDataHelper.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/assets/SceneObjectAssetReference.h"
#include "world/background/BackgroundActiveLayer.h"
#include "world/background/BackgroundAssetInstance.h"
#include "world/background/BackgroundBehaviour.h"

namespace vurn {

// Gathers what is known about a copy about to be spawned and derives the rest: its world and
// unwrapped points, its track time and its nesting depth. This constructor only resolves the
// template and delegates to the next one, where the derivation happens. Fixed runs the same
// derivation again from a copy's present facts, and CanCreate then judges the resulting depths and
// scale against the limits. The derived fields are computed once, so changing localPoint or
// parentTransform afterwards doesn't update them.
BackgroundSpawnState::BackgroundSpawnState(BackgroundActiveLayer* layer, SceneObjectAssetReference* templateReference,
                                           BackgroundBehaviour* creator, BackgroundAssetInstance* parentInstance,
                                           engine::Transform* parentTransform_, int localIndex_, bool isWrapped_,
                                           const OrientedScaledPoint& localPoint_, float trackTime_)
    : BackgroundSpawnState(layer,
                           templateReference ? static_cast<engine::Object*>(templateReference->assetWithoutLoading())
                                             : nullptr,
                           creator, parentInstance, parentTransform_, localIndex_, isWrapped_, localPoint_,
                           trackTime_) {}

// recursionDepth starts at -1, meaning no enclosing copy of the same template, and creationDepth
// at 1. The body's order matters: the unwrapped point needs the world point, and the track time
// needs the unwrapped point.
BackgroundSpawnState::BackgroundSpawnState(BackgroundActiveLayer* layer, engine::Object* templateObject_,
                                           BackgroundBehaviour* creator, BackgroundAssetInstance* parentInstance,
                                           engine::Transform* parentTransform_, int localIndex_, bool isWrapped_,
                                           const OrientedScaledPoint& localPoint_, float trackTime_)
    : everSet(true), templateObject(templateObject_), isWrapped(isWrapped_), creationDepth(1), localIndex(localIndex_),
      recursionDepth(-1), activeLayer(layer), parent(parentInstance), createdInBehaviour(creator),
      parentTransform(parentTransform_), localPoint(localPoint_), trackTime(trackTime_) {
    // An explicit creator is kept even if another behaviour sits nearer above the parent; with
    // neither creator nor parent transform, it stays null.
    if (!creator && parentTransform_)
        createdInBehaviour = parentTransform_->gameObject()->GetComponentInParent<BackgroundBehaviour>(true);

    worldPoint = SplineTractDataHelper::GetWorldOrientedPoint(parentTransform_).TransformPoint(localPoint);
    unwrappedPoint = worldPoint;
    if (isWrapped) unwrappedPoint = worldPoint.UnwrappedAroundSphere(BackgroundActiveLayerHelper::GetSphereSizeSettings(layer));

    // UnknownTime, -50000, falls below the -25000 buffer and is replaced by a derived time, while
    // a real negative time such as -3 is kept. Without a spline the unwrapped z itself serves as
    // the time.
    if (trackTime < UnknownTimeBuffer) {
        const float distance = unwrappedPoint.position().z;
        const SplineTrackData* spline = layer ? layer->splineData() : nullptr;
        trackTime = spline ? SplineTractDataHelper::GetTimeForUnwrappedDistance(const_cast<SplineTrackData*>(spline),
                                                                                 distance)
                           : distance;
    }

    // Nesting depth counts only copies of the same template.
    for (BackgroundAssetInstance* outer = templateObject ? parentInstance : nullptr; outer; outer = outer->parent()) {
        // The nearest enclosing copy of the template decides. With A holding B holding A, the
        // outer A has -1 and the inner A gets 0; a further A inside that gets 1. B doesn't count.
        // A null template skips the walk.
        if (outer->templateObject() == templateObject.Get()) {
            recursionDepth = outer->recursionDepth() + 1;
            break;
        }
    }
}

BackgroundSpawnState BackgroundSpawnState::Fixed(const FixedSource& values) const {
    OrientedScaledPoint point = localPoint;
    engine::Transform* newParentTransform = parentTransform.Get();
    BackgroundAssetInstance* newParent = parent.Get();
    BackgroundBehaviour* creator = createdInBehaviour.Get();
    // A state that was never set has no placement to keep, so point, parent and creator are read
    // from where the copy's transform stands now. Without a transform the point falls back to the
    // default.
    if (!everSet) {
        engine::Transform* own = values.instanceTransform.Get();
        point = own ? SplineTractDataHelper::GetLocalOrientedPoint(own) : OrientedScaledPoint::Default();
        if (own) newParentTransform = own->parent();
        if (newParentTransform) {
            engine::GameObject* above = newParentTransform->gameObject();
            newParent = above->GetComponentInParent<BackgroundAssetInstance>(true);
            creator = above->GetComponentInParent<BackgroundBehaviour>(true);
        }
    }
    // The cast picks the object overload, as a bare nullptr would fit both constructors. With no
    // template passed, the nesting walk doesn't run and recursionDepth stays -1; the template is
    // filled in afterwards.
    BackgroundSpawnState state(values.activeLayer.Get(), static_cast<engine::Object*>(nullptr), creator, newParent,
                               newParentTransform, localIndex, isWrapped, point, trackTime);
    state.templateObject = values.templateObject;
    return state;
}

// All three axes must be tiny: a scale of (0, 1, 1) is flat but doesn't count, and negative scales
// are judged by size.
bool BackgroundSpawnState::IsScaleAboutZero() const {
    const engine::Vector3 s = localPoint.scale;
    return std::fabs(s.x) <= 0.001f && std::fabs(s.y) <= 0.001f && std::fabs(s.z) <= 0.001f;
}

// The depth limits are inclusive, but the instance count must be strictly below its maximum, since
// this copy would add one more.
bool BackgroundSpawnState::CanCreate() const {
    return recursionDepth <= BackgroundAssetInstance::MaxRecursionDepth &&
           creationDepth <= BackgroundAssetInstance::MaxCreationDepth && !IsScaleAboutZero() &&
           BackgroundAssetInstance::CurrentCreationCount < BackgroundAssetInstance::MaxInstanceCount;
}

} // namespace vurn
