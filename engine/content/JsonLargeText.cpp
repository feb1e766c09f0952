#include "engine/content/JsonLargeText.h"

#include <algorithm>

#include <simdjson.h>

#include <nlohmann/json.hpp>

namespace engine::detail {

namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

// The general parser's tree: objects keep their first key's place and the
// last value of a repeated key; non-negative integers are unsigned. Values are
// built in their place in the tree, never as temporaries moved in.
void Convert(element value, Json& out) {
    switch (value.type()) {
    case element_type::ARRAY: {
        const simdjson::dom::array array = value.get_array().value_unsafe();
        out = Json::array();
        auto& items = out.get_ref<Json::array_t&>();
        items.reserve(array.size());
        for (element item : array) Convert(item, items.emplace_back());
        return;
    }
    case element_type::OBJECT: {
        const simdjson::dom::object object = value.get_object().value_unsafe();
        out = Json::object();
        auto& fields = out.get_ref<Json::object_t&>();
        fields.reserve(object.size());
        for (simdjson::dom::key_value_pair field : object) {
            const auto same = [&](const auto& member) { return member.first == field.key; };
            const auto found = std::find_if(fields.begin(), fields.end(), same);
            Convert(field.value, found != fields.end() ? found->second
                                                       : fields.emplace_back(std::string(field.key), nullptr).second);
        }
        return;
    }
    case element_type::INT64: {
        const std::int64_t number = value.get_int64().value_unsafe();
        if (number >= 0) out = static_cast<std::uint64_t>(number);
        else out = number;
        return;
    }
    case element_type::UINT64: out = value.get_uint64().value_unsafe(); return;
    case element_type::DOUBLE: out = value.get_double().value_unsafe(); return;
    case element_type::STRING: out = std::string(value.get_string().value_unsafe()); return;
    case element_type::BOOL: out = value.get_bool().value_unsafe(); return;
    case element_type::NULL_VALUE: out = nullptr; return;
    }
}

// Levels below this are left to the tree's own teardown, so the recursion stays shallow.
constexpr int FlatContainerDepth = 8;

void EmptyFlatContainers(Json& value, int depth) {
    if (!value.is_structured() || depth >= FlatContainerDepth) return;
    bool flat = true;
    for (Json& member : value) {
        if (!member.is_structured()) continue;
        flat = false;
        EmptyFlatContainers(member, depth + 1);
    }
    if (flat) value.clear();
}

} // namespace

void EmptyFlatContainers(Json& tree) { EmptyFlatContainers(tree, 0); }

bool ParseLargeJsonText(std::string_view text, Json& out) {
    simdjson::dom::parser parser;
    element root;
    if (parser.parse(text.data(), text.size()).get(root) != simdjson::SUCCESS) return false;
    Convert(root, out);
    return true;
}

} // namespace engine::detail
