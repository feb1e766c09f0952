#pragma once
// Tells whether a text contains a word of the banned-word list.
#include <string>
#include <string_view>
#include <vector>

namespace vurn {

// Tells whether a text contains any word of the list in the text resource
// "banned-google-english" (words separated by ", " or ","). Plain substring
// search, case-sensitive, without regard to word boundaries. Main thread only.
class BadWords {
public:
    static bool ContainsBadWord(std::string_view s);

    // Forgets the loaded list, so the next test reads the resource again (after
    // the resource loader has been rewired).
    static void Unload();

private:
    static bool TryLoad();
    static bool loaded;
    static std::vector<std::string> badWords;
};

} // namespace vurn
