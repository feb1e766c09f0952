#pragma once
// Serves bundle bytes over HTTP on the loopback address for download tests.

#include <atomic>
#include <map>
#include <memory>
#include <string>

namespace engine::testing {

// Serves bundle bytes over plain HTTP on 127.0.0.1 from a thread of its own:
// GET /Linux/<path> answers bodies[path], or 404.
class LoopbackBundleServer {
public:
    LoopbackBundleServer();
    ~LoopbackBundleServer();
    LoopbackBundleServer(const LoopbackBundleServer&) = delete;
    LoopbackBundleServer& operator=(const LoopbackBundleServer&) = delete;

    // "http://127.0.0.1:<port>/"
    std::string Base() const;
    // Base() + "Linux/" + path
    std::string Address(const std::string& path) const;

    std::map<std::string, std::string> bodies;  // set before the first request
    std::atomic<int> requests{0};

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace engine::testing
