#include "engine/content/JsonLargeText.h"

#include <simdjson.h>

#include <nlohmann/json.hpp>

namespace engine::detail {

namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

// The general parser's tree: objects keep their first key's place and the
// last value of a repeated key; non-negative integers are unsigned.
Json Convert(element value) {
    switch (value.type()) {
    case element_type::ARRAY: {
        const simdjson::dom::array array = value.get_array().value_unsafe();
        Json out = Json::array();
        auto& items = out.get_ref<Json::array_t&>();
        items.reserve(array.size());
        for (element item : array) items.push_back(Convert(item));
        return out;
    }
    case element_type::OBJECT: {
        const simdjson::dom::object object = value.get_object().value_unsafe();
        Json out = Json::object();
        out.get_ref<Json::object_t&>().reserve(object.size());
        for (simdjson::dom::key_value_pair field : object) out[std::string(field.key)] = Convert(field.value);
        return out;
    }
    case element_type::INT64: {
        const std::int64_t number = value.get_int64().value_unsafe();
        return number >= 0 ? Json(static_cast<std::uint64_t>(number)) : Json(number);
    }
    case element_type::UINT64: return Json(value.get_uint64().value_unsafe());
    case element_type::DOUBLE: return Json(value.get_double().value_unsafe());
    case element_type::STRING: return Json(std::string(value.get_string().value_unsafe()));
    case element_type::BOOL: return Json(value.get_bool().value_unsafe());
    case element_type::NULL_VALUE: return Json(nullptr);
    }
    return Json();
}

} // namespace

bool ParseLargeJsonText(std::string_view text, Json& out) {
    simdjson::dom::parser parser;
    element root;
    if (parser.parse(text.data(), text.size()).get(root) != simdjson::SUCCESS) return false;
    out = Convert(root);
    return true;
}

} // namespace engine::detail
