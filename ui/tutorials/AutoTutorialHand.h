#pragma once
// The hand that shows where and when to grab, turn, tap and spin during tutorial charts.
#include <optional>

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {
class Animator;
class Transform;
}

namespace vurn {

class PlayableTrackData;
class PlayState;
class Wheel;

// Follows the chart's upcoming notes and the main wheel: a pivot at the
// wheel's centre turned to the grab angle (and moved out to the beat pad),
// and an animator state: 0 rest, 1 grab or press, 2 and 3 spin + and -.
class AutoTutorialHand : public engine::MonoBehaviour {
public:
    enum HandState { Rest = 0, Grab = 1, SpinPositive = 2, SpinNegative = 3 };

    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::Transform> rotateTransform;
    float drumButtonDistanceFromWheel = 0.0f;
    // Degrees, 0 pointing up, clockwise positive.
    float drumButtonAngle = 0.0f;

    // Degrees, 0 = track centre.
    float currentGrabAngle = 0.0f;
    float currentDistanceFromWheel = 0.0f;
    // Game seconds.
    float lastWentOutOfBoundsAtTime = -100.0f;

    // The state last given to the animator.
    int State() const { return m_state; }

    void Start() override;
    void Update() override;

    static void DescribeFields(engine::FieldList<AutoTutorialHand>& f);

private:
    struct Scan;
    void ScanNotes(const PlayableTrackData& chart, const PlayState& playState, const Wheel& wheel, Scan& scan) const;
    // Applies the first rule that holds; returns the wanted distance from the wheel.
    float ApplyRules(const Wheel& wheel, const Scan& scan);
    void PlacePivot();
    int m_state = Rest;
};

inline const engine::RegisterType<AutoTutorialHand, engine::MonoBehaviour> autoTutorialHandType{
    "vurn::AutoTutorialHand"};

} // namespace vurn
