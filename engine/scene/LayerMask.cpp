// LayerMask: the layer names of the project, read once from the layer table resource.
#include "engine/scene/LayerMask.h"

#include "engine/Log.h"
#include "engine/content/JsonTraits.h"
#include "engine/content/Resources.h"

namespace engine {
namespace {

// Keeps one process-wide table of 32 layer names and translates between names, indices and bit
// masks. Both lookups go through LoadedLayerNames, which loads the resource when the loaded flag
// is clear, and Fill then rewrites the whole array. SetTable fills the same array directly, while
// ResetTable only clears the flag so that the next lookup loads again. A table reaches Fill only
// after CheckAfterDeserialize has passed.
constexpr const char* kResourceName = "Layer Table";

struct Names {
    bool loaded = false;
    std::array<std::string, LayerMask::kLayerCount> byIndex;
};

Names& LayerNames() {
    static Names names;
    return names;
}

// Writes layer.index without a range check, so the table must have been checked first. Clearing
// the array drops names from an earlier table, and a table entry for layer 0 replaces "Default".
void Fill(Names& names, const LayerTable* table) {
    names.byIndex = {};
    names.byIndex[0] = "Default";
    if (table)
        for (const LayerName& layer : table->layers) names.byIndex[static_cast<std::size_t>(layer.index)] = layer.name;
    names.loaded = true;
}

const Names& LoadedLayerNames() {
    Names& names = LayerNames();
    if (!names.loaded) {
        const LayerTable* table = Resources::Load<LayerTable>(kResourceName);
        if (!table) Log::Warning("no layer table: only the layer \"Default\" has a name");
        // A table that fails its check counts as no table. Fill still sets loaded, so a failed
        // load is not retried on each lookup.
        Fill(names, table && table->CheckAfterDeserialize().Ok() ? table : nullptr);
    }
    return names;
}

} // namespace

Status LayerTable::CheckAfterDeserialize() const {
    std::array<bool, LayerMask::kLayerCount> used{};
    // The name scan below stays short: after 32 accepted entries each index is used, so a 33rd
    // fails before reaching it.
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const LayerName& layer = layers[i];
        if (layer.index < 0 || layer.index >= LayerMask::kLayerCount)
            return Status::Failure(ErrorCode::BadData, "layer " + std::to_string(i) + " has an index outside 0..31");
        if (layer.name.empty())
            return Status::Failure(ErrorCode::BadData, "layer " + std::to_string(layer.index) + " has no name");
        if (used[static_cast<std::size_t>(layer.index)])
            return Status::Failure(ErrorCode::BadData, "layer " + std::to_string(layer.index) + " is named twice");
        used[static_cast<std::size_t>(layer.index)] = true;
        for (std::size_t j = 0; j < i; ++j)
            if (layers[j].name == layer.name)
                return Status::Failure(ErrorCode::BadData, "the layer name \"" + layer.name + "\" is used twice");
    }
    return {};
}

int LayerMask::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    const Names& names = LoadedLayerNames();
    for (int i = 0; i < kLayerCount; ++i)
        if (names.byIndex[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

// The view points into the shared array, so it must not be kept across a SetTable or a reload.
std::string_view LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return LoadedLayerNames().byIndex[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    // Unsigned, because layer 31 sets the top bit. Layers 0 and 5 give 1 | 32 = 33.
    unsigned mask = 0;
    for (std::string_view name : names)
        if (int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
    return static_cast<int>(mask);
}

Status LayerMask::SetTable(const LayerTable& table) {
    // Checked before Fill, so a rejected table leaves the current names in place.
    if (Status checked = table.CheckAfterDeserialize(); !checked.Ok()) return checked;
    Fill(LayerNames(), &table);
    return {};
}

void LayerMask::ResetTable() { LayerNames().loaded = false; }

} // namespace engine
