// The screen transitioner's phases, cover shapes and housekeeping.
#include "ui/transitions/ScreenTransitioner.h"

#include <algorithm>
#include <string>

#include "core/time/Time.h"
#include "engine/content/JsonTraits.h"
#include "engine/Log.h"
#include "engine/math/Rect.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "framework/game/Game.h"
#include "framework/game/VurnPrePooler.h"
#include "framework/states/GameStateManager.h"
#include "ui/layout/CustomUIShape.h"
#include "ui/transitions/TransitionSeams.h"

namespace vurn {

namespace {

// The time of the last key, or 0 for a curve without keys.
float EndTime(const engine::AnimationCurve& curve) {
    return curve.length() > 0 ? curve[curve.length() - 1].time : 0.0f;
}

} // namespace

void ScreenTransitioner::TransitionInAndOut(ScreenInType inType, ScreenOutType outType,
                                            const engine::AnimationCurve* overrideInCurve,
                                            const engine::AnimationCurve* overrideOutCurve,
                                            std::optional<float> overrideHoldDuration,
                                            std::function<void()> callback) {
    // Starting again during a transition replaces the waiting callback without running it, and all
    // phases begin anew.
    transitionInCallback = std::move(callback);
    screenOutDone = screenInDone = screenHoldDone = false;
    isTransitioning = true;
    screenInAmount = screenOutAmount = 0.0f;
    screenInTime = screenHoldTime = screenOutTime = 0.0f;
    screenInType = inType;
    screenOutType = outType;
    // Permission to reveal is withdrawn on every start, so the caller must grant it again for each
    // transition.
    allowScreenOut = false;
    screenInCurve = overrideInCurve ? *overrideInCurve : defaultInCurve;
    screenOutCurve = overrideOutCurve ? *overrideOutCurve : defaultOutCurve;
    // An override of 0 is a real value, meaning no hold; only an absent one takes the default.
    screenHoldDuration = overrideHoldDuration ? *overrideHoldDuration : defaultHoldDuration;
    // A snap has to cover the screen within this call rather than at the next update. The
    // housekeeping and the callback can therefore run before this returns.
    if (inType == ScreenInType::SnapOn) UpdateTransition();
}

void ScreenTransitioner::TransitionInAndOut(ScreenInType inType, ScreenOutType outType,
                                            std::optional<float> overrideHoldDuration) {
    TransitionInAndOut(inType, outType, nullptr, nullptr, overrideHoldDuration, nullptr);
}

void ScreenTransitioner::SetColor(engine::Color colour) {
    // Kept as well as applied, because the fades rebuild the shape's colour from it with their own
    // alpha.
    color = colour;
    if (CustomUIShape* shape = customUIShape.Get()) shape->SetColor(colour);
}

// On a fresh transition this call ends the in phase, the next update the hold and the one after
// that the out phase. A pending unloading or a withheld permission still delays the reveal.
void ScreenTransitioner::MakeInstant() {
    screenInTime = EndTime(screenInCurve);
    screenHoldTime = screenHoldDuration;
    screenOutTime = EndTime(screenOutCurve);
    UpdateTransition();
}

void ScreenTransitioner::DoLoading() {
    VurnPrePooler* pooler = nullptr;
    if (Game::TryGetSystem(pooler)) {
        pooler->CleanUp();
        pooler->RegeneratePools();
    }
    IScreenTransitionServices& services = engine::ProcessInstance<IScreenTransitionServices>::GetOrBase();
    // A second unloading is not started while an earlier one is still held. The hold phase polls
    // the operation and lets go of it.
    if (!resourcesUnloadingOperation && Time::unscaledTime() > UnloadAfterStartSeconds)
        resourcesUnloadingOperation = services.UnloadUnusedAssets();
    services.CollectGarbage();
}

// The canvas size in its own units: 1920 pixels at a scale factor of 1.5 are 1280 units. A scale
// of zero or less counts as 1, and without a canvas the size is zero.
engine::Vector2 ScreenTransitioner::CanvasSize() {
    engine::Canvas* c = canvas.Get();
    if (!c) return {};
    const float scale = c->scaleFactor() > 0.0f ? c->scaleFactor() : 1.0f;
    const engine::Rect pixels = c->pixelRect();
    return {pixels.width / scale, pixels.height / scale};
}

void ScreenTransitioner::UpdateTransition() {
    CustomUIShape* shape = customUIShape.Get();
    if (!isTransitioning) {
        if (shape) shape->SetVisibility(false);
        return;
    }
    // The search is made once, even if it finds nothing, so the transitioner must already sit
    // under its canvas at the first active update.
    if (!m_lookedUpCanvas) {
        m_lookedUpCanvas = true;
        canvas = GetComponentInParent<engine::Canvas>(true);
    }
    // While this holds, the cover is hidden and the phase clocks stand still.
    if (engine::ProcessInstance<IScreenTransitionServices>::GetOrBase().IsStoppingTransition()) {
        if (shape) shape->SetVisibility(false);
        return;
    }
    const engine::Vector2 size = CanvasSize();
    const float w = size.x, h = size.y;
    // The leg of the right triangle that covers the screen from one corner. It must be at least
    // width plus height to reach the opposite corner, and twice the longer side ensures that: 1920
    // by 1080 gives 3840, more than the 3000 needed.
    const float sweep = (w > 0.0f && h > 0.0f) ? std::max(h * std::max(h / w, 2.0f), w * std::max(w / h, 2.0f)) : 0.0f;
    const float dt = Time::unscaledDeltaTime();
    // At most one phase runs per call; a phase that finishes hands over at the next update.
    if (!screenInDone) {
        UpdateInPhase(dt, size, sweep);
        if (!screenInDone) return;
    } else if (!screenHoldDone) {
        UpdateHoldPhase(dt);
    } else if (!screenOutDone) {
        UpdateOutPhase(dt, size, sweep);
    }
    // This also shows the shape on the step that ends the out phase; the next update finds no
    // transition and hides it.
    if (shape) shape->SetVisibility(true);
}

void ScreenTransitioner::UpdateInPhase(float dt, engine::Vector2 size, float sweep) {
    screenInAmount = screenInCurve.Evaluate(screenInTime);
    switch (screenInType) {
    case ScreenInType::FadeIn:
        SetShapeAlpha(std::clamp(screenInAmount, 0.0f, 1.0f));
        ShowFullQuad(size);
        break;
    case ScreenInType::SnapOn:
        ShowFullQuad(size);
        screenInAmount = 1.0f;
        break;
    case ScreenInType::BottomRight:
        ShowSweep(screenInAmount, sweep, false);
        break;
    }
    // The phase ends on the curve's value, not its time, so an in curve has to reach 1. The clock
    // advances after drawing, which makes the first step use time 0.
    if (screenInType != ScreenInType::SnapOn && screenInAmount < 1.0f) {
        screenInTime += dt;
        if (CustomUIShape* shape = customUIShape.Get()) shape->SetVisibility(true);
        return;
    }
    screenInDone = true;
    DoLoading();
    // Without a hold the hold phase is skipped altogether, so an unloading just started is not
    // waited for.
    if (screenHoldDuration <= 0.0f) screenHoldDone = true;
    // Last, because the callback may start another transition, whose fresh state must not be
    // overwritten here. The member is emptied before the call, so the callback runs once and can
    // safely be replaced from within.
    if (transitionInCallback) std::exchange(transitionInCallback, nullptr)();
}

void ScreenTransitioner::UpdateHoldPhase(float dt) {
    screenHoldAmount = screenHoldDuration > 0.0f ? std::clamp(screenHoldTime / screenHoldDuration, 0.0f, 1.0f) : 1.0f;
    if (resourcesUnloadingOperation) {
        if (resourcesUnloadingOperation->isDone()) {
            resourcesUnloadingOperation = nullptr;
        } else if (screenHoldTime >= MaxUnloadingWait) {
            // An unloading that never ends must not keep the screen covered for good.
            engine::Log::Warning("Screen transition: unloading unused assets did not finish in " +
                                 std::to_string(static_cast<int>(MaxUnloadingWait)) + " s; revealing anyway");
            resourcesUnloadingOperation = nullptr;
        } else {
            // Progress is held at 0 while the unloading runs, but the clock goes on. If it
            // finishes after 0.4 s of a 0.1 s hold, the hold ends in that same step.
            screenHoldAmount = 0.0f;
        }
    }
    ShowFullQuad(CanvasSize());
    if (screenHoldAmount >= 1.0f)
        screenHoldDone = true;
    else
        screenHoldTime += dt;
}

void ScreenTransitioner::UpdateOutPhase(float dt, engine::Vector2 size, float sweep) {
    // Returning before anything is drawn leaves the full cover in place, and the out clock does
    // not start until both conditions are met.
    if (!allowScreenOut || !GameStateManager::ScenesLoadedLongEnoughForTransitionIn()) return;
    screenOutAmount = screenOutCurve.Evaluate(screenOutTime);
    switch (screenOutType) {
    case ScreenOutType::FadeOut:
        // The alpha mirrors the curve: an amount of 0.25 leaves 0.75. The clamp absorbs curves
        // that overshoot.
        SetShapeAlpha(std::clamp(1.0f - screenOutAmount, 0.0f, 1.0f));
        ShowFullQuad(size);
        break;
    case ScreenOutType::SnapOff:
        ShowFullQuad(size);
        screenOutAmount = 1.0f;
        isTransitioning = false;
        screenOutDone = true;
        return;
    case ScreenOutType::TopLeft:
        ShowSweep(screenOutAmount, sweep, true);
        break;
    }
    if (screenOutAmount >= 1.0f) {
        isTransitioning = false;
        screenOutDone = true;
    } else {
        screenOutTime += dt;
    }
}

void ScreenTransitioner::SetShapeAlpha(float alpha) {
    if (CustomUIShape* shape = customUIShape.Get()) shape->SetColor(engine::Color(color.r, color.g, color.b, alpha));
}

void ScreenTransitioner::ShowFullQuad(engine::Vector2 size) {
    CustomUIShape* shape = customUIShape.Get();
    if (!shape) return;
    if (engine::RectTransform* rt = shape->RectTransform()) {
        // Anchored to the bottom-left corner, so the vertices below run right and up from there in
        // canvas units.
        rt->SetAnchorMin({0.0f, 0.0f});
        rt->SetAnchorMax({0.0f, 0.0f});
        rt->SetAnchoredPosition({0.0f, 0.0f});
    }
    shape->EnsureVertListSize(4);
    shape->SetVert(0, {{0.0f, 0.0f, 0.0f}, {}, {}});
    shape->SetVert(1, {{0.0f, size.y, 0.0f}, {}, {}});
    shape->SetVert(2, {{size.x, size.y, 0.0f}, {}, {}});
    shape->SetVert(3, {{size.x, 0.0f, 0.0f}, {}, {}});
    shape->EnsureTriangleListSize(2);
    shape->SetTriangle(0, {0, 1, 2});
    shape->SetTriangle(1, {0, 2, 3});
    shape->Relayout();
}

// Anchored to the bottom-right corner, so x runs negative to the left. With a sweep of 3840 and an
// amount of 0.25, s is 960. Coming in, the covered triangle has legs of s; going out, the strip
// between s and the full sweep stays covered and shrinks to nothing at 1.
void ScreenTransitioner::ShowSweep(float amount, float sweep, bool topLeft) {
    CustomUIShape* shape = customUIShape.Get();
    if (!shape) return;
    if (engine::RectTransform* rt = shape->RectTransform()) {
        rt->SetAnchorMin({1.0f, 0.0f});
        rt->SetAnchorMax({1.0f, 0.0f});
        rt->SetAnchoredPosition({0.0f, 0.0f});
    }
    const float s = sweep * amount;
    shape->EnsureVertListSize(4);
    if (topLeft) {
        // The full triangle less a growing corner one: the cover leaves towards the top-left.
        shape->SetVert(0, {{-s, 0.0f, 0.0f}, {}, {}});
        shape->SetVert(1, {{-sweep, 0.0f, 0.0f}, {}, {}});
        shape->SetVert(2, {{0.0f, sweep, 0.0f}, {}, {}});
        shape->SetVert(3, {{0.0f, s, 0.0f}, {}, {}});
    } else {
        shape->SetVert(0, {{0.0f, 0.0f, 0.0f}, {}, {}});
        shape->SetVert(1, {{-s, 0.0f, 0.0f}, {}, {}});
        shape->SetVert(2, {{0.0f, s, 0.0f}, {}, {}});
        // Repeats the first vertex, which gives the second triangle no area and lets both
        // directions share the same triangle list.
        shape->SetVert(3, {{0.0f, 0.0f, 0.0f}, {}, {}});
    }
    shape->EnsureTriangleListSize(2);
    shape->SetTriangle(0, {0, 1, 2});
    shape->SetTriangle(1, {2, 3, 0});
    shape->Relayout();
}

// Only the settings are listed; the phase flags, clocks and amounts are set by TransitionInAndOut.
void ScreenTransitioner::DescribeFields(engine::FieldList<ScreenTransitioner>& f) {
    f.Add("screenInType", &ScreenTransitioner::screenInType);
    f.Add("screenOutType", &ScreenTransitioner::screenOutType);
    f.Add("color", &ScreenTransitioner::color);
    f.Add("customUIShape", &ScreenTransitioner::customUIShape);
    f.Add("defaultInCurve", &ScreenTransitioner::defaultInCurve);
    f.Add("defaultHoldDuration", &ScreenTransitioner::defaultHoldDuration);
    f.Add("defaultOutCurve", &ScreenTransitioner::defaultOutCurve);
}

} // namespace vurn
