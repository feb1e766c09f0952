#pragma once
// Assets: engine objects loaded from data (settings assets, text resources,
// object templates, charts). An asset is owned by whoever made or loaded it
// (a bundle, the resources cache, a test) through a unique_ptr; everybody else
// holds Handle<T>s, which read as missing once the asset is destroyed.

#include <memory>
#include <string>
#include <string_view>

#include "engine/Object.h"
#include "engine/Status.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"

namespace engine {

class Asset : public Object {
public:
    Asset();
    explicit Asset(std::string name);
    ~Asset() override;

    // The asset's stable identifier (empty when it has none); unlike the
    // instance id it is the same in every run.
    const std::string& GetIdentifier() const { return identifier; }
    void SetIdentifier(std::string value) { identifier = std::move(value); }

    // The name the built-in resources loaded it under (empty for any other
    // asset): references to it are written by that name.
    const std::string& GetResourceName() const { return resourceName; }
    void SetResourceName(std::string value) { resourceName = std::move(value); }

    // The registered type of this asset's dynamic type (null when unregistered).
    const TypeInfo* GetAssetType() const { return TypeRegistry::OfObject(*this); }

    // Assets list no fields of their own: name and identifier travel in the
    // asset file's envelope, not in its data.
    static void DescribeFields(FieldList<Asset>&) {}

private:
    std::string identifier;
    std::string resourceName;
};

namespace detail {
inline const RegisterType<Object> objectRegistration{"engine::Object"};
inline const RegisterType<Asset, Object> assetRegistration{"engine::Asset"};
} // namespace detail

// True when the handle's asset is alive.
template <class T>
bool IsAlive(const Handle<T>& handle) {
    return !handle.IsMissing();
}

// The live asset with this instance id, or null.
Asset* FindAssetByInstanceID(int instanceId);

// A new settings asset of T (a registered or plain asset type), owned by the caller.
template <class T>
    requires std::is_base_of_v<Asset, T>
std::unique_ptr<T> CreateAsset() {
    return std::make_unique<T>();
}

// A new asset of the registered type named `typeName` (full or simple name);
// refused when the name is unknown, not an asset type or abstract.
Result<std::unique_ptr<Asset>> CreateAsset(std::string_view typeName);

// A text resource: the contents of a text file, as is.
class TextAsset : public Asset {
public:
    TextAsset() = default;
    TextAsset(std::string name, std::string text) : Asset(std::move(name)), text(std::move(text)) {}

    // The file's contents (read-only by convention, like the engine's text assets).
    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }

    static void DescribeFields(FieldList<TextAsset>& f) {
        f.Base<Asset>();
        f.Add("text", &TextAsset::text);
    }

private:
    std::string text;
};

namespace detail {
inline const RegisterType<TextAsset, Asset> textAssetRegistration{"engine::TextAsset"};
}

} // namespace engine
