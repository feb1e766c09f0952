// VurnBuildInfo: reading the build resource and the parts of its version.
#include "framework/game/VurnBuildInfo.h"

#include <charconv>
#include <string>
#include <vector>

#include "engine/ProcessInstance.h"
#include "engine/application/Application.h"
// The build information is read from a resource file: its field readers are made here.
#include "engine/content/JsonTraits.h"
#include "engine/content/Resources.h"

namespace vurn {
namespace {

// Loads the build resource into a process-wide instance and turns its texts into numbers. Number
// parsing is strict and reports failure as a Result. VersionPart splits a version and parses its
// parts with it, and CachedPart keeps a successful answer in the instance's own field, so the
// version text is parsed until it first succeeds. The public getters turn a failure into 0.
engine::Result<int> ParseInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that is no digit, so "12a" yields 12 with ptr short
    // of the end; a number too large for int sets ec.
    if (text.empty() || ec != std::errc() || ptr != end)
        return engine::Result<int>::Failure(engine::ErrorCode::BadData, "not a number: " + std::string(text));
    return engine::Result<int>::Success(value);
}

} // namespace

VurnBuildInfo* VurnBuildInfo::Instance() {
    if (VurnBuildInfo* loaded = engine::ProcessInstance<VurnBuildInfo>::Get()) return loaded;
    VurnBuildInfo* found = engine::Resources::Load<VurnBuildInfo>("VurnBuildInfo");
    engine::ProcessInstance<VurnBuildInfo>::Install(found);
    return found;
}

int VurnBuildInfo::buildNumberInt() const {
    auto parsed = ParseInt(buildNumber);
    return parsed ? parsed.value : 0;
}

engine::Result<int> VurnBuildInfo::VersionPart(std::string_view version, int index) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t dot = version.find('.', start);
        // "1..3" gives "1", "" and "3"; the empty part is then refused by ParseInt.
        parts.push_back(version.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (parts.size() < 3 || index < 0 || index > 2)
        return engine::Result<int>::Failure(engine::ErrorCode::BadData, "not a three-part version: " + std::string(version));
    int wanted = 0;
    for (int i = 0; i < 3; ++i) {
        // The first three parts are parsed whichever one is wanted, so "1.2.x" fails for index 0
        // as well.
        auto parsed = ParseInt(parts[static_cast<std::size_t>(i)]);
        if (!parsed) return parsed;
        if (i == index) wanted = parsed.value;
    }
    return engine::Result<int>::Success(wanted);
}

int VurnBuildInfo::CachedPart(int& cache, std::string_view applicationVersion, int index) {
    // -1 marks a part not read yet. Once set, the text is no longer looked at: after "1.4.2" the
    // minor number stays 4 whatever version is passed later.
    if (cache >= 0) return cache;
    auto part = VersionPart(applicationVersion, index);
    if (!part) return 0;
    cache = part.value;
    return cache;
}

int VurnBuildInfo::minorVersionNumber(std::string_view applicationVersion) {
    return CachedPart(_minorVersionNumber, applicationVersion, 1);
}
int VurnBuildInfo::revisionVersionNumber(std::string_view applicationVersion) {
    return CachedPart(_revisionVersionNumber, applicationVersion, 2);
}
int VurnBuildInfo::minorVersionNumber() { return minorVersionNumber(engine::Application::version()); }
int VurnBuildInfo::revisionVersionNumber() { return revisionVersionNumber(engine::Application::version()); }

} // namespace vurn
