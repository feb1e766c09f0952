// Deeply nested JSON arrays and objects, and the cases the refusal tests read.
#include "engine/testing/DeepJson.h"

#include "engine/content/Json.h"

namespace engine::testing {

namespace {

std::string Arrays(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

std::string Objects(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += R"({"a":)";
    text += "0";
    text.append(depth, '}');
    return text;
}

} // namespace

std::vector<DeepJsonCase> DeepJsonCases(int enclosingLevels) {
    const int room = MaxJsonDepth - enclosingLevels;
    return {
        {"100,000 arrays", Arrays(100000), false},
        {"100,000 objects", Objects(100000), false},
        {"one level past the bound", Arrays(room + 1), false},
        {"at the bound", Arrays(room), true},
        {"at the bound, objects", Objects(room), true},
        // Brackets in strings, an escaped quote among them, are not nesting.
        {"100,000 brackets in a string", R"(["\")" + std::string(100000, '[') + std::string(100000, '{') + R"("])",
         true},
        // Closing brackets in a string do not make room for deeper nesting.
        {"closers in a string, then too deep", R"([")" + std::string(100000, ']') + R"(",)" + Arrays(room) + "]",
         false},
    };
}

std::string DeepJsonRefusal() { return "JSON nested deeper than " + std::to_string(MaxJsonDepth) + " levels"; }

} // namespace engine::testing
