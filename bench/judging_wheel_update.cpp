// The wheel's whole frame, turned and let go in turn, with shake rules; warm
// frames must not touch the heap.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/support/AllocationCounter.h"
#include "core/time/FakeTime.h"
#include "core/time/Time.h"
#include "judging/Wheel.h"
#include "play/Track.h"

namespace {

using namespace vurn;

// Ignores the play state and wheel it is given and hands back next, so next must be filled in
// before each UpdateWheel.
class ScriptedTouch : public WheelInputMethod {
public:
    ScriptedTouch() { Enable(); }
    WheelInputState next;
    // The return type needs its namespace because the method's own name hides the type inside the
    // class.
    vurn::WheelInputType WheelInputType() const override { return vurn::WheelInputType::Touch; }
    WheelInputState CalculateWheelInputState(PlayState&, Wheel&) override { return next; }
};

// The scene's track, playing.
class PlayingTrack : public Track {
public:
    bool IsInGameState(TrackGameState state) const override { return state == TrackGameState::PlayingTrack; }
};

void BM_WheelUpdate(benchmark::State& state) {
    FakeTime clock;
    Time::SetCurrentImplementationForTests(&clock);
    PlayingTrack track;
    engine::ProcessInstance<ITrack>::Install(&track);
    Wheel wheel;
    wheel.wheelFriction = 0.005f;
    wheel.shakeWheelSettingsList = {{0.25f, 3, Wheel::ShakeWheelState::Default},
                                    {0.35f, 2, Wheel::ShakeWheelState::ShakeBonus}};
    ScriptedTouch touch;
    wheel.wheelInputMethods.push_back(&touch);
    int frame = 0;
    auto step = [&] {
        // Half a second of back-and-forth turning, then half a second let go.
        const bool turning = (frame / 30) % 2 == 0;
        touch.next = {};
        touch.next.cursorIsEngaged = turning;
        // The direction flips every four frames, but 30 frames are not a multiple of eight: frames
        // 0 to 29 add up to +18 and frames 60 to 89 to -18, so the turns cancel over two bouts.
        touch.next.cursorAngleDelta = turning ? (frame % 8 < 4 ? 9.0f : -9.0f) : 0.0f;
        clock.Advance(1.0f / 60.0f);
        wheel.UpdateWheel(nullptr, nullptr);
        ++frame;
    };
    // Ten rounds of turning and letting go, so both halves have run before counting starts; frame
    // 600 begins a turning half again.
    for (int i = 0; i < 600; ++i) step();

    std::int64_t allocations = 0;
    for (auto _ : state) {
        const std::int64_t before = bench::Allocations();
        step();
        allocations += bench::Allocations() - before;
        benchmark::DoNotOptimize(wheel.wheelState.visualAngle);
    }
    bench::ReportAllocations(state, allocations, "heap allocation in a warm wheel frame");
    // The track and the clock are locals, so the global pointers to them are cleared before they
    // go out of scope.
    engine::ProcessInstance<ITrack>::Clear();
    Time::SetCurrentImplementationForTests(nullptr);
}
BENCHMARK(BM_WheelUpdate);

} // namespace

BENCHMARK_MAIN();
