// Thread: starting detached workers that log their exceptions, and sleeping.
#include "engine/platform/Thread.h"

#include "engine/Log.h"

#include <chrono>
#include <exception>
#include <string>
#include <system_error>
#include <thread>

namespace engine {

bool CatchAndLog(std::string_view where, const std::function<void()>& work) {
    try {
        // An empty function is skipped and counts as success; calling it would throw
        // std::bad_function_call.
        if (work) work();
        return true;
    } catch (const std::exception& error) {
        Log::Error(std::string(where) + " failed: " + error.what());
    } catch (...) {
        Log::Error(std::string(where) + " failed with an unknown exception");
    }
    return false;
}

bool Thread::Start(std::function<void()> body, std::string_view name) {
    try {
        // The name is copied into a string because the caller's view may be gone before the
        // detached thread reads it. CatchAndLog's answer is dropped, so true from here means only
        // that the thread was created, not that its body succeeded.
        std::thread([body = std::move(body), where = std::string(name)] { CatchAndLog(where, body); }).detach();
        return true;
    } catch (const std::system_error& error) {
        Log::Error("Could not start " + std::string(name) + ": " + error.what());
        return false;
    }
}

void Thread::Sleep(int milliseconds) {
    if (milliseconds <= 0) {
        std::this_thread::yield();
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace engine
