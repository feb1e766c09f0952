#pragma once
// What the results screen does with the top bar, in one place: the bar's input,
// its medal flights, whether it can show a level-up and its reward animations.
// The base reaches the scene's PlayerLevelBar; tests put a recorder in its place.

#include "engine/ProcessInstance.h"
#include "engine/math/Vector3.h"

namespace vurn {

class ResultsTopBar {
public:
    virtual ~ResultsTopBar() = default;

    virtual bool TakesInput() const;
    virtual void SetTakesInput(bool takesInput);
    // A medal of that difficulty flies from a world point to the bar.
    virtual void PlayGetMedalAnimation(engine::Vector3 worldPosition, int medalType);
    // No bar: nothing holds a level-up back.
    virtual bool CanDisplayLevelUp() const;
    virtual void ClearAllRewardAnimation();

    static ResultsTopBar& Get() { return engine::ProcessInstance<ResultsTopBar>::GetOrBase(); }
};

} // namespace vurn
