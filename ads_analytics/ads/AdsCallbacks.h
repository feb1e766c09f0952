#pragma once
// How the advertising SDK's reports reach the game: the report interface, the
// router that fans a report out, and the event set game code subscribes to.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vurn {

class AdsDriver;

// A listener of one driver's reports; `sender` is the reporting driver.
class AdsCallback {
public:
    virtual ~AdsCallback() = default;
    virtual void onRequest(AdsDriver* sender, const std::string& networkName) = 0;
    virtual void onLoad(AdsDriver* sender, const std::string& networkName) = 0;
    virtual void onFail(AdsDriver* sender, const std::string& msg) = 0;
    virtual void onOpen(AdsDriver* sender, const std::string& networkName) = 0;
    virtual void onClose(AdsDriver* sender, const std::string& networkName) = 0;
    virtual void onClick(AdsDriver* sender, const std::string& networkName) = 0;
    virtual void onReward(AdsDriver* sender, const std::string& networkName) = 0;
};

class CallbackManager {
public:
    virtual ~CallbackManager() = default;
    virtual void AddCallback(AdsCallback* callback) = 0;
    virtual void RemoveCallback(AdsCallback* callback) = 0;
};

// Request, load and failure reports reach every registered callback; open,
// close, click and reward reach only the exclusive callback while one is set,
// and nobody when it is not registered. Callbacks are not owned. Main thread.
class CallbackRouter final : public AdsCallback, public CallbackManager {
public:
    void AddCallback(AdsCallback* callback) override;
    void RemoveCallback(AdsCallback* callback) override;
    void SetExclusiveCallback(AdsCallback* callback) { exclusiveCallback = callback; }

    void onRequest(AdsDriver* sender, const std::string& text) override;
    void onLoad(AdsDriver* sender, const std::string& text) override;
    void onFail(AdsDriver* sender, const std::string& text) override;
    void onOpen(AdsDriver* sender, const std::string& text) override;
    void onClose(AdsDriver* sender, const std::string& text) override;
    void onClick(AdsDriver* sender, const std::string& text) override;
    void onReward(AdsDriver* sender, const std::string& text) override;

    std::vector<AdsCallback*> callbacks;
    AdsCallback* exclusiveCallback = nullptr;

private:
    template <class Report>
    void ToAll(Report report);
    template <class Report>
    void ToExclusive(Report report);
};

// Seven events of handlers (sender, text). Handlers may be added and removed
// from any thread: each change swaps in a new list under a lock, and a report
// runs the list it took; reports run on the main thread. Load, open, click and reward set the analytics front's
// current ad network.
class CustomAdsCallback final : public AdsCallback {
public:
    using Handler = std::function<void(AdsDriver* sender, const std::string& msg)>;

    class CustomAdsCallbackEvent {
    public:
        CustomAdsCallbackEvent();
        // A token for Remove.
        std::uint64_t Add(Handler handler);
        void Remove(std::uint64_t token);
        void Invoke(AdsDriver* sender, const std::string& msg) const;
        bool Empty() const;

    private:
        struct Entry {
            std::uint64_t token;
            Handler handler;
        };
        using List = std::vector<Entry>;
        std::shared_ptr<const List> Handlers() const;

        mutable std::mutex m_mutex;
        std::shared_ptr<const List> m_handlers;
        static inline std::atomic<std::uint64_t> s_nextToken{1};
    };

    CustomAdsCallbackEvent OnRequest, OnLoad, OnFail, OnOpen, OnClose, OnClick, OnReward;

    void onRequest(AdsDriver* sender, const std::string& text) override;
    void onLoad(AdsDriver* sender, const std::string& text) override;
    void onFail(AdsDriver* sender, const std::string& text) override;
    void onOpen(AdsDriver* sender, const std::string& text) override;
    void onClose(AdsDriver* sender, const std::string& text) override;
    void onClick(AdsDriver* sender, const std::string& text) override;
    void onReward(AdsDriver* sender, const std::string& text) override;
};

} // namespace vurn
