#pragma once
// Worker threads whose exceptions are logged, and sleeping.
#include <functional>
#include <string_view>

namespace engine {

// Worker threads. A thread's body runs inside CatchAndLog, so an exception never
// leaves a worker (which would end the process): it is logged and the thread ends.
class Thread {
public:
    // Starts `body` on a new detached thread. False, with an error logged, when
    // the system cannot create a thread; `body` is then not run.
    static bool Start(std::function<void()> body, std::string_view name = "worker thread");

    // Blocks the calling thread. 0 or less only yields.
    static void Sleep(int milliseconds);
};

// The boundary for exceptions: runs `work`, logs anything it throws as an error
// naming `where`, and answers whether it returned normally.
bool CatchAndLog(std::string_view where, const std::function<void()>& work);

} // namespace engine
