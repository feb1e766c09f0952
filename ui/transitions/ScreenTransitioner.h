#pragma once
// The full-screen cover of state changes: a shape in one colour comes in (a
// sweep from the bottom-right corner, a fade or at once), holds while the
// game does its expensive housekeeping, and goes out once the caller allows
// it. Runs on unscaled time, so it works while the game is paused.

#include <functional>
#include <memory>
#include <optional>

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "framework/states/MenuSeams.h"

namespace engine {
class Canvas;
}

namespace vurn {

class CustomUIShape;
class IAssetUnloading;

class ScreenTransitioner : public IScreenTransitioner {
public:
    // A hold still waiting for an unloading this long gives up on it.
    static constexpr float MaxUnloadingWait = 10.0f;
    // Unloading is skipped this soon after start.
    static constexpr float UnloadAfterStartSeconds = 20.0f;

    bool isTransitioning = false;
    bool screenInDone = false;
    float screenInAmount = 0.0f;
    bool screenOutDone = false;
    float screenOutAmount = 0.0f;
    bool screenHoldDone = false;
    float screenHoldAmount = 0.0f;
    bool allowScreenOut = false;
    float screenInTime = 0.0f;
    float screenHoldTime = 0.0f;
    float screenOutTime = 0.0f;
    ScreenInType screenInType = ScreenInType::BottomRight;
    ScreenOutType screenOutType = ScreenOutType::TopLeft;
    engine::AnimationCurve screenInCurve;
    float screenHoldDuration = 0.0f;
    engine::AnimationCurve screenOutCurve;
    engine::Color color = engine::Color::black;
    engine::Handle<CustomUIShape> customUIShape;
    engine::AnimationCurve defaultInCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 0.2f, 1.0f);
    float defaultHoldDuration = 0.1f;
    engine::AnimationCurve defaultOutCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 0.2f, 1.0f);

    // Missing curves take the defaults; no hold duration takes the default one.
    void TransitionInAndOut(ScreenInType inType, ScreenOutType outType, const engine::AnimationCurve* overrideInCurve,
                            const engine::AnimationCurve* overrideOutCurve, std::optional<float> overrideHoldDuration,
                            std::function<void()> transitionInCallback);
    void TransitionInAndOut(ScreenInType inType, ScreenOutType outType,
                            std::optional<float> overrideHoldDuration = std::nullopt) override;
    // Jumps the phase clocks to their ends; each update still finishes one phase.
    void MakeInstant();
    // The housekeeping run once the screen is first fully covered.
    void DoLoading();
    // One step of the phases; also run by Update.
    void UpdateTransition();

    bool IsTransitioning() const override { return isTransitioning; }
    bool ScreenInDone() const override { return screenInDone; }
    bool ScreenHoldDone() const override { return screenHoldDone; }
    bool ScreenOutDone() const { return screenOutDone; }
    bool AllowScreenOut() const override { return allowScreenOut; }
    void SetAllowScreenOut(bool value) override { allowScreenOut = value; }
    void SetColor(engine::Color colour) override;
    bool UnloadingPending() const { return resourcesUnloadingOperation != nullptr; }

    static void DescribeFields(engine::FieldList<ScreenTransitioner>& f);

protected:
    void Update() override { UpdateTransition(); }

private:
    void UpdateInPhase(float dt, engine::Vector2 size, float sweep);
    void UpdateHoldPhase(float dt);
    void UpdateOutPhase(float dt, engine::Vector2 size, float sweep);
    void ShowFullQuad(engine::Vector2 size);
    void ShowSweep(float amount, float sweep, bool topLeft);
    void SetShapeAlpha(float alpha);
    engine::Vector2 CanvasSize();

    engine::Handle<engine::Canvas> canvas;
    bool m_lookedUpCanvas = false;
    std::shared_ptr<IAssetUnloading> resourcesUnloadingOperation;
    std::function<void()> transitionInCallback;
};

namespace detail {
inline const engine::RegisterType<ScreenTransitioner, engine::MonoBehaviour> screenTransitionerRegistration{
    "vurn::ScreenTransitioner"};
} // namespace detail

} // namespace vurn
