// EngineBaseProvider: the engine's answers for time, links, user id, callbacks and the save folder.
#include "playerdata/save/EngineBaseProvider.h"

#include <chrono>

#include "engine/Log.h"
#include "engine/application/Application.h"
#include "engine/application/OpenURL.h"
#include "engine/platform/FileSystem.h"

namespace vurn {
namespace {

// Joins two callbacks so that both run in order, with the result of the second returned.
// Registering A, B and C in turn runs A, B, C. The arguments are passed on without being moved, so
// the second callback sees them intact, and an empty callback leaves the other unchanged.
template <class F>
F Chain(F first, F second) {
    if (!first) return second;
    if (!second) return first;
    return [first, second](auto&&... args) {
        first(args...);
        return second(args...);
    };
}

} // namespace

std::uint32_t EngineBaseProvider::CurrentUnixTime() {
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    // 32 unsigned bits last until early 2106, when the count wraps to 0.
    return static_cast<std::uint32_t>(seconds.count());
}

// The second argument is ignored, and a failure is only logged, so the caller does not learn of
// it.
void EngineBaseProvider::OpenURL(const std::string& url, bool) {
    if (engine::Status opened = engine::OpenURL(url); !opened)
        engine::Log::Warning("Cannot open the link: " + opened.message);
}

std::string EngineBaseProvider::GetUserUID() {
    auto id = engine::FileSystem::ReadAllText("/etc/machine-id");
    if (!id) return {};
    // The file normally ends in a line break, which must not become part of the id.
    std::string text = id.value;
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    return text;
}

void EngineBaseProvider::RegisterProviderStoleGameFocusCallback(ProviderTookGameFocus callback) {
    // Adds to the callbacks registered earlier instead of replacing them.
    stoleFocusCallback = Chain(std::move(stoleFocusCallback), std::move(callback));
}

void EngineBaseProvider::RegisterRichPresenceJoinCallback(RichPresenceJoinCallback callback) {
    richPresenceCallback = Chain(std::move(richPresenceCallback), std::move(callback));
}

void EngineBaseProvider::RegisterForNewCommandArguments(NewArgumentsReceivedCallback callback) {
    newArgumentsCallback = Chain(std::move(newArgumentsCallback), std::move(callback));
}

std::string EngineBaseProvider::GetSaveDataPath() { return engine::Application::persistentDataPath(); }

} // namespace vurn
