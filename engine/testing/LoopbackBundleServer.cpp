// LoopbackBundleServer: starting the HTTP server on a free loopback port.
#include "engine/testing/LoopbackBundleServer.h"

#include <chrono>
#include <thread>

#include <httplib.h>

namespace engine::testing {

// Keeps the HTTP library's types out of the header. The constructor registers the handler, binds a
// port, then listens on a thread and waits until the server runs, so requests can follow at once.
struct LoopbackBundleServer::Impl {
    httplib::Server server;
    std::thread thread;
    int port = 0;
};

LoopbackBundleServer::LoopbackBundleServer() : impl(std::make_unique<Impl>()) {
    impl->server.Get(R"(/Linux/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
        // Counted before the lookup, so requests answered with 404 count too.
        ++requests;
        auto found = bodies.find(request.matches[1].str());
        if (found == bodies.end()) {
            response.status = 404;
            return;
        }
        response.set_content(found->second, "application/octet-stream");
    });
    // Binding here, before the thread starts, makes the chosen port known to Base().
    impl->port = impl->server.bind_to_any_port("127.0.0.1");
    impl->thread = std::thread([this] { impl->server.listen_after_bind(); });
    while (!impl->server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackBundleServer::~LoopbackBundleServer() {
    // Stopping ends the listen call; without it the join would wait forever.
    impl->server.stop();
    impl->thread.join();
}

std::string LoopbackBundleServer::Base() const { return "http://127.0.0.1:" + std::to_string(impl->port) + "/"; }

std::string LoopbackBundleServer::Address(const std::string& path) const { return Base() + "Linux/" + path; }

}  // namespace engine::testing
