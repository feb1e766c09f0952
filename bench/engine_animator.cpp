// 200 animators stepped as the engine's frame steps them, each playing a
// controller of 3 layers: a base layer whose states hand over to each other
// at their exit times and on a trigger (cross-fading), an override layer and
// an additive one with their weights moving. The clips drive a float field
// and transform members, and one fires an event. Triggers are set on a few
// animators every frame, so transitions fire now and then. "cpu_ms" is the
// main thread's CPU time per frame of the animation step alone; a warm frame
// must allocate nothing.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/HeadlessEngine.h"
#include "engine/animation/AnimationEventReceiver.h"
#include "engine/animation/AnimationSystem.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/content/AssetCodec.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"

namespace {

// Takes the animated float and the clip's event. It must be both a component, so a game object can
// carry it, and an event receiver, so the Pulse clip can call it.
class BenchGlow : public engine::MonoBehaviour, public engine::AnimationEventReceiver {
public:
    // Driven by curves in Idle, Pulse, Flash and Heat, so the base layer and the override layer
    // both write it.
    float level = 0.0f;
    // Counts the events received. The benchmark compares the total before and after its timed loop
    // to prove that Pulse was played.
    int beats = 0;

    bool OnAnimationEvent(std::string_view function, int value) override {
        // The name here must match the "functionName" in the Pulse clip. The table is static
        // constexpr, so dispatching an event builds nothing at run time.
        static constexpr engine::AnimationEventMethod<BenchGlow> methods[] = {{"OnBeat", &BenchGlow::OnBeat}};
        return engine::DispatchAnimationEvent(*this, methods, function, value);
    }
    void OnBeat(int) { ++beats; }

    // The curves name their target by this string, so renaming it means changing "level" in
    // ControllerText too.
    static void DescribeFields(engine::FieldList<BenchGlow>& f) { f.Add("level", &BenchGlow::level); }
};
const engine::RegisterType<BenchGlow, engine::MonoBehaviour> benchGlowRegistration{"bench::BenchGlow"};

// The clock counts only the calling thread's CPU time, so waiting and other threads' work are left
// out. Only differences between two readings mean anything: 2 s and 500,000,000 ns read as 2.5.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A curve of three keys with flat ends.
std::string Curve(const char* path, const char* type, const char* property, float a, float b, float length) {
    // The value goes from a to b at half the length and back to a, so a repeated clip joins
    // without a jump. With 0.2, 0.4 and 1.0 the keys are 0.2 at 0 s, 0.4 at 0.5 s and 0.2 at 1 s.
    // Nothing is escaped, so the three names must hold no quotes or backslashes.
    return std::string(R"({"path": ")") + path + R"(", "type": ")" + type + R"(", "property": ")" + property +
           R"(", "curve": {"keys": [{"time": 0, "value": )" + std::to_string(a) + R"(}, {"time": )" +
           std::to_string(length / 2) + R"(, "value": )" + std::to_string(b) + R"(}, {"time": )" +
           std::to_string(length) + R"(, "value": )" + std::to_string(a) + "}]}}";
}

// The CURVES_ words are placeholders, and the text is not valid JSON until ControllerText has
// replaced them. In the base layer Idle and Pulse lead to each other, while Flash is entered from
// any state by Tapped and leads back to Idle.
const char* const kController = R"({"type": "engine::AnimatorController", "name": "Bench", "data": {
    "parameters": [{"name": "Tapped", "type": 3}, {"name": "Spin", "type": 0, "defaultFloat": 1}],
    "clips": [
        {"name": "Idle", "clip": {"wrapMode": 2, "curves": [CURVES_IDLE]}},
        {"name": "Pulse", "clip": {"curves": [CURVES_PULSE],
                                   "events": [{"time": 0.2, "functionName": "OnBeat", "intParameter": 1}]}},
        {"name": "Flash", "clip": {"curves": [CURVES_FLASH]}},
        {"name": "Heat", "clip": {"wrapMode": 2, "curves": [CURVES_HEAT]}},
        {"name": "Wobble", "clip": {"wrapMode": 2, "curves": [CURVES_WOBBLE]}}],
    "layers": [
        {"name": "Base Layer", "states": [
            {"name": "Idle", "clip": "Idle", "speedParameter": "Spin", "transitions": [
                {"destination": "Pulse", "hasExitTime": true, "exitTime": 2, "duration": 0.15}]},
            {"name": "Pulse", "clip": "Pulse", "transitions": [
                {"destination": "Idle", "hasExitTime": true, "exitTime": 1, "duration": 0.2,
                 "interruptionSource": 2}]},
            {"name": "Flash", "clip": "Flash", "transitions": [
                {"destination": "Idle", "hasExitTime": true, "exitTime": 1, "duration": 0.1}]}],
         "anyStateTransitions": [{"destination": "Flash", "duration": 0.1,
                                  "conditions": [{"mode": 0, "parameter": "Tapped"}]}]},
        {"name": "HEAT", "defaultWeight": 0.5, "states": [{"name": "Hot", "clip": "Heat"}]},
        {"name": "Wobble", "blending": 1, "states": [{"name": "Wobble", "clip": "Wobble"}]}]}})";

std::string ControllerText() {
    std::string text = kController;
    // Replaces the first match only, so each marker must occur once. A marker that is not found
    // makes replace throw std::out_of_range.
    auto put = [&text](const std::string& marker, const std::string& curves) {
        text.replace(text.find(marker), marker.size(), curves);
    };
    // An empty path stands for the animator's own object, which holds the BenchGlow; "Mesh" is the
    // child created below it. Both must agree with the objects the benchmark builds.
    put("CURVES_IDLE", Curve("", "BenchGlow", "level", 0.2f, 0.4f, 1.0f) + "," +
                           Curve("Mesh", "Transform", "localScale.x", 1.0f, 1.05f, 1.0f));
    put("CURVES_PULSE", Curve("", "BenchGlow", "level", 0.4f, 1.0f, 0.5f) + "," +
                            Curve("Mesh", "Transform", "localScale.x", 1.0f, 1.2f, 0.5f) + "," +
                            Curve("Mesh", "Transform", "localScale.y", 1.0f, 1.2f, 0.5f));
    put("CURVES_FLASH", Curve("", "BenchGlow", "level", 1.0f, 0.0f, 0.3f) + "," +
                            Curve("Mesh", "Transform", "localPosition.y", 0.0f, 0.1f, 0.3f));
    // Heat and Wobble both turn localEulerAngles.z, so the additive layer has a value from the
    // layer beneath to add to.
    put("CURVES_HEAT", Curve("", "BenchGlow", "level", 0.5f, 0.9f, 0.8f) + "," +
                           Curve("Mesh", "Transform", "localEulerAngles.z", 0.0f, 4.0f, 0.8f));
    put("CURVES_WOBBLE", Curve("Mesh", "Transform", "localPosition.x", 0.0f, 0.05f, 0.6f) + "," +
                             Curve("Mesh", "Transform", "localEulerAngles.z", 0.0f, 2.0f, 0.6f));
    return text;
}

void BM_AnimatorsPlaying(benchmark::State& state) {
    // The library may call this function several times with growing iteration counts, so each call
    // boots, warms and shuts down its own engine.
    if (!bench::BootVirtualEngine(state)) return;
    {
        // This scope owns the controller that all the animators are pointed at, so it has to stay
        // alive for as long as they are stepped.
        auto controller = engine::ReadAssetJson<engine::AnimatorController>(ControllerText());
        if (!controller.status.Ok()) {
            state.SkipWithError(controller.status.message.c_str());
            engine::Engine::Shutdown();
            return;
        }
        constexpr int kAnimators = 200;
        std::vector<engine::Animator*> animators;
        std::vector<BenchGlow*> glows;
        for (int i = 0; i < kAnimators; ++i) {
            auto* go = engine::GameObject::Create("animated " + std::to_string(i));
            engine::GameObject::Create("Mesh", go->transform());
            glows.push_back(go->AddComponent<BenchGlow>());
            auto* animator = go->AddComponent<engine::Animator>();
            animator->runtimeAnimatorController = controller.value.get();
            animators.push_back(animator);
            // Spread out, so the hand-overs do not all fall in one frame.
            animator->Play("Idle", 0, static_cast<float>(i % 40) / 20.0f);
            // Five speeds from 0.8 to 1.2, so animators that start at the same point in Idle drift
            // apart.
            animator->SetFloat("Spin", 0.8f + static_cast<float>(i % 5) * 0.1f);
        }
        // Hashed once here, so the frames set the trigger by number and not by string.
        const int tapped = engine::Animator::StringToHash("Tapped");
        int frame = 0;
        auto step = [&] {
            // A few players tap each frame; the heat and wobble weights move.
            for (int k = 0; k < 3; ++k)
                animators[static_cast<std::size_t>((frame * 7 + k * 67) % kAnimators)]->SetTrigger(tapped);
            // Swings between 0 and 1, once in about 126 frames. Layer 2 gets the remainder, so the
            // two weights always sum to 1.
            const float heat = 0.5f + 0.5f * std::sin(static_cast<float>(frame) * 0.05f);
            // Each frame reaches every tenth animator, 20 in all, so each one gets new weights
            // once in ten frames. Frame 13 sets animators 3, 13, 23 and so on.
            for (int i = frame % 10; i < kAnimators; i += 10) {
                animators[static_cast<std::size_t>(i)]->SetLayerWeight(1, heat);
                animators[static_cast<std::size_t>(i)]->SetLayerWeight(2, 1.0f - heat);
            }
            // Steps the animation system alone and not a whole engine frame, so nothing else
            // enters the figures.
            engine::AnimationSystem::UpdateAll(1.0f / 60, 1.0f / 60);
            // Runs on from the warm-up into the timed loop, so the pattern of taps and weights
            // continues without a restart.
            ++frame;
        };
        // Warm: every state entered and every transition taken at least once.
        for (int i = 0; i < 600; ++i) step();
        // Beats from the warm-up are taken off later, so that only those of the timed frames
        // count.
        int beatsBefore = 0;
        for (const BenchGlow* glow : glows) beatsBefore += glow->beats;

        const std::int64_t allocationsBefore = bench::Allocations();
        const double cpuBefore = ThreadSeconds();
        for (auto _ : state) step();
        const double cpu = ThreadSeconds() - cpuBefore;
        const std::int64_t allocations = bench::Allocations() - allocationsBefore;
        const double frames = static_cast<double>(state.iterations());
        int beats = -beatsBefore;
        for (const BenchGlow* glow : glows) beats += glow->beats;
        state.counters["animators"] = static_cast<double>(engine::AnimationSystem::Count());
        state.counters["layers"] = kAnimators * animators[0]->layerCount();
        state.counters["cpu_ms"] = benchmark::Counter(cpu * 1000.0 / frames);
        state.counters["events"] = beats;
        // Guards the figures: with fewer animators stepped, the time per frame would look better
        // than it is.
        if (engine::AnimationSystem::Count() != kAnimators) state.SkipWithError("not every animator was stepped");
        // Without a beat the timed frames never passed the event in Pulse, and the hand-overs
        // would not have been measured.
        if (beats <= 0) state.SkipWithError("no animator reached its pulse state");
        bench::ReportAllocations(state, allocations, "a warm animator frame allocated");
    }
    engine::Engine::Shutdown();
}

BENCHMARK(BM_AnimatorsPlaying)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
