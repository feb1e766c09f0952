// OpenURL: the scheme check and xdg-open started by posix_spawnp, reaped by a detached waiter.
#include "engine/application/OpenURL.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <mutex>
#include <thread>

// POSIX leaves this declaration to the program. Passing it on gives the handler our environment,
// which it needs to find the desktop session.
extern char** environ;

namespace engine {
namespace {

// Guards g_urlLauncher, which may be replaced while another thread opens a link.
std::mutex g_urlLauncherMutex;
ProgramLauncher g_urlLauncher;

bool StartsWithNoCase(const std::string& text, const char* prefix) {
    const std::size_t n = std::strlen(prefix);
    if (text.size() < n) return false;
    for (std::size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

Status SpawnDetached(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return Status::Failure(ErrorCode::InvalidArgument, "no program to start");
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    // The pointers borrow the strings in arguments, which must stay unchanged until the spawn
    // returns. The const_cast serves the C signature; posix_spawnp does not write through them.
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    // posix_spawnp returns its error number instead of setting errno, so rc goes to strerror.
    // Success means that the program was started, not that the link was shown.
    if (rc != 0) return Status::Failure(ErrorCode::Failed, "cannot start " + arguments[0] + ": " + std::strerror(rc));
    // The handler may run for as long as the browser does: wait for it off the main thread.
    std::thread([pid] {
        int status = 0;
        // Collecting the exit status keeps the child from staying behind as a zombie. A signal may
        // interrupt the wait, which is then repeated.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return {};
}

} // namespace

bool IsOpenableURL(const std::string& url) {
    if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://") && !StartsWithNoCase(url, "mailto:"))
        return false;
    // Refuses line breaks, tabs and other control characters anywhere in the link, not just after
    // the scheme.
    return std::none_of(url.begin(), url.end(),
                        [](char c) { return std::iscntrl(static_cast<unsigned char>(c)) != 0; });
}

Status OpenURL(const std::string& url) {
    if (!IsOpenableURL(url)) return Status::Failure(ErrorCode::InvalidArgument, "not a web or mail link: " + url);
    ProgramLauncher launcher;
    {
        // The launcher is copied under the lock and called after it is released, so a launcher may
        // itself call SetURLLauncher without deadlocking.
        std::lock_guard lock(g_urlLauncherMutex);
        launcher = g_urlLauncher;
    }
    const std::vector<std::string> arguments = {"xdg-open", url};
    return launcher ? launcher(arguments) : SpawnDetached(arguments);
}

void SetURLLauncher(ProgramLauncher launcher) {
    std::lock_guard lock(g_urlLauncherMutex);
    g_urlLauncher = std::move(launcher);
}

} // namespace engine
