// Application: the folders from the environment, the bundle platform, version and identifier.
#include "engine/application/Application.h"

#include "engine/EnumNames.h"
#include "engine/platform/CommandLine.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <pwd.h>
#include <sstream>
#include <sys/utsname.h>
#include <unistd.h>

#ifndef VURN_VERSION
// Stands in when the build passes no version of its own; version() returns this text as it is.
#define VURN_VERSION "0.0.0"
#endif
#ifndef VURN_STREAMING_ASSETS_DIR
#define VURN_STREAMING_ASSETS_DIR ""
#endif

namespace engine {
namespace {

// Folds an unset variable and one set to nothing into the same empty string, so callers need just
// one test. The value is copied out, because the pointer from getenv may go stale when the
// environment changes.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

// HOME wins over the user database, so a test or a wrapper script can redirect it. The database
// entry covers processes started without HOME, and the working folder is the last resort, so the
// result is not empty.
std::string HomeFolder() {
    std::string home = Env("HOME");
    if (!home.empty()) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return ".";
}

// Follows the kernel's link to the running program, so the answer depends neither on the working
// folder nor on how the program was started. Without /proc the working folder stands in, and if
// that fails too the path comes back empty instead of throwing.
std::filesystem::path ExecutableFolder() {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::filesystem::current_path(error);
    return exe.parent_path();
}

std::string Trim(std::string text) {
    const char* space = " \t\r\n";
    size_t first = text.find_first_not_of(space);
    // Text of nothing but white space has no first character to keep. Going on with npos would
    // make substr throw.
    if (first == std::string::npos) return {};
    size_t last = text.find_last_not_of(space);
    // Both ends are inclusive, hence the + 1: for " ab\n", first is 1 and last is 2, so 2
    // characters are kept.
    return text.substr(first, last - first + 1);
}

// A file that is absent or unreadable gives the same empty string as a blank first line, so
// callers test for empty and need no error path.
std::string ReadFirstLine(const char* path) {
    std::ifstream in(path);
    std::string line;
    if (in) std::getline(in, line);
    return Trim(line);
}

// Guards the clipboard text below. Both accessors copy the string while they hold it, so no
// reference to the shared text leaves this file.
std::mutex clipboardMutex;
std::string clipboard;
std::atomic<bool> runsInBackground{false};

} // namespace

bool Application::runInBackground() { return runsInBackground.load(); }
void Application::SetRunInBackground(bool value) { runsInBackground.store(value); }

std::string Application::persistentDataPath() {
    std::filesystem::path folder;
    // The override is taken as it stands, without the "vurn" subfolder that the other two choices
    // append.
    if (std::string overridden = Env("VURN_PERSISTENT_DATA"); !overridden.empty()) {
        folder = overridden;
    } else if (std::string dataHome = Env("XDG_DATA_HOME"); !dataHome.empty() && dataHome.front() == '/') {
        // A relative XDG_DATA_HOME is invalid and must be ignored.
        folder = std::filesystem::path(dataHome) / "vurn";
    } else {
        folder = std::filesystem::path(HomeFolder()) / ".local" / "share" / "vurn";
    }
    std::error_code error;
    // The error code overload keeps a failure from throwing. The path is returned either way, so a
    // caller learns of a folder that could not be made when it first writes there.
    std::filesystem::create_directories(folder, error);
    return folder.string();
}

std::string Application::streamingAssetsPath() {
    // An override is returned without checking that the folder exists, so a wrong path shows up
    // when a bundle is opened, not here.
    if (std::string overridden = Env("VURN_STREAMING_ASSETS"); !overridden.empty()) return overridden;
    // An installed game carries its bundles next to the executable; a program run
    // from the build tree reads the folder the build packed them into.
    std::filesystem::path besideExecutable = ExecutableFolder() / "StreamingAssets";
    std::error_code error;
    // The path beside the executable is also the answer when the build named no folder, even if
    // nothing is there: callers then get a definite path to report. An error while looking counts
    // as "not a folder".
    if (std::filesystem::is_directory(besideExecutable, error) || std::string(VURN_STREAMING_ASSETS_DIR).empty())
        return besideExecutable.string();
    return VURN_STREAMING_ASSETS_DIR;
}

std::string Application::BundlePlatformName(RuntimePlatform platform) {
    // These names differ from the EnumNames table (LinuxPlayer is "Linux" here, "LinuxPlayer"
    // there) and must match what the bundles were built under. WindowsEditor has no entry, so it
    // falls through to the empty result.
    static constexpr EnumEntry<RuntimePlatform> names[] = {
        {RuntimePlatform::OSXPlayer, "OSX"},         {RuntimePlatform::WindowsPlayer, "Windows"},
        {RuntimePlatform::IPhonePlayer, "iOS"},      {RuntimePlatform::Android, "Android"},
        {RuntimePlatform::LinuxPlayer, "Linux"},     {RuntimePlatform::Switch, "Switch"},
    };
    for (const auto& entry : names)
        if (entry.value == platform) return std::string(entry.name);
    return {};
}

std::string Application::version() { return VURN_VERSION; }

std::string Application::identifier() { return "vurn"; }

std::string Application::productName() { return "Vurn"; }

std::string Application::deviceModel() {
    std::string vendor = ReadFirstLine("/sys/devices/virtual/dmi/id/sys_vendor");
    std::string product = ReadFirstLine("/sys/devices/virtual/dmi/id/product_name");
    if (product.empty()) return "Linux PC";
    // Some firmware repeats the vendor at the start of the product name. Vendor "Acme" with
    // product "Acme Book 3" gives "Acme Book 3", while product "Book 3" gives "Acme Book 3"
    // through the line below.
    if (vendor.empty() || product.rfind(vendor, 0) == 0) return product;
    return vendor + " " + product;
}

std::string Application::operatingSystem() {
    utsname name{};
    // The fallback leaves a usable name if uname fails; the distribution is still appended to it.
    std::string text = uname(&name) == 0 ? std::string(name.sysname) + " " + name.release : std::string("Linux");
    std::ifstream release("/etc/os-release");
    // When the file is missing the first getline fails, the loop body does not run, and the kernel
    // name and release stand alone.
    for (std::string line; std::getline(release, line);) {
        if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
        // "PRETTY_NAME=" is 12 characters long, so this keeps what follows the equals sign.
        std::string pretty = line.substr(12);
        // The size test keeps a lone quote from being taken for both the opening and the closing
        // one, which would make size() - 2 wrap around.
        if (pretty.size() >= 2 && pretty.front() == '"' && pretty.back() == '"') pretty = pretty.substr(1, pretty.size() - 2);
        if (!pretty.empty()) text += " (" + pretty + ")";
        break;
    }
    return text;
}

// Cuts the encoding and modifier, then tries the regional prefixes before the bare language.
// "pt_BR.UTF-8" becomes "pt_BR", matches no region, is cut to "pt" and gives "Portuguese".
std::string Application::SystemLanguageFromLocale(const std::string& locale) {
    struct Entry {
        const char* code;
        const char* name;
    };
    // Chinese first by region and script, then the language alone.
    static constexpr Entry regional[] = {{"zh_CN", "ChineseSimplified"}, {"zh_SG", "ChineseSimplified"},
                                         {"zh_Hans", "ChineseSimplified"}, {"zh_TW", "ChineseTraditional"},
                                         {"zh_HK", "ChineseTraditional"}, {"zh_MO", "ChineseTraditional"},
                                         {"zh_Hant", "ChineseTraditional"}};
    // Compared as whole codes, so the order of rows does not matter here. Several codes may share
    // one name, as "nb", "nn" and "no" do.
    static constexpr Entry languages[] = {
        {"af", "Afrikaans"}, {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},
        {"ca", "Catalan"},   {"zh", "Chinese"},    {"cs", "Czech"},      {"da", "Danish"},     {"nl", "Dutch"},
        {"en", "English"},   {"et", "Estonian"},   {"fo", "Faroese"},    {"fi", "Finnish"},    {"fr", "French"},
        {"de", "German"},    {"el", "Greek"},      {"he", "Hebrew"},     {"hu", "Hungarian"},  {"is", "Icelandic"},
        {"id", "Indonesian"}, {"it", "Italian"},   {"ja", "Japanese"},   {"ko", "Korean"},     {"lv", "Latvian"},
        {"lt", "Lithuanian"}, {"nb", "Norwegian"}, {"nn", "Norwegian"},  {"no", "Norwegian"},  {"pl", "Polish"},
        {"pt", "Portuguese"}, {"ro", "Romanian"},  {"ru", "Russian"},    {"sh", "SerboCroatian"}, {"sr", "SerboCroatian"},
        {"hr", "SerboCroatian"}, {"sk", "Slovak"}, {"sl", "Slovenian"},  {"es", "Spanish"},    {"sv", "Swedish"},
        {"th", "Thai"},      {"tr", "Turkish"},    {"uk", "Ukrainian"},  {"vi", "Vietnamese"}, {"hi", "Hindi"},
    };
    std::string code = locale.substr(0, locale.find_first_of(".@"));
    // Tags written with hyphens, such as "zh-Hant-HK", then match the same table rows as
    // "zh_Hant_HK".
    std::replace(code.begin(), code.end(), '-', '_');
    // A prefix match lets "zh_Hans_SG" hit "zh_Hans". This loop must run before the language loop,
    // which would reduce any of these to "zh" and answer plain "Chinese".
    for (const Entry& entry : regional)
        if (code.rfind(entry.code, 0) == 0) return entry.name;
    const std::string language = code.substr(0, code.find('_'));
    for (const Entry& entry : languages)
        if (language == entry.code) return entry.name;
    return "Unknown";
}

std::string Application::systemLanguage() {
    // Ordered by the usual locale precedence. The first variable that is not empty decides, even
    // if its language turns out to be "Unknown"; later ones are not consulted.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) continue;
        const std::string locale = value;
        // "C" and "POSIX" name no language: the system default is English.
        if (locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) return "English";
        return SystemLanguageFromLocale(locale);
    }
    return "English";
}

bool Application::RequestAdvertisingIdentifierAsync(const AdvertisingIdentifierAnswer& answer) {
    // The answer runs inside this call, before it returns, so a caller must have its own state
    // ready beforehand. The null error pointer means success with an empty identifier. Calling an
    // empty std::function would throw, hence the test.
    if (answer) answer(std::string(), false, nullptr);
    return true;
}

std::vector<std::string> Application::GetCommandLineArgs() { return CommandLine::Args(); }

std::string Application::systemCopyBuffer() {
    std::lock_guard lock(clipboardMutex);
    return clipboard;
}

void Application::SetSystemCopyBuffer(const std::string& text) {
    std::lock_guard lock(clipboardMutex);
    clipboard = text;
}

} // namespace engine
