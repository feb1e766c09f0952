#pragma once
// Markers on listed fields telling the property inspector how to draw them.
// Attach them where the field is listed:
//     f.Add("gitBranch", &VurnBuildInfo::gitBranch).With<vurn::ReadOnlyAttribute>();
// Nothing reads them during play.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/reflection/ReflectionRegistry.h"
#include "engine/content/Fields.h"

namespace vurn {

// Shown but not editable.
class ReadOnlyAttribute : public engine::PropertyAttribute {};
// The fields from this mark to the matching end mark are shown but not editable.
class BeginReadOnlyGroupAttribute : public engine::PropertyAttribute {};
class EndReadOnlyGroupAttribute : public engine::PropertyAttribute {};
// The field (a text) names a member, chosen from a list of member names.
class MemberNamesListAttribute : public engine::PropertyAttribute {};

// The field (a text) is chosen from List.
class StringInList : public engine::PropertyAttribute {
public:
    explicit StringInList(std::vector<std::string> list) : List(std::move(list)) {}
    // List is what the public static method `methodName` of `type` returns when
    // called without arguments; it stays missing when there is no such method
    // or it does not return texts.
    StringInList(const ReflectedType* type, std::string_view methodName);

    std::optional<std::vector<std::string>> List;
};

// A StringInList over the player data's data-source keys (DataSourceKeys::GetKeys,
// found by name among the game's reachable types).
class DataSourceKeysAttribute : public StringInList {
public:
    DataSourceKeysAttribute();
};

} // namespace vurn
