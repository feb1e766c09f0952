// Ping: an ICMP echo (or a TCP connect where echoes are not allowed) polled once per frame.
#include "engine/net/Ping.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/ip.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <tuple>

namespace engine {

namespace {

// Internet checksum: adds big-endian 16-bit words, folds the carries back into the low 16 bits and
// inverts. For the echo below with id 0x1234 the words 0x0800, 0x1234 and 0x0001 sum to 0x1a35,
// giving 0xe5ca.
unsigned short Checksum(const unsigned char* data, std::size_t size) {
    unsigned long sum = 0;
    for (std::size_t i = 0; i + 1 < size; i += 2) sum += static_cast<unsigned>(data[i] << 8 | data[i + 1]);
    // An odd last byte counts as the high half of a word padded with zero.
    if (size % 2) sum += static_cast<unsigned>(data[size - 1] << 8);
    while (sum >> 16) sum = (sum & 0xffff) + (sum >> 16);
    return static_cast<unsigned short>(~sum);
}

bool SendEcho(int socket, const sockaddr_in& to, unsigned short id) {
    unsigned char packet[16] = {};
    packet[0] = ICMP_ECHO;
    packet[4] = static_cast<unsigned char>(id >> 8);
    packet[5] = static_cast<unsigned char>(id);
    packet[7] = 1;  // sequence 1
    // Computed while bytes 2 and 3 are still zero, as the checksum covers its own field; it is
    // stored there afterwards.
    const unsigned short sum = Checksum(packet, sizeof packet);
    packet[2] = static_cast<unsigned char>(sum >> 8);
    packet[3] = static_cast<unsigned char>(sum);
    return ::sendto(socket, packet, sizeof packet, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) ==
           static_cast<ssize_t>(sizeof packet);
}

std::atomic<bool> pingUnansweredOverride{false};

} // namespace

void Ping::SetUnansweredOverride(bool unanswered) { pingUnansweredOverride = unanswered; }

Ping::Ping(const std::string& address, int fallbackPort) {
    // Leaves done false and socket at -1, the combination for which isDone keeps returning false.
    if (pingUnansweredOverride) return;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    // Accepts only a numeric dotted IPv4 address. A host name is not resolved; the probe finishes
    // at once with time at -1.
    if (::inet_pton(AF_INET, address.c_str(), &to.sin_addr) != 1) {
        Finish(false);
        return;
    }
    // Taken before the first attempt, so a TCP fallback's time includes the failed echo attempts.
    sent = std::chrono::steady_clock::now();
    // Mixes process id and clock so that probes running at once are likely to differ; isDone
    // compares it on raw sockets.
    id = static_cast<unsigned short>(::getpid() ^ static_cast<int>(sent.time_since_epoch().count()));
    for (const auto& [type, protocol, name] : {std::tuple{SOCK_DGRAM, IPPROTO_ICMP, "icmp"},
                                                std::tuple{SOCK_RAW, IPPROTO_ICMP, "raw"}}) {
        socket = ::socket(AF_INET, type | SOCK_NONBLOCK | SOCK_CLOEXEC, protocol);
        if (socket < 0) continue;
        if (SendEcho(socket, to, id)) {
            kind = name;
            return;
        }
        ::close(socket);
        // Marks the descriptor as closed, so neither Finish nor the destructor closes it a second
        // time.
        socket = -1;
    }
    if (fallbackPort <= 0 || fallbackPort > 65535) {
        Finish(false);
        return;
    }
    socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket < 0) {
        Finish(false);
        return;
    }
    to.sin_port = htons(static_cast<unsigned short>(fallbackPort));
    kind = "tcp";
    // A non-blocking connect normally reports EINPROGRESS and is left for isDone to poll. An
    // immediate refusal counts as an answer, other errors do not.
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0) Finish(true);
    else if (errno != EINPROGRESS) Finish(errno == ECONNREFUSED);
}

Ping::~Ping() {
    if (socket >= 0) ::close(socket);
}

// Ends the probe and releases the socket. roundTrip stays at -1 unless an answer came.
void Ping::Finish(bool answered) {
    done = true;
    if (answered)
        roundTrip = static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sent).count());
    if (socket >= 0) ::close(socket);
    socket = -1;
}

bool Ping::isDone() {
    if (done) return true;
    if (socket < 0) return false;
    // A pending connect signals its outcome by becoming writable, an echo reply by becoming
    // readable.
    pollfd ready{socket, static_cast<short>(std::strcmp(kind, "tcp") == 0 ? POLLOUT : POLLIN), 0};
    if (::poll(&ready, 1, 0) != 1) return false;
    if (std::strcmp(kind, "tcp") == 0) {
        // Writability alone does not mean success; SO_ERROR holds the connect's real result.
        int error = 0;
        socklen_t size = sizeof error;
        ::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &size);
        // A refusal is an answer too: the host is there.
        Finish(error == 0 || error == ECONNREFUSED);
        return true;
    }
    unsigned char reply[128];
    const ssize_t got = ::recv(socket, reply, sizeof reply, 0);
    if (got <= 0) return false;
    // A raw socket's reply starts with the IP header; the ping socket's with the ICMP one.
    std::size_t at = 0;
    // The low four bits give the IP header's length in 32-bit words: 0x45 means 5 * 4 = 20 bytes.
    if (std::strcmp(kind, "raw") == 0) at = static_cast<std::size_t>(reply[0] & 0x0f) * 4;
    // Needs the full 8-byte ICMP header. Other ICMP messages are skipped and the probe goes on
    // waiting.
    if (static_cast<std::size_t>(got) < at + 8 || reply[at] != ICMP_ECHOREPLY) return false;
    // A raw socket also sees replies meant for other probes, so the id must match. On a ping
    // socket the kernel sets the id and does the matching itself.
    if (std::strcmp(kind, "raw") == 0 && (reply[at + 4] << 8 | reply[at + 5]) != id) return false;
    Finish(true);
    return true;
}

} // namespace engine
