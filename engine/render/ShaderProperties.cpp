// ShaderProperties: property ids and setting, finding and reading named values.
#include "engine/render/ShaderProperties.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <unordered_map>

#include "engine/render/Texture.h"

namespace engine {
namespace {

// Looked up by view, so a frame asking for a known name allocates nothing.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
};

// Maps names to ids and back. Both members must grow together, because a new id is the index its
// name gets in the vector.
struct IdTable {
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> ids;
    // Slot 0 is taken from the start, so the first id is 1 and PropertyName has an entry to return
    // for ids never given out.
    std::vector<std::string> names{std::string()};
};

IdTable& Ids() {
    static IdTable table;
    return table;
}

} // namespace

// Ids follow the order of first requests and are never freed. They hold for one run only, so
// anything saved should store the name.
int PropertyToID(std::string_view name) {
    IdTable& t = Ids();
    auto it = t.ids.find(name);
    if (it != t.ids.end()) return it->second;
    const int id = static_cast<int>(t.names.size());
    t.names.emplace_back(name);
    t.ids.emplace(std::string(name), id);
    return id;
}

// The reference points into the table, and adding a name can move its strings; copy the result to
// keep it past a later PropertyToID.
const std::string& PropertyName(int id) {
    IdTable& t = Ids();
    return id > 0 && id < static_cast<int>(t.names.size()) ? t.names[static_cast<std::size_t>(id)] : t.names[0];
}

// Keeps one entry per id. The new value may be of another type than the old one, which it replaces
// whole.
void ShaderProperties::Set(int id, ShaderValue value) {
    for (Entry& e : m_entries)
        if (e.id == id) {
            e.value = std::move(value);
            return;
        }
    m_entries.push_back(Entry{id, std::move(value)});
}

namespace {
// Copies into the list the entry already holds, so a warm per-frame write reuses its room.
template <class T>
void SetArray(std::vector<ShaderProperties::Entry>& entries, int id, std::span<const T> values) {
    for (ShaderProperties::Entry& e : entries)
        if (e.id == id) {
            // An entry holding another type, such as a single float, makes get_if return null and
            // gets a new list instead.
            if (auto* held = std::get_if<std::vector<T>>(&e.value)) held->assign(values.begin(), values.end());
            else e.value = std::vector<T>(values.begin(), values.end());
            return;
        }
    entries.push_back(ShaderProperties::Entry{id, std::vector<T>(values.begin(), values.end())});
}
} // namespace

void ShaderProperties::SetFloatArray(int id, std::span<const float> values) { SetArray(m_entries, id, values); }

void ShaderProperties::SetVectorArray(int id, std::span<const Vector4> values) { SetArray(m_entries, id, values); }

// The pointer leads into the entry list: adding or removing an entry can invalidate it.
const ShaderValue* ShaderProperties::Find(int id) const {
    for (const Entry& e : m_entries)
        if (e.id == id) return &e.value;
    return nullptr;
}

void ShaderProperties::Remove(int id) {
    std::erase_if(m_entries, [id](const Entry& e) { return e.id == id; });
}

// The other's values win: {1: a, 2: b} overlaid with {2: c, 3: d} gives {1: a, 2: c, 3: d}.
void ShaderProperties::Overlay(const ShaderProperties& other) {
    for (const Entry& e : other.m_entries) Set(e.id, e.value);
}

// The fallback serves for a missing id and for a value of another type alike; nothing is
// converted.
float ShaderProperties::GetFloat(int id, float fallback) const {
    const ShaderValue* v = Find(id);
    return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : fallback;
}

Vector4 ShaderProperties::GetVector(int id, Vector4 fallback) const {
    const ShaderValue* v = Find(id);
    return v && std::holds_alternative<Vector4>(*v) ? std::get<Vector4>(*v) : fallback;
}

Matrix4x4 ShaderProperties::GetMatrix(int id, const Matrix4x4& fallback) const {
    const ShaderValue* v = Find(id);
    return v && std::holds_alternative<Matrix4x4>(*v) ? std::get<Matrix4x4>(*v) : fallback;
}

Texture* ShaderProperties::GetTexture(int id) const {
    const ShaderValue* v = Find(id);
    return v && std::holds_alternative<Handle<Texture>>(*v) ? std::get<Handle<Texture>>(*v).Get() : nullptr;
}

ComputeBuffer* ShaderProperties::GetBuffer(int id) const {
    const ShaderValue* v = Find(id);
    return v && std::holds_alternative<Handle<ComputeBuffer>>(*v) ? std::get<Handle<ComputeBuffer>>(*v).Get() : nullptr;
}

// Null means no float list under the id, while a list set with no elements comes back as a pointer
// to an empty vector.
const std::vector<float>* ShaderProperties::GetFloatArray(int id) const {
    const ShaderValue* v = Find(id);
    return v ? std::get_if<std::vector<float>>(v) : nullptr;
}

const std::vector<Vector4>* ShaderProperties::GetVectorArray(int id) const {
    const ShaderValue* v = Find(id);
    return v ? std::get_if<std::vector<Vector4>>(v) : nullptr;
}

} // namespace engine
