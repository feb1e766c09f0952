// Inspector attributes: string lists from a named method and data source keys.
#include "core/reflection/InspectorAttributes.h"

#include "core/reflection/InternalAccess.h"

namespace vurn {

// Fills a string list by calling a static method through reflection, once, at construction; a
// failed lookup or call leaves List without a value instead of raising an error.
StringInList::StringInList(const ReflectedType* type, std::string_view methodName) {
    if (!type) return;
    const ReflectedMember* method = type->FindMember(methodName, true);
    if (!method || method->kind != ReflectedMember::Kind::Method || !method->invoke) return;
    std::any result;
    if (!method->invoke(nullptr, {}, result)) return;
    // The cast succeeds only for a result of exactly this vector type.
    if (const auto* texts = std::any_cast<std::vector<std::string>>(&result)) List = *texts;
}

DataSourceKeysAttribute::DataSourceKeysAttribute()
    : StringInList(InternalAccess::GetTypeFromName("DataSourceKeys", CodeLibraries::Game), "GetKeys") {}

} // namespace vurn
