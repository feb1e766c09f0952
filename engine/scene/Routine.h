#pragma once
// Routines that behaviours run across frames, and what they wait for.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class Behaviour;
namespace detail {
class SceneRuntime;
}
struct NextFrame;
struct WaitForEndOfFrame;
struct WaitForSeconds;
struct WaitForSecondsRealtime;
struct WaitUntil;
struct WaitWhile;

// A per-frame routine written as a C++20 coroutine:
//
//     engine::Routine Blink(Light* light) {
//         while (true) {
//             light->Toggle();
//             co_await engine::WaitForSeconds{0.5f};
//         }
//     }
//     behaviour->StartCoroutine(Blink(light));
//
// A routine runs up to its first wait inside StartCoroutine, then is resumed by
// the frame loop. Awaiting another Routine runs it nested: the outer routine
// continues as soon as the inner one ends. Routines are owned by the behaviour
// that started them and end when it is destroyed or its scene object becomes
// inactive in the hierarchy. Prefer member functions or free functions taking
// arguments by value: a capturing lambda coroutine must outlive the routine.
class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Release();
            handle = std::exchange(other.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Release(); }

    bool IsValid() const { return static_cast<bool>(handle); }
    // Hands the coroutine over to a runner; this Routine becomes empty.
    Handle Take() { return std::exchange(handle, {}); }

    enum class Wait : std::uint8_t { None, NextFrame, EndOfFrame, Seconds, SecondsRealtime, Until, While, Child };

    struct promise_type {
        Wait wait = Wait::None;
        int frame = 0;          // frame (or end-of-frame pass) the wait began in
        double until = 0.0;     // for the timed waits
        std::function<bool()> predicate;
        Handle child;           // the nested routine being awaited, owned here
        bool failed = false;

        promise_type() = default;
        promise_type(const promise_type&) = delete;
        promise_type& operator=(const promise_type&) = delete;
        ~promise_type() {
            if (child) child.destroy();
        }

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct WaitAwaiter {
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        struct ChildAwaiter {
            promise_type* self;
            Handle nested;
            bool await_ready() const noexcept { return !nested; }
            void await_suspend(std::coroutine_handle<>) noexcept {
                self->child = std::exchange(nested, {});
                self->wait = Wait::Child;
            }
            void await_resume() const noexcept {}
        };

        WaitAwaiter await_transform(const NextFrame&);
        WaitAwaiter await_transform(const WaitForEndOfFrame&);
        WaitAwaiter await_transform(const WaitForSeconds&);
        WaitAwaiter await_transform(const WaitForSecondsRealtime&);
        WaitAwaiter await_transform(WaitUntil);
        WaitAwaiter await_transform(WaitWhile);
        ChildAwaiter await_transform(Routine&& nested) { return ChildAwaiter{this, nested.Take()}; }
    };

private:
    explicit Routine(Handle h) : handle(h) {}
    void Release() {
        if (handle) handle.destroy();
        handle = {};
    }
    Handle handle;
};

// Resumes in the next frame, after the per-frame updates.
struct NextFrame {};
// Resumes at the end of this frame, after the late updates.
struct WaitForEndOfFrame {};
// Resumes in the first later frame at which scaled time has advanced by seconds.
struct WaitForSeconds {
    float seconds = 0.0f;
};
// The same on real time, unaffected by the time scale.
struct WaitForSecondsRealtime {
    float seconds = 0.0f;
};
// Checked once per frame, after the per-frame updates, from the next frame on.
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};

// Names one started routine. Empty when the start failed.
class Coroutine {
public:
    Coroutine() = default;
    explicit operator bool() const { return id != 0; }
    // True while the routine has not ended or been stopped.
    bool IsRunning() const;
    std::uint64_t Id() const { return id; }
    friend bool operator==(Coroutine a, Coroutine b) { return a.id == b.id; }

private:
    friend class Behaviour;
    friend class detail::SceneRuntime;
    explicit Coroutine(std::uint64_t id_) : id(id_) {}
    std::uint64_t id = 0;
};

namespace detail {
// Frame-loop state the waits record; defined with the frame loop.
int RoutineFrameStamp();
int RoutineEndOfFrameStamp();
double RoutineScaledTime();
double RoutineRealTime();
} // namespace detail

inline Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(const NextFrame&) {
    wait = Wait::NextFrame;
    frame = detail::RoutineFrameStamp();
    return {};
}
inline Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(const WaitForEndOfFrame&) {
    wait = Wait::EndOfFrame;
    frame = detail::RoutineEndOfFrameStamp();
    return {};
}
inline Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(const WaitForSeconds& w) {
    wait = Wait::Seconds;
    frame = detail::RoutineFrameStamp();
    until = detail::RoutineScaledTime() + static_cast<double>(w.seconds);
    return {};
}
inline Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(const WaitForSecondsRealtime& w) {
    wait = Wait::SecondsRealtime;
    frame = detail::RoutineFrameStamp();
    until = detail::RoutineRealTime() + static_cast<double>(w.seconds);
    return {};
}
inline Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitUntil w) {
    wait = Wait::Until;
    frame = detail::RoutineFrameStamp();
    predicate = std::move(w.predicate);
    return {};
}
inline Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitWhile w) {
    wait = Wait::While;
    frame = detail::RoutineFrameStamp();
    predicate = std::move(w.predicate);
    return {};
}

} // namespace engine
