#pragma once
// The project's render layer names. The numbers are content: the resource
// "Layer Table" (an engine::LayerTable asset) names up to 32 layers, read on
// the first lookup; without it only layer 0, "Default", has a name.

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/TypeRegistry.h"

namespace engine {

struct LayerName {
    int index = 0;
    std::string name;

    static void DescribeFields(FieldList<LayerName>& f) {
        f.Add("index", &LayerName::index);
        f.Add("name", &LayerName::name);
    }
};

class LayerTable : public Asset {
public:
    LayerTable() = default;
    explicit LayerTable(std::string name) : Asset(std::move(name)) {}

    std::vector<LayerName> layers;

    // Indices 0..31, no index or name twice, no empty name.
    Status CheckAfterDeserialize() const;
    static void DescribeFields(FieldList<LayerTable>& f) {
        f.Base<Asset>();
        f.Add("layers", &LayerTable::layers);
    }
};

class LayerMask {
public:
    static constexpr int kLayerCount = 32;
    // -1 for a name the table does not have.
    static int NameToLayer(std::string_view name);
    // Empty for an unnamed or out-of-range layer.
    static std::string_view LayerToName(int layer);
    // The bits of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);

    // Replaces the table (a checked one); the next lookup no longer reads the resource.
    [[nodiscard]] static Status SetTable(const LayerTable& table);
    // Forgets the table, so the next lookup reads the resource again.
    static void ResetTable();
};

namespace detail {
inline const RegisterType<LayerTable, Asset> layerTableRegistration{"engine::LayerTable"};
} // namespace detail

} // namespace engine
