// BadWords: loading the banned-word list and searching a text for its words.
#include "core/text/BadWords.h"

#include "core/text/TextResources.h"

namespace vurn {

bool BadWords::loaded = false;
std::vector<std::string> BadWords::badWords;

bool BadWords::TryLoad() {
    auto text = TextResources::Load("banned-google-english");
    if (!text) return false;
    badWords.clear();
    std::string_view rest = *text;
    while (true) {
        const std::size_t comma = rest.find(',');
        std::string_view word = rest.substr(0, comma);
        // The ", " form: one blank after a comma belongs to the separator.
        if (!word.empty() && word.front() == ' ' && word.data() != text->data()) word.remove_prefix(1);
        // An empty entry would occur in every text and make every text bad.
        if (!word.empty()) badWords.emplace_back(word);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    loaded = true;
    return true;
}

bool BadWords::ContainsBadWord(std::string_view s) {
    if (!loaded && !TryLoad()) return false;
    for (const std::string& word : badWords)
        if (s.find(word) != std::string_view::npos) return true;
    return false;
}

void BadWords::Unload() {
    loaded = false;
    badWords.clear();
}

} // namespace vurn
