#pragma once
// One control the binding wizard heard: its name, how recently it moved, the
// knob turn summed so far and, for a knob, a vote of recent values on whether
// it sends two's-complement (signed) steps.
#include <cstddef>
#include <deque>
#include <memory>

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "input/SerializableControls.h"

namespace engine {
class RichTextUI;
class Slider;
} // namespace engine

namespace vurn {

class AbstractSerializableControl;
class IMappableGameController;

class ActiveInputTracker : public engine::MonoBehaviour {
public:
    // The recent values kept for the vote; one more joins before the oldest is dropped.
    static constexpr std::size_t SignedSamplesKept = 10;

    engine::Handle<engine::RichTextUI> controlText;
    engine::Handle<engine::RichTextUI> activatedText;
    engine::Handle<engine::Slider> progressSlider;
    // Not bound yet.
    bool isBindable = false;
    float lastGotInputAtTime = 0.0f;
    float keepUntilTime = 0.0f;
    std::unique_ptr<AbstractSerializableControl> control;
    IMappableGameController* gameController = nullptr;
    float inputSum = 0.0f;
    std::deque<bool> isSignedCounts;
    bool trackingSigned = true;

    ActiveInputTracker();
    ~ActiveInputTracker() override;

    // Records a raw knob value while the vote is open.
    void AddSignedSample(int value);
    // Values above 64 are at least as many as the others (no values: signed).
    bool IsSigned() const;

    static void DescribeFields(engine::FieldList<ActiveInputTracker>& f);

protected:
    void Update() override;
};

namespace detail {
inline const engine::RegisterType<ActiveInputTracker, engine::MonoBehaviour> activeInputTrackerRegistration{
    "vurn::ActiveInputTracker"};
} // namespace detail

} // namespace vurn
