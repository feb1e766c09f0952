// Stopwatch: starting, stopping and reading elapsed time.
#include "engine/platform/Stopwatch.h"

namespace engine {

Stopwatch Stopwatch::StartNew() {
    Stopwatch watch;
    watch.Start();
    return watch;
}

void Stopwatch::Start() {
    // A second Start must not move startedAt, or the time since the first would be lost.
    if (running) return;
    startedAt = Clock::now();
    running = true;
}

void Stopwatch::Stop() {
    if (!running) return;
    accumulated += Clock::now() - startedAt;
    running = false;
}

void Stopwatch::Reset() {
    accumulated = {};
    running = false;
}

void Stopwatch::Restart() {
    accumulated = {};
    startedAt = Clock::now();
    running = true;
}

// Earlier runs plus the current one: 300 ms before a Stop and 200 ms since the next Start give 500
// ms.
Stopwatch::Clock::duration Stopwatch::Elapsed() const {
    return running ? accumulated + (Clock::now() - startedAt) : accumulated;
}

std::int64_t Stopwatch::ElapsedMilliseconds() const {
    // Truncates towards zero: 1.9 ms reads as 1.
    return std::chrono::duration_cast<std::chrono::milliseconds>(Elapsed()).count();
}

double Stopwatch::ElapsedSeconds() const {
    return std::chrono::duration<double>(Elapsed()).count();
}

} // namespace engine
