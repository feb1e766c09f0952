// AssetReferenceMappings: loading the identifier table and looking identifiers up.
#include "framework/bundles/AssetReferenceMappings.h"

#include "engine/Log.h"
#include "engine/content/Resources.h"

namespace vurn {

// Keeps one process-wide map from identifier to mapping, refilled from the table resource and
// extended by lookups of unknown identifiers. The map is a function-local static, so it is
// constructed on first use.
std::unordered_map<std::string, std::shared_ptr<const AssetReferenceMapping>>&
AssetReferenceMappings::s_guidToMappingDictionary() {
    static std::unordered_map<std::string, std::shared_ptr<const AssetReferenceMapping>> map;
    return map;
}

void AssetReferenceMappings::Initialise() {
    InitialiseFrom(engine::Resources::Load<AssetReferenceMappings>(ResourceName));
}

void AssetReferenceMappings::InitialiseFrom(const AssetReferenceMappings* table) {
    auto& map = s_guidToMappingDictionary();
    // Mappings handed out earlier survive this, because callers share ownership of them.
    map.clear();
    if (!table) return;
    std::unordered_map<std::string, bool> reported;
    for (const auto& mapping : table->mappings) {
        // Each entry is a copy, independent of the table's lifetime. try_emplace leaves an
        // existing entry untouched and reports false, which leads to the duplicate message.
        if (map.try_emplace(mapping.guid, std::make_shared<const AssetReferenceMapping>(mapping)).second) continue;
        if (!reported[mapping.guid]) {
            reported[mapping.guid] = true;
            engine::Log::Error("Asset Reference Mappings lists the identifier " + mapping.guid +
                               " more than once; the first mapping is kept");
        }
    }
}

std::shared_ptr<const AssetReferenceMapping> AssetReferenceMappings::GetMappingForGUID(const std::string& guid) {
    if (guid.empty()) return nullptr;
    auto& map = s_guidToMappingDictionary();
    auto found = map.find(guid);
    if (found != map.end()) return found->second;
    auto entry = std::make_shared<const AssetReferenceMapping>(AssetReferenceMapping{guid, "", ""});
    // Storing the placeholder gives later callers the same object until the next refill clears it.
    map.emplace(guid, entry);
    return entry;
}

} // namespace vurn
