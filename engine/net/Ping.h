#pragma once
// A network probe: one ICMP echo to an IPv4 address (the unprivileged ping
// socket, else a raw one where allowed, else a TCP connect to a fallback
// port), polled without blocking. `time` is the round trip in milliseconds,
// -1 until an answer came (and when none can come).
#include <chrono>
#include <string>

namespace engine {

class Ping {
public:
    Ping(const std::string& address, int fallbackPort);
    ~Ping();
    Ping(const Ping&) = delete;
    Ping& operator=(const Ping&) = delete;

    // Polls the socket; true once an answer came or the probe cannot answer.
    bool isDone();
    int time() const { return roundTrip; }
    // How the probe went out: "icmp", "raw", "tcp" or "none".
    const char* method() const { return kind; }
    // Tests: while set, new probes send nothing and never finish, as towards a host that stays silent.
    static void SetUnansweredOverride(bool unanswered);

private:
    void Finish(bool answered);

    int socket = -1;
    const char* kind = "none";
    bool done = false;
    int roundTrip = -1;
    unsigned short id = 0;
    std::chrono::steady_clock::time_point sent;
};

} // namespace engine
