#pragma once
// Measures elapsed time on the monotonic clock.
#include <chrono>
#include <cstdint>

namespace engine {

// Measures elapsed time on the monotonic clock, unaffected by changes to the
// wall clock. Not thread-safe; each user keeps its own.
class Stopwatch {
public:
    static Stopwatch StartNew();

    void Start();
    void Stop();
    // Zero and stopped.
    void Reset();
    // Zero and running.
    void Restart();

    bool IsRunning() const { return running; }
    std::int64_t ElapsedMilliseconds() const;
    double ElapsedSeconds() const;

private:
    using Clock = std::chrono::steady_clock;
    Clock::duration Elapsed() const;

    Clock::duration accumulated{};
    Clock::time_point startedAt{};
    bool running = false;
};

} // namespace engine
