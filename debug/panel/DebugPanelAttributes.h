#pragma once
// Markers on an option container's reflected members telling the debug
// options panel how to show them: category, shown name, range and step, and
// the names of an enumeration's values.

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/EnumNames.h"
#include "engine/content/Fields.h"

namespace vurn {

class OptionCategoryAttribute : public engine::PropertyAttribute {
public:
    explicit OptionCategoryAttribute(std::string name) : category(std::move(name)) {}
    std::string category;
};

class OptionDisplayNameAttribute : public engine::PropertyAttribute {
public:
    explicit OptionDisplayNameAttribute(std::string name) : displayName(std::move(name)) {}
    std::string displayName;
};

// A float edited within [min, max], moving in steps of `step` (0: freely).
class OptionRangeAttribute : public engine::PropertyAttribute {
public:
    OptionRangeAttribute(float minValue, float maxValue, float stepSize) : min(minValue), max(maxValue), step(stepSize) {}
    float min;
    float max;
    float step;
};

// An enumeration option: its values' names, and the value at or the index of a name.
class OptionEnumAttribute : public engine::PropertyAttribute {
public:
    std::vector<std::string> names;
    std::function<std::any(int index)> valueAt;
    std::function<int(const std::any& value)> indexOf;

    template <engine::NamedEnum E>
    static OptionEnumAttribute Of() {
        OptionEnumAttribute a;
        for (const auto& entry : engine::EnumTable<E>()) a.names.emplace_back(entry.name);
        a.valueAt = [](int index) { return std::any(engine::EnumTable<E>()[static_cast<std::size_t>(index)].value); };
        a.indexOf = [](const std::any& value) {
            const E* typed = std::any_cast<E>(&value);
            const auto table = engine::EnumTable<E>();
            for (std::size_t i = 0; typed && i < table.size(); ++i)
                if (table[i].value == *typed) return static_cast<int>(i);
            return -1;
        };
        return a;
    }
};

} // namespace vurn
