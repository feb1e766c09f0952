#pragma once
// The build's advertising SDK: a stand-in that logs every call and answers on
// a thread of its own, after short delays, as an SDK does. Tests steer its
// answers (failed loads, play errors, unverified rewards, a missing close).

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/ads/AdsSdk.h"

namespace engine::ads {

// A load answers with the load and cached reports; a show with show, reward
// verify and close. Thread-safe.
class LoggingAdsSdk final : public IAdsSdk, public std::enable_shared_from_this<LoggingAdsSdk> {
public:
    struct Behaviour {
        std::chrono::milliseconds loadDelay{50};
        std::chrono::milliseconds showStepDelay{30};
        bool reportStart = true;      // false: Start's completion never comes
        std::chrono::milliseconds startDelay{10};  // Start's completion comes after this
        int failLoads = 0;            // the next this many loads fail
        int failCode = 20001;
        std::string failMessage = "no fill";
        bool playError = false;       // shows end in a play error
        bool rewardVerified = true;
        bool closeNever = false;
    };

    LoggingAdsSdk();
    ~LoggingAdsSdk() override;
    LoggingAdsSdk(const LoggingAdsSdk&) = delete;
    LoggingAdsSdk& operator=(const LoggingAdsSdk&) = delete;

    void Start(std::function<void(bool success)> completion) override;
    std::shared_ptr<IAdLoader> CreateAdNative() override;

    void SetBehaviour(const Behaviour& behaviour);
    Behaviour GetBehaviour() const;
    // Where the advert shown now stands on screen: a show in progress and not closed.
    bool IsShowing() const;
    // The calls made so far, one line each ("load H-unit", "show H-unit", ...).
    std::vector<std::string> Calls() const;
    // Runs everything posted to the thread so far, waiting for the delays.
    void WaitIdle();

    // Posts work to the SDK's thread after a delay.
    void Post(std::chrono::milliseconds delay, std::function<void()> work);
    void Record(const std::string& call);
    // Takes the next load's failure, if one is due.
    bool TakeFailure(int& code, std::string& message);
    void SetShowing(bool showing);

private:
    struct Task {
        std::chrono::steady_clock::time_point due;
        std::function<void()> work;
    };
    void Loop();

    mutable std::mutex m_lock;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::vector<Task> m_tasks;
    bool m_running = false;
    bool m_stop = false;
    Behaviour m_behaviour;
    std::vector<std::string> m_calls;
    bool m_showing = false;
    std::thread m_thread;
};

} // namespace engine::ads
