#pragma once
// Deeply nested JSON values for the readers' refusal tests: each reader puts
// the value as the first member of a text it otherwise reads, so a sibling
// member follows it.

#include <string>
#include <vector>

namespace engine::testing {

struct DeepJsonCase {
    std::string label;
    std::string value;  // a JSON value
    bool accepted;      // false: the whole text is refused for its depth
};

// `enclosingLevels`: how many arrays and objects hold the value in the reader's
// text (1 for a member of the top object), so the cases at the bound are exact.
std::vector<DeepJsonCase> DeepJsonCases(int enclosingLevels);

// The part of the refusal's message that names the bound.
std::string DeepJsonRefusal();

} // namespace engine::testing
