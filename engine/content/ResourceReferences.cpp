// References to built-in resources by name, the same in every asset and template.
#include <string>

#include "engine/content/JsonTraits.h"
#include "engine/content/Resources.h"

namespace engine {

// Converts between an asset and the resource name it is written under. Reading goes through
// Resources::TryLoad, so references share its cache and its check for self-reference. Each failure
// is reported through the context and leaves the output null.
const std::string* detail::ResourceNameOf(const Object* object) {
    const auto* asset = dynamic_cast<const Asset*>(object);
    // An asset without a resource name gives null, the same answer as an object that is no asset.
    if (!asset || asset->GetResourceName().empty()) return nullptr;
    return &asset->GetResourceName();
}

bool detail::ResolveResourceReference(const Json& in, std::type_index type, Object*& out, JsonReadContext& context) {
    out = nullptr;
    const Json& name = in["resource"];
    if (!name.is_string() || name.get_ref<const std::string&>().empty())
        return context.Fail("expected a resource name, found " + std::string(JsonKindName(name)));
    const std::string& text = name.get_ref<const std::string&>();
    const TypeInfo* wanted = TypeRegistry::Find(type);
    if (!wanted) return context.Fail("resource '" + text + "': the reference's type is not registered");
    Result<Asset*> loaded = Resources::TryLoad(text, *wanted);
    if (!loaded) {
        // The message adds the wanted type, since the name may exist as another type.
        if (loaded.status.error == ErrorCode::NotFound)
            return context.Fail("no resource '" + text + "' of type '" + wanted->FullName() + "'");
        return context.Fail(loaded.status.message);
    }
    out = loaded.value;
    return true;
}

} // namespace engine
