#pragma once
// The build's version and number, read from a built-in resource.
#include <string>
#include <string_view>

#include "engine/Status.h"
#include "framework/game/GameSettings.h"

namespace vurn {

// The build's version and number, a built-in resource written by the build.
class VurnBuildInfo : public GameSettings {
public:
    std::string bundleVersion;
    std::string buildNumber;
    std::string gitBranch;
    std::string gitCommit;

    // The resource "VurnBuildInfo"; null (looked for again next time) when it is missing.
    static VurnBuildInfo* Instance();

    // buildNumber as a decimal integer; 0 when it is not one.
    int buildNumberInt() const;
    // Parts 1 and 2 of the application version "major.minor.revision"; 0,
    // uncached, unless all three parts are numbers.
    int minorVersionNumber();
    int revisionVersionNumber();
    int minorVersionNumber(std::string_view applicationVersion);
    int revisionVersionNumber(std::string_view applicationVersion);

    // Part `index` of a three-part version text.
    static engine::Result<int> VersionPart(std::string_view version, int index);

    static void DescribeFields(engine::FieldList<VurnBuildInfo>& f) {
        f.Base<GameSettings>();
        f.Add("bundleVersion", &VurnBuildInfo::bundleVersion);
        f.Add("buildNumber", &VurnBuildInfo::buildNumber);
        f.Add("gitBranch", &VurnBuildInfo::gitBranch);
        f.Add("gitCommit", &VurnBuildInfo::gitCommit);
    }

private:
    int CachedPart(int& cache, std::string_view applicationVersion, int index);

    int _minorVersionNumber = -1;
    int _revisionVersionNumber = -1;
};

// Names the build tooling uses.
class VurnBuildSettingsResources : public GameSettings {
public:
    static constexpr const char* defaultBuildSettings = "Tour Build Settings";
    static constexpr const char* activeProjectSettingsFilename = "VurnBuildSettingsResources";
    static void DescribeFields(engine::FieldList<VurnBuildSettingsResources>& f) { f.Base<GameSettings>(); }
};

namespace detail {
inline const engine::RegisterType<VurnBuildInfo, GameSettings> vurnBuildInfoRegistration{"vurn::VurnBuildInfo"};
inline const engine::RegisterType<VurnBuildSettingsResources, GameSettings> vurnBuildSettingsResourcesRegistration{
    "vurn::VurnBuildSettingsResources"};
} // namespace detail

} // namespace vurn
