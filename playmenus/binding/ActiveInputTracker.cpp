// ActiveInputTracker: the encoding vote and the fading highlight of one heard control.
#include "playmenus/binding/ActiveInputTracker.h"

#include <algorithm>

#include "engine/math/Color.h"
#include "engine/scene/Time.h"
#include "engine/ui/RichTextUI.h"
#include "input/SerializableControls.h"
#include "playmenus/binding/InputMappingUIElement.h"

namespace vurn {

// Samples from AddSignedSample fill a sliding window that IsSigned reads as a vote, while Update
// separately fades the control's name by the time since its last input.
void ActiveInputTracker::DescribeFields(engine::FieldList<ActiveInputTracker>& f) {
    f.Add("controlText", &ActiveInputTracker::controlText);
    f.Add("activatedText", &ActiveInputTracker::activatedText);
    f.Add("progressSlider", &ActiveInputTracker::progressSlider);
}

ActiveInputTracker::ActiveInputTracker() = default;
ActiveInputTracker::~ActiveInputTracker() = default;

void ActiveInputTracker::AddSignedSample(int value) {
    if (!trackingSigned) return;
    // The size is tested before the push, so the window settles at 11 entries, an odd number that
    // cannot tie.
    if (isSignedCounts.size() > SignedSamplesKept) isSignedCounts.pop_front();
    isSignedCounts.push_back(value > 64);
}

bool ActiveInputTracker::IsSigned() const {
    const auto above = std::count(isSignedCounts.begin(), isSignedCounts.end(), true);
    // Ties count as signed: 5 of 10 passes, and so does an empty window.
    return above >= static_cast<long>(isSignedCounts.size()) - above;
}

void ActiveInputTracker::Update() {
    if (!controlText) return;
    // The blend is 1 at the moment of input, 0.75 a quarter second later and 0 after one second.
    const float blend = lastGotInputAtTime - engine::Time::unscaledTime() + 1.0f;
    controlText->SetColor(engine::Color::Lerp(engine::Color::white, InputMappingUIElement::inputReactiveColor, blend));
}

} // namespace vurn
