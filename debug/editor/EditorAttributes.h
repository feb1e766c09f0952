#pragma once
// Field annotations for the authoring tools' inspector: enumeration names and
// spreadsheet column names. Nothing reads them during play.
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/EnumNames.h"
#include "engine/content/Fields.h"

namespace vurn {

namespace detail {
template <class E>
std::vector<std::string> EnumMemberNames() {
    std::vector<std::string> names;
    for (const auto& entry : engine::EnumTable<E>()) names.emplace_back(entry.name);
    return names;
}
} // namespace detail

// An array indexed by an enumeration: its member names, when the members are
// exactly 0, 1, 2 … in order.
class EnumAsIndexArrayAttribute : public engine::PropertyAttribute {
public:
    // Names stay unset for a type that is not an enumeration with a name table;
    // empty when a member's value differs from its position.
    template <class T>
    explicit EnumAsIndexArrayAttribute(std::type_identity<T>) {
        if constexpr (engine::NamedEnum<T>) {
            names.emplace();
            long long position = 0;
            for (const auto& entry : engine::EnumTable<T>())
                if (static_cast<long long>(entry.value) != position++) return;
            names = detail::EnumMemberNames<T>();
        }
    }
    std::optional<std::vector<std::string>> names;
};

// A text chosen among an enumeration's member names.
class EnumStringAttribute : public engine::PropertyAttribute {
public:
    template <class T>
    explicit EnumStringAttribute(std::type_identity<T>) {
        if constexpr (engine::NamedEnum<T>) {
            enumType = std::type_index(typeid(T));
            names = detail::EnumMemberNames<T>();
        }
    }
    // The first name of the smallest edit distance to the input; empty without names.
    std::string GetClosestMatch(std::string_view input) const;

    std::optional<std::type_index> enumType;
    std::vector<std::string> names;
};

class CSVColumnNameAttribute : public engine::PropertyAttribute {
public:
    explicit CSVColumnNameAttribute(std::string name) : columnName(std::move(name)) {}
    std::string columnName;
};

class CSVColumnNamesAttribute : public engine::PropertyAttribute {
public:
    explicit CSVColumnNamesAttribute(std::vector<std::string> names) : columnNames(std::move(names)) {}
    std::vector<std::string> columnNames;
};

} // namespace vurn
