#pragma once
// Fakes of the conductor's seams, installed for one test and removed after it.

#include <functional>
#include <memory>
#include <vector>

#include "engine/ProcessInstance.h"

namespace vurn::testing {

// The fakes a test installed; RemoveAll (or the destructor) takes each out again.
class SeamFakes {
public:
    SeamFakes() = default;
    SeamFakes(const SeamFakes&) = delete;
    SeamFakes& operator=(const SeamFakes&) = delete;
    ~SeamFakes() { RemoveAll(); }

    // A new `Fake` installed as the seam `I`, in place of any other.
    template <class I, class Fake>
    Fake& Install() {
        auto fake = std::make_shared<Fake>();
        engine::ProcessInstance<I>::Install(std::shared_ptr<I>(fake));
        m_owned.push_back(fake);
        m_removals.push_back([raw = static_cast<I*>(fake.get())] { engine::ProcessInstance<I>::Remove(raw); });
        return *fake;
    }
    void RemoveAll() {
        for (auto it = m_removals.rbegin(); it != m_removals.rend(); ++it) (*it)();
        m_removals.clear();
        m_owned.clear();
    }

private:
    std::vector<std::shared_ptr<void>> m_owned;
    std::vector<std::function<void()>> m_removals;
};

} // namespace vurn::testing
