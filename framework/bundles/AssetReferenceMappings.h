#pragma once
// The table that resolves asset identifiers to bundle and asset names; a
// built-in resource written by the bundle build.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/Asset.h"

namespace vurn {

struct AssetReferenceMapping {
    std::string guid;
    std::string bundle;
    std::string assetName;

    static void DescribeFields(engine::FieldList<AssetReferenceMapping>& f) {
        f.Add("guid", &AssetReferenceMapping::guid);
        f.Add("bundle", &AssetReferenceMapping::bundle);
        f.Add("assetName", &AssetReferenceMapping::assetName);
    }
};

class AssetReferenceMappings : public engine::Asset {
public:
    static constexpr const char* ResourceName = "Asset Reference Mappings";

    std::vector<AssetReferenceMapping> mappings;

    // Loads the table from the built-in resources and fills the identifier map.
    static void Initialise();
    // Fills the identifier map from `table` (none leaves it empty). An
    // identifier listed twice keeps its first mapping and is logged once.
    static void InitialiseFrom(const AssetReferenceMappings* table);
    // None for an empty identifier; an identifier missing from the table gets a
    // new entry with empty names, the same one on every later call.
    static std::shared_ptr<const AssetReferenceMapping> GetMappingForGUID(const std::string& guid);

    static void DescribeFields(engine::FieldList<AssetReferenceMappings>& f) {
        f.Base<engine::Asset>();
        f.Add("mappings", &AssetReferenceMappings::mappings);
    }

private:
    static std::unordered_map<std::string, std::shared_ptr<const AssetReferenceMapping>>& s_guidToMappingDictionary();
};

namespace detail {
inline const engine::RegisterType<AssetReferenceMappings, engine::Asset> assetReferenceMappingsType{
    "vurn::AssetReferenceMappings"};
}

} // namespace vurn
