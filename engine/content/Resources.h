#pragma once
// Built-in resources, found by name. They live in the folder "resources" of the
// streaming-assets folder (the build copies assets/resources there):
//   - a text resource is any file "<name>.txt", "<name>.json", "<name>.bytes" or
//     "<name>.csv", loaded as a TextAsset with the file's contents;
//   - any other asset is an asset file "<name>.asset" (see AssetCodec.h).
// Names may name subfolders with "/" ("texts/banned"); names that climb out
// of the folder ("..", absolute paths) find nothing.
//
// Loaded resources are cached and owned here until UnloadAll; callers hold
// Handle<T>s to them.

#include <string>
#include <string_view>

#include "engine/content/Asset.h"

namespace engine {

class Resources {
public:
    // The resource `name` as a T; null (with a warning logged) when there is no
    // such resource or it is not a T.
    template <class T>
        requires std::is_base_of_v<Asset, T>
    static T* Load(std::string_view name) {
        const TypeInfo* type = TypeRegistry::Of<T>();
        if (!type) return nullptr;
        return dynamic_cast<T*>(Load(name, *type));
    }
    static Asset* Load(std::string_view name, const TypeInfo& type);

    // The folder searched: the streaming-assets folder + "/resources".
    static std::string RootFolder();

    // Destroys every cached resource (handles to them read as missing).
    static void UnloadAll();
};

} // namespace engine
