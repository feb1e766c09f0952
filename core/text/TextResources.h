#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vurn {

// Built-in text resources, found by name. Until the content system installs
// its own loader at start-up, resources are read from "<name>.txt" in the
// "resources" folder of the streaming assets ($VURN_STREAMING_ASSETS) or, failing
// that, from the repository's assets/resources folder.
class TextResources {
public:
    // nullopt when there is no resource of that name.
    using Loader = std::function<std::optional<std::string>(std::string_view name)>;

    // An empty loader brings back the folder loader.
    static void SetLoader(Loader loader);
    static std::optional<std::string> Load(std::string_view name);

    static std::optional<std::string> LoadFromResourcesFolder(std::string_view name);
};

} // namespace vurn
