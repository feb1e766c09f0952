#pragma once
// Built-in resources, found by name. They live in the folder "resources" of the
// streaming-assets folder (the build copies assets/resources there):
//   - a text resource is any file "<name>.txt", "<name>.json", "<name>.bytes" or
//     "<name>.csv", loaded as a TextAsset with the file's contents;
//   - a texture is an image "<name>.png", "<name>.jpg" or "<name>.jpeg",
//     decoded into a Texture2D, with an optional sidecar "<name>.png.json"
//     (the image file's name + ".json") of import settings:
//     {"filterMode": 0 Point | 1 Bilinear | 2 Trilinear, "wrapMode": 0 Repeat | 1 Clamp};
//   - any other asset is an asset file "<name>.asset" (see AssetCodec.h).
// Any asset may refer to a resource as {"resource": "<name>"} (JsonTraits.h);
// a loaded resource knows its name, so it is written back the same way.
// Names may name subfolders with "/" ("texts/banned"); names that climb out
// of the folder ("..", absolute paths) find nothing.
//
// Loaded resources are cached and owned here until UnloadAll; callers hold
// Handle<T>s to them. A resource loaded as one type is found again when asked
// for as any of its bases. Loads may nest (a resource referring to another)
// and run on any thread.

#include <string>
#include <string_view>
#include <vector>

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
    // Every asset file under the folder `path` ("" for all) whose type is a T,
    // loaded, in the order of their names (so the same in every run). Files
    // that do not read are skipped with a warning.
    template <class T>
        requires std::is_base_of_v<Asset, T>
    static std::vector<T*> LoadAll(std::string_view path) {
        std::vector<T*> found;
        const TypeInfo* type = TypeRegistry::Of<T>();
        if (!type) return found;
        for (Asset* asset : LoadAll(path, *type))
            if (T* typed = dynamic_cast<T*>(asset)) found.push_back(typed);
        return found;
    }
    static std::vector<Asset*> LoadAll(std::string_view path, const TypeInfo& type);
    // The same without the log: the failure says why (refused name, no such
    // resource, not readable as that type, a resource that refers to itself).
    static Result<Asset*> TryLoad(std::string_view name, const TypeInfo& type);

    // The folder searched: the streaming-assets folder + "/resources".
    static std::string RootFolder();

    // Destroys every cached resource (handles to them read as missing).
    static void UnloadAll();
};

} // namespace engine
