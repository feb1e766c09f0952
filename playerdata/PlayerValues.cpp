// The defaults of per-user ints and strings.
#include "playerdata/PlayerValues.h"

namespace vurn {

// Holds two process-wide tables, one of ints and one of strings, from a value's key to its
// default; AddDefaults fills them and DefaultFor reads them. Each table is built on the first call
// that needs it, so defaults can be added during static initialisation in any order.
std::map<std::string, int>& IntValueDefaults::ValueDefaults() {
    static std::map<std::string, int> table;
    return table;
}

void IntValueDefaults::AddDefaults(const std::map<std::string, int>& defaults) {
    auto& table = ValueDefaults();
    for (const auto& [key, value] : defaults) table[key] = value;
}

int IntValueDefaults::DefaultFor(const std::string& key) {
    const auto& table = ValueDefaults();
    // Looked up with find, since operator[] would insert a 0 for an unknown key.
    auto found = table.find(key);
    return found == table.end() ? 0 : found->second;
}

std::map<std::string, std::string>& PlayerStringValueDefaults::ValueDefaults() {
    static std::map<std::string, std::string> table;
    return table;
}

void PlayerStringValueDefaults::AddDefaults(const std::map<std::string, std::string>& defaults) {
    auto& table = ValueDefaults();
    for (const auto& [key, value] : defaults) table[key] = value;
}

std::string PlayerStringValueDefaults::DefaultFor(const std::string& key) {
    // An empty key gives an empty string, even if an entry was added under it.
    if (key.empty()) return {};
    const auto& table = ValueDefaults();
    auto found = table.find(key);
    return found == table.end() ? std::string() : found->second;
}

} // namespace vurn
