// BundleOperation: stepping operations, keeping started ones alive and finishing them.
#include "engine/bundles/BundleOperation.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Never destroyed: operations still running at exit must not be torn down
// after the statics they reach.
std::vector<std::shared_ptr<BundleOperation>>& Started() {
    static auto* operations = new std::vector<std::shared_ptr<BundleOperation>>();
    return *operations;
}

} // namespace

void BundleOperation::Update() {
    if (!done) Step();
}

void BundleOperation::UpdateAll() {
    auto& started = Started();
    // A step may start further operations; they get their first step next frame.
    for (std::size_t i = 0, count = started.size(); i < count; ++i) {
        // Held here: starting an operation may move the list's elements.
        auto operation = started[i];
        operation->Update();
    }
    std::erase_if(started, [](const auto& operation) { return operation->isDone(); });
}

int BundleOperation::PendingCount() {
    return static_cast<int>(std::count_if(Started().begin(), Started().end(),
                                          [](const auto& operation) { return !operation->isDone(); }));
}

void BundleOperation::SetProgress(float value) {
    currentProgress = std::clamp(value, 0.0f, 1.0f);
}

void BundleOperation::Finish(std::string error) {
    if (done) return;
    errorText = std::move(error);
    currentProgress = 1.0f;
    done = true;
}

void BundleOperation::Track(std::shared_ptr<BundleOperation> operation) {
    if (operation && !operation->isDone()) Started().push_back(std::move(operation));
}

} // namespace engine
