// LoggingAdsSdk: the advertising SDK stand-in, its loader and its adverts.
#include "engine/ads/LoggingAdsSdk.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine::ads {

namespace {

// Plays the part of an advertising network by turning each load, show and start into callbacks
// posted on a timed queue. CreateSdk makes the SDK, CreateAdNative a loader, and a successful load
// an advert whose show posts its reports one step apart. Post fills the queue from the calling
// thread and Loop runs it on m_thread, so listeners are called there and not on the caller's
// thread. Loaders and adverts hold the SDK weakly and do nothing once it is gone. One mutex guards
// the queue, the behaviour, the call list and the showing flag.
class LoggingRewardVideoAd final : public IRewardVideoAd, public std::enable_shared_from_this<LoggingRewardVideoAd> {
public:
    LoggingRewardVideoAd(std::weak_ptr<LoggingAdsSdk> sdk, std::string codeId)
        : m_sdk(std::move(sdk)), m_codeId(std::move(codeId)) {}

    void SetRewardAdInteractionListener(std::shared_ptr<IRewardAdInteractionListener> listener) override {
        std::lock_guard lock(m_lock);
        m_listener = std::move(listener);
    }

    void ShowRewardVideoAd() override {
        // The shared pointer keeps the SDK alive until this method returns; an advert that
        // outlives its SDK shows nothing.
        const std::shared_ptr<LoggingAdsSdk> sdk = m_sdk.lock();
        if (!sdk) return;
        // Recorded before the listener is looked at, so a show without a listener still appears in
        // Calls.
        sdk->Record("show " + m_codeId);
        // One copy for the whole show: a SetBehaviour made while the reports are pending does not
        // change them.
        const LoggingAdsSdk::Behaviour behaviour = sdk->GetBehaviour();
        std::shared_ptr<IRewardAdInteractionListener> listener;
        {
            // The listener is copied out under the lock, so replacing it later leaves a running
            // show with the one it began with.
            std::lock_guard lock(m_lock);
            listener = m_listener;
        }
        if (!listener) return;
        const auto step = behaviour.showStepDelay;
        // Set at the call itself, so IsShowing is already true during the step before OnAdShow.
        sdk->SetShowing(true);
        sdk->Post(step, [listener] { listener->OnAdShow(); });
        if (behaviour.playError) {
            // The task holds the SDK weakly because it sits in the SDK's own queue, where a shared
            // pointer would keep the SDK alive through itself.
            sdk->Post(step * 2, [listener, weak = m_sdk] {
                // Cleared before the report, so a listener that asks IsShowing from its callback
                // gets false.
                if (auto held = weak.lock()) held->SetShowing(false);
                listener->OnVideoError();
            });
            return;
        }
        // With the default step of 30 ms the reports fall due at about 30 (show), 60 (complete),
        // 90 (verify) and 120 ms (close).
        sdk->Post(step * 2, [listener] { listener->OnVideoComplete(); });
        const bool verified = behaviour.rewardVerified;
        sdk->Post(step * 3, [listener, verified] { listener->OnRewardVerify(verified, 1, "reward"); });
        // Without the close task the showing flag stays true after the reward report.
        if (behaviour.closeNever) return;
        sdk->Post(step * 4, [listener, weak = m_sdk] {
            if (auto held = weak.lock()) held->SetShowing(false);
            listener->OnAdClose();
        });
    }

private:
    std::weak_ptr<LoggingAdsSdk> m_sdk;
    std::string m_codeId;
    std::mutex m_lock;
    std::shared_ptr<IRewardAdInteractionListener> m_listener;
};

class LoggingFullScreenVideoAd final : public IFullScreenVideoAd {
public:
    LoggingFullScreenVideoAd(std::weak_ptr<LoggingAdsSdk> sdk, std::string codeId)
        : m_sdk(std::move(sdk)), m_codeId(std::move(codeId)) {}

    void SetFullScreenVideoAdInteractionListener(
        std::shared_ptr<IFullScreenVideoAdInteractionListener> listener) override {
        std::lock_guard lock(m_lock);
        m_listener = std::move(listener);
    }
    void ShowFullScreenVideoAd() override {
        const std::shared_ptr<LoggingAdsSdk> sdk = m_sdk.lock();
        if (!sdk) return;
        sdk->Record("show " + m_codeId);
        std::shared_ptr<IFullScreenVideoAdInteractionListener> listener;
        {
            std::lock_guard lock(m_lock);
            listener = m_listener;
        }
        // Without a listener the show is recorded and nothing is posted.
        if (!listener) return;
        const auto step = sdk->GetBehaviour().showStepDelay;
        sdk->Post(step, [listener] { listener->OnAdShow(); });
        sdk->Post(step * 2, [listener] { listener->OnVideoComplete(); });
        sdk->Post(step * 3, [listener] { listener->OnAdClose(); });
    }

private:
    std::weak_ptr<LoggingAdsSdk> m_sdk;
    std::string m_codeId;
    std::mutex m_lock;
    std::shared_ptr<IFullScreenVideoAdInteractionListener> m_listener;
};

class LoggingAdLoader final : public IAdLoader {
public:
    explicit LoggingAdLoader(std::weak_ptr<LoggingAdsSdk> sdk) : m_sdk(std::move(sdk)) {}

    void LoadRewardVideoAd(const AdSlot& slot, std::shared_ptr<IRewardVideoAdListener> listener) override {
        // The loaded and cached reports run back to back in one queue task, so no other posted
        // work comes between them.
        Load<LoggingRewardVideoAd>(slot, std::move(listener), [](auto& to, const auto& ad) {
            to.OnRewardVideoAdLoad(ad);
            to.OnRewardVideoCached();
        });
    }

    void LoadFullScreenVideoAd(const AdSlot& slot, std::shared_ptr<IFullScreenVideoAdListener> listener) override {
        Load<LoggingFullScreenVideoAd>(slot, std::move(listener), [](auto& to, const auto& ad) {
            to.OnFullScreenVideoAdLoad(ad);
            to.OnFullScreenVideoCached();
        });
    }

private:
    // A load answers after the behaviour's delay: the next scripted failure, else a new advert.
    template <class Ad, class Listener, class Loaded>
    void Load(const AdSlot& slot, std::shared_ptr<Listener> listener, Loaded loaded) {
        const std::shared_ptr<LoggingAdsSdk> sdk = m_sdk.lock();
        // A load without a listener is dropped before Record, so it leaves no trace in Calls and
        // uses up no scripted failure.
        if (!sdk || !listener) return;
        sdk->Record("load " + slot.codeId);
        int code = 0;
        std::string message;
        // Read once ahead of the outcome, so failures and successes take the same time to answer.
        const auto delay = sdk->GetBehaviour().loadDelay;
        if (sdk->TakeFailure(code, message)) {
            sdk->Post(delay, [listener, code, message] { listener->OnError(code, message); });
            return;
        }
        // The advert is made at once but handed over after the delay; until then the queued task
        // keeps it alive.
        auto ad = std::make_shared<Ad>(m_sdk, slot.codeId);
        sdk->Post(delay, [listener, ad, loaded] { loaded(*listener, ad); });
    }

    std::weak_ptr<LoggingAdsSdk> m_sdk;
};

} // namespace

// The SDK has to be owned by a shared_ptr, since CreateAdNative hands out weak_from_this.
std::shared_ptr<IAdsSdk> CreateSdk() { return std::make_shared<LoggingAdsSdk>(); }

// The thread starts running Loop during construction. This relies on m_thread being the last
// member declared, so that the lock, the queue and the flags exist before Loop touches them.
LoggingAdsSdk::LoggingAdsSdk() : m_thread([this] { Loop(); }) {
    Log::Info("Ads SDK: a logging stand-in (no advert network); its adverts are panels of the game");
}

LoggingAdsSdk::~LoggingAdsSdk() {
    {
        // Set under the lock, so Loop cannot check m_stop and then fall asleep between the change
        // and the notification.
        std::lock_guard lock(m_lock);
        m_stop = true;
    }
    m_wake.notify_all();
    // Waits for a task that is already running; tasks still queued are discarded.
    if (m_thread.joinable()) m_thread.join();
}

void LoggingAdsSdk::Start(std::function<void(bool)> completion) {
    Record("start");
    const Behaviour behaviour = GetBehaviour();
    // Without a completion, or with reportStart off, the start is only recorded.
    if (!behaviour.reportStart || !completion) return;
    Post(behaviour.startDelay, [completion] { completion(true); });
}

std::shared_ptr<IAdLoader> LoggingAdsSdk::CreateAdNative() {
    Record("create ad native");
    return std::make_shared<LoggingAdLoader>(weak_from_this());
}

void LoggingAdsSdk::SetBehaviour(const Behaviour& behaviour) {
    std::lock_guard lock(m_lock);
    // Replaces the whole set, including what is left of the failLoads count.
    m_behaviour = behaviour;
}

LoggingAdsSdk::Behaviour LoggingAdsSdk::GetBehaviour() const {
    std::lock_guard lock(m_lock);
    return m_behaviour;
}

bool LoggingAdsSdk::IsShowing() const {
    std::lock_guard lock(m_lock);
    return m_showing;
}

void LoggingAdsSdk::SetShowing(bool showing) {
    std::lock_guard lock(m_lock);
    m_showing = showing;
}

std::vector<std::string> LoggingAdsSdk::Calls() const {
    std::lock_guard lock(m_lock);
    return m_calls;
}

void LoggingAdsSdk::Record(const std::string& call) {
    {
        // The lock covers the list alone and is released before logging, so a slow log does not
        // hold up the queue.
        std::lock_guard lock(m_lock);
        m_calls.push_back(call);
    }
    Log::Info("Ads SDK stand-in: " + call);
}

bool LoggingAdsSdk::TakeFailure(int& code, std::string& message) {
    std::lock_guard lock(m_lock);
    if (m_behaviour.failLoads <= 0) return false;
    // Counts down in the stored behaviour: with failLoads at 2 the first two loads fail, leaving 1
    // and then 0, and the third succeeds.
    --m_behaviour.failLoads;
    code = m_behaviour.failCode;
    message = m_behaviour.failMessage;
    return true;
}

void LoggingAdsSdk::Post(std::chrono::milliseconds delay, std::function<void()> work) {
    {
        std::lock_guard lock(m_lock);
        m_tasks.push_back({std::chrono::steady_clock::now() + delay, std::move(work)});
    }
    // Loop may be sleeping towards a later deadline, such as a load due in 50 ms when a start due
    // in 10 ms is posted, so it has to wake and choose again.
    m_wake.notify_all();
}

void LoggingAdsSdk::WaitIdle() {
    std::unique_lock lock(m_lock);
    // m_running covers a task that has left the queue but not yet returned. Work posted by tasks
    // is waited for too. Call this from another thread: inside a task m_running is true and the
    // wait could not end.
    m_idle.wait(lock, [this] { return m_tasks.empty() && !m_running; });
}

void LoggingAdsSdk::Loop() {
    std::unique_lock lock(m_lock);
    while (!m_stop) {
        if (m_tasks.empty()) {
            // Reached with m_running false, so both conditions of WaitIdle hold here.
            m_idle.notify_all();
            m_wake.wait(lock);
            continue;
        }
        // The earliest due task; ties keep their posting order.
        auto next = std::min_element(m_tasks.begin(), m_tasks.end(),
                                     [](const Task& a, const Task& b) { return a.due < b.due; });
        if (next->due > std::chrono::steady_clock::now()) {
            // A copy: the wait reads its deadline again after waking, when a post may have moved the tasks.
            const auto due = next->due;
            m_wake.wait_until(lock, due);
            continue;
        }
        // Moved out before the erase, which destroys the queue's entry.
        std::function<void()> work = std::move(next->work);
        m_tasks.erase(next);
        m_running = true;
        // Tasks run unlocked because they call back into methods that take the same lock, such as
        // SetShowing and Post.
        lock.unlock();
        work();
        lock.lock();
        m_running = false;
    }
}

} // namespace engine::ads
