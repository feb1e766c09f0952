// CommandLine: keeping the arguments, reading the process's own, and their joined text.
#include "engine/platform/CommandLine.h"

#include <fstream>
#include <mutex>
#include <optional>

namespace engine {
namespace {

std::mutex argsMutex;
// Empty optional means that Set was never called; a list given with no arguments is still used as
// given.
std::optional<std::vector<std::string>> givenArgs;

// Linux separates the arguments here with null bytes, so spaces and empty arguments survive. If
// the file cannot be opened the list is empty.
std::vector<std::string> ProcessArgs() {
    std::vector<std::string> args;
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::string arg;
    while (std::getline(in, arg, '\0')) args.push_back(arg);
    return args;
}

} // namespace

void CommandLine::Set(int argc, const char* const* argv) {
    std::vector<std::string> args;
    // A null argv gives an empty list, and a null entry becomes an empty string so later positions
    // do not shift.
    for (int i = 0; argv && i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
    Set(std::move(args));
}

void CommandLine::Set(std::vector<std::string> args) {
    std::lock_guard lock(argsMutex);
    givenArgs = std::move(args);
}

std::vector<std::string> CommandLine::Args() {
    {
        std::lock_guard lock(argsMutex);
        if (givenArgs) return *givenArgs;
    }
    return ProcessArgs();
}

std::string CommandLine::Text() {
    std::string text;
    for (const std::string& arg : Args()) {
        if (!text.empty()) text += ' ';
        // Quotes keep empty or spaced arguments visible: app, my file and an empty one give app
        // "my file" "".
        if (arg.empty() || arg.find_first_of(" \t\r\n\v\f") != std::string::npos)
            text += '"' + arg + '"';
        else
            text += arg;
    }
    return text;
}

} // namespace engine
