#pragma once
// Work on bundles that spans frames: opening, downloading and loading assets.
#include <memory>
#include <string>

namespace engine {

// Work on bundles that spans frames: opening, downloading, loading an asset.
// An operation never blocks the main thread. It advances one step per call to
// Update; every started operation is also advanced by UpdateAll, which the frame
// loop calls once per frame, and is kept alive by it until done even when its
// starter lets go of it. Main thread only.
class BundleOperation {
public:
    virtual ~BundleOperation() = default;
    BundleOperation(const BundleOperation&) = delete;
    BundleOperation& operator=(const BundleOperation&) = delete;

    bool isDone() const { return done; }
    // 0 to 1; 1 once done.
    float progress() const { return done ? 1.0f : currentProgress; }
    // Why the operation failed; empty while running and on success.
    const std::string& error() const { return errorText; }

    // Advances this operation by one step (nothing once done).
    void Update();

    // Advances every started operation that is not done by one step.
    static void UpdateAll();
    // How many started operations are not done yet.
    static int PendingCount();

    // Hands a new operation to UpdateAll and returns it.
    template <class T>
    static std::shared_ptr<T> Start(std::shared_ptr<T> operation) {
        Track(operation);
        return operation;
    }

protected:
    BundleOperation() = default;

    virtual void Step() = 0;

    void SetProgress(float value);
    void Finish(std::string error = {});

private:
    static void Track(std::shared_ptr<BundleOperation> operation);

    bool done = false;
    float currentProgress = 0.0f;
    std::string errorText;
};

} // namespace engine
