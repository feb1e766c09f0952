#pragma once
// Colours the beat pad and its line every frame from animated state weights.
#include <array>

#include "engine/animation/Animator.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {
class Graphic;
}

namespace vurn {

// The pad and its line take the Beat colours of their two strongest animated
// states, blended by the strongest weight. Pad state n uses slot 76 + 2n, its
// line 77 + 2n.
class BeatPadColorAnimator : public engine::MonoBehaviour {
public:
    enum class BeatPadState : std::int32_t { Hit = 0, On1 = 1, On2 = 2, Off = 3, Tap1 = 4, Tap2 = 5, Tap3 = 6 };
    using BeatPadLineState = BeatPadState;
    static constexpr int kStateCount = 7;

    float PadHit = 0.0f, PadOn1 = 0.0f, PadOn2 = 0.0f, PadOff = 0.0f, PadTap1 = 0.0f, PadTap2 = 0.0f, PadTap3 = 0.0f;
    float PadLineHit = 0.0f, PadLineOn1 = 0.0f, PadLineOn2 = 0.0f, PadLineOff = 0.0f, PadLineTap1 = 0.0f,
          PadLineTap2 = 0.0f, PadLineTap3 = 0.0f;
    engine::Handle<engine::Graphic> padGraphic;
    engine::Handle<engine::Graphic> padLineGraphic;

    // Filled each frame in state order.
    std::array<float, kStateCount> padWeights{};
    std::array<float, kStateCount> padLineWeights{};
    // Found when created.
    engine::Handle<engine::Animator> animator;

    static void DescribeFields(engine::FieldList<BeatPadColorAnimator>& f);

protected:
    void Awake() override { animator = GetComponent<engine::Animator>(); }
    // After the frame's animation step, so this frame's weights show.
    void LateUpdate() override;
    void OnDisable() override;
};

namespace detail {
inline const engine::RegisterType<BeatPadColorAnimator, engine::MonoBehaviour> beatPadColorAnimatorType{
    "vurn::BeatPadColorAnimator"};
} // namespace detail

} // namespace vurn

template <>
struct engine::EnumNames<vurn::BeatPadColorAnimator::BeatPadState> {
    using S = vurn::BeatPadColorAnimator::BeatPadState;
    static constexpr engine::EnumEntry<S> table[] = {{S::Hit, "Hit"},   {S::On1, "On1"},   {S::On2, "On2"},
                                                     {S::Off, "Off"},   {S::Tap1, "Tap1"}, {S::Tap2, "Tap2"},
                                                     {S::Tap3, "Tap3"}};
};
