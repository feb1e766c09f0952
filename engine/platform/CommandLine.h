#pragma once
// The application's command line as main() hands it over.
#include <string>
#include <vector>

namespace engine {

// The application's command line. main() hands its arguments over at start-up;
// until then the process's own arguments are read from the system.
class CommandLine {
public:
    static void Set(int argc, const char* const* argv);
    static void Set(std::vector<std::string> args);

    // The arguments, the program path first.
    static std::vector<std::string> Args();
    // The arguments joined by blanks; an argument that is empty or holds white
    // space is written between double quotes so that it reads back as one token.
    static std::string Text();
};

} // namespace engine
