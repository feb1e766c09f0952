#pragma once
// Built-in text resources found by name, with a loader tests may replace.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vurn {

// Built-in text resources, found by name through the engine's resources
// (assets/resources, copied into the streaming assets). Tests may install a
// loader of their own.
class TextResources {
public:
    // nullopt when there is no resource of that name.
    using Loader = std::function<std::optional<std::string>(std::string_view name)>;

    // An empty loader brings back the engine resources.
    static void SetLoader(Loader loader);
    static std::optional<std::string> Load(std::string_view name);

    static std::optional<std::string> LoadFromResourcesFolder(std::string_view name);
};

} // namespace vurn
