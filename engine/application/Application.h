#pragma once
// Facts about the running application: its platform and the folders it reads and writes.
#include <functional>
#include <string>
#include <vector>

#include "engine/EnumNames.h"

namespace engine {

// The platforms bundles and settings are built for. This build runs on Linux only;
// the others exist so that code naming them keeps compiling.
enum class RuntimePlatform {
    OSXPlayer,
    WindowsPlayer,
    IPhonePlayer,
    Android,
    LinuxPlayer,
    Switch,
    // Only the editor's track filter names it.
    WindowsEditor = 7,
};

template <>
struct EnumNames<RuntimePlatform> {
    static constexpr EnumEntry<RuntimePlatform> table[] = {
        {RuntimePlatform::OSXPlayer, "OSXPlayer"}, {RuntimePlatform::WindowsPlayer, "WindowsPlayer"},
        {RuntimePlatform::IPhonePlayer, "IPhonePlayer"}, {RuntimePlatform::Android, "Android"},
        {RuntimePlatform::LinuxPlayer, "LinuxPlayer"}, {RuntimePlatform::Switch, "Switch"},
        {RuntimePlatform::WindowsEditor, "WindowsEditor"}};
};

// Facts about the running application and the folders it reads and writes.
// Folders are read from the environment on every call, so a test can point them
// elsewhere before use.
class Application {
public:
    // Where the game keeps what must survive a restart (preferences, saves, the
    // bundle download cache). $VURN_PERSISTENT_DATA when set, else
    // $XDG_DATA_HOME/vurn, else ~/.local/share/vurn. Created when missing.
    static std::string persistentDataPath();

    // The read-only folder of built-in bundles. $VURN_STREAMING_ASSETS when set,
    // else the folder "StreamingAssets" next to the executable when it exists,
    // else the folder the build packed the bundles into.
    static std::string streamingAssetsPath();

    static RuntimePlatform platform() { return RuntimePlatform::LinuxPlayer; }
    // The name bundles of a platform are built under (the manifest bundle's
    // name); empty for none.
    static std::string BundlePlatformName(RuntimePlatform platform);
    // The bundle platform name of the running platform.
    static std::string platformName() { return BundlePlatformName(platform()); }

    static std::string version();
    static std::string identifier();
    static std::string productName();

    // The machine's model as the firmware reports it; a generic text when unknown.
    static std::string deviceModel();

    // The operating system's name and version, "Linux 6.1.0-18-amd64 (Debian GNU/Linux 12 (bookworm))".
    static std::string operatingSystem();
    // The name of the system language from the locale settings (LC_ALL, LC_MESSAGES, LANG), as the
    // language table names it ("English", "ChineseSimplified", "German"); "Unknown" when it is none of them.
    static std::string systemLanguage();
    // The name for a locale text such as "pt_BR.UTF-8".
    static std::string SystemLanguageFromLocale(const std::string& locale);
    // This platform has no advertising identifier: the answer comes at once, tracking off.
    using AdvertisingIdentifierAnswer = std::function<void(const std::string& adId, bool trackingEnabled,
                                                           const std::string* errorMessage)>;
    static bool RequestAdvertisingIdentifierAsync(const AdvertisingIdentifierAnswer& answer);

    // The program's arguments, the program path first.
    static std::vector<std::string> GetCommandLineArgs();

    // Whether the application keeps running while it is in the background (off by default).
    static bool runInBackground();
    static void SetRunInBackground(bool value);

    // The text clipboard. Without a window system it lives in this process only.
    static std::string systemCopyBuffer();
    static void SetSystemCopyBuffer(const std::string& text);
};

} // namespace engine
