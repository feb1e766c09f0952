// Material: duplicating, properties, shader keywords and the material as data.
#include "engine/render/Material.h"

#include <algorithm>
#include <variant>

#include "engine/content/JsonTraits.h"

namespace engine {

// The material takes its shader's name; a null shader gives an empty name and a material without a
// shader.
Material::Material(Shader* shader) : Asset(shader ? shader->GetName() : std::string()), m_shader{shader} {}

std::unique_ptr<Material> Material::Duplicate(const Material& source) {
    // Only the name goes through the constructor and the rest is copied member by member, so a
    // field added to Material has to be added here too, or duplicates keep its default.
    auto copy = std::make_unique<Material>(source.GetName());
    copy->m_shader = source.m_shader;
    copy->m_properties = source.m_properties;
    copy->m_keywords = source.m_keywords;
    copy->enableInstancing = source.enableInstancing;
    copy->renderQueue = source.renderQueue;
    return copy;
}

bool Material::HasProperty(std::string_view name) const {
    const int id = PropertyToID(name);
    // The material's own values are asked first, so one without a shader still answers for what it
    // holds. The null test guards the second lookup.
    return m_properties.Has(id) || (shader() && shader()->HasProperty(id));
}

void Material::EnableKeyword(std::string_view keyword) {
    // The search gives both the place of an equal keyword and the spot where a new one keeps the
    // order. With A and C enabled, enabling B inserts it before C, and enabling C again changes
    // nothing.
    auto it = std::lower_bound(m_keywords.begin(), m_keywords.end(), keyword);
    if (it == m_keywords.end() || *it != keyword) m_keywords.insert(it, std::string(keyword));
}

void Material::DisableKeyword(std::string_view keyword) {
    // For an absent keyword the search stops at the next larger one, so the equality test is what
    // protects it: disabling B while A and C are enabled lands on C and must not erase it.
    auto it = std::lower_bound(m_keywords.begin(), m_keywords.end(), keyword);
    if (it != m_keywords.end() && *it == keyword) m_keywords.erase(it);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    // Relies on the sorted order that EnableKeyword and OnAfterDeserialize keep.
    return std::binary_search(m_keywords.begin(), m_keywords.end(), keyword);
}

// The shader and the properties are of wrapper types, so that the JsonTraits specialisations
// further down decide how they are written.
void Material::DescribeFields(FieldList<Material>& f) {
    f.Base<Asset>();
    f.Add("shader", &Material::m_shader);
    f.Add("renderQueue", &Material::renderQueue);
    f.Add("enableInstancing", &Material::enableInstancing);
    f.Add("keywords", &Material::m_keywords);
    f.Add("properties", &Material::m_properties);
}

void Material::OnAfterDeserialize() {
    // Sorting has to come first, because unique drops only neighbouring repeats: B, A, B becomes
    // A, B, B and then A, B.
    std::sort(m_keywords.begin(), m_keywords.end());
    m_keywords.erase(std::unique(m_keywords.begin(), m_keywords.end()), m_keywords.end());
}

// A material without a shader is written as null, which Read accepts and turns back into no
// shader.
void JsonTraits<MaterialShader>::Write(const MaterialShader& value, Json& out, JsonWriteContext&) {
    if (const Shader* shader = value.shader.Get()) out = shader->GetName();
    else out = nullptr;
}

bool JsonTraits<MaterialShader>::Read(MaterialShader& value, const Json& in, JsonReadContext& context) {
    if (in.is_null()) {
        value.shader = nullptr;
        return true;
    }
    if (!in.is_string()) return detail::WrongKind(context, "a shader name", in);
    // Materials may be read on a bundle's worker: the shader cache locks itself.
    Shader* found = Shader::Find(in.get_ref<const std::string&>());
    if (!found) return context.Fail("unknown shader '" + in.get<std::string>() + "'");
    value.shader = found;
    return true;
}

namespace {

// Reads every member of one kind's object into `out` through `read`.
template <class V, class Read>
bool ReadKind(const Json& kinds, const char* kind, JsonReadContext& context, Read read) {
    auto it = kinds.find(kind);
    // A kind that is left out is not an error; it simply adds no values.
    if (it == kinds.end()) return true;
    if (!it->is_object()) {
        detail::WrongKind(context, "an object", *it);
        return context.FailIn(kind);
    }
    for (auto member = it->begin(); member != it->end(); ++member) {
        V value{};
        if (!JsonTraits<V>::Read(value, member.value(), context)) {
            // The failure is reported from the inside out, the member's key first and then the
            // kind holding it.
            context.FailIn(member.key());
            return context.FailIn(kind);
        }
        read(PropertyToID(member.key()), std::move(value));
    }
    return true;
}

} // namespace

void JsonTraits<MaterialProperties>::Write(const MaterialProperties& value, Json& out, JsonWriteContext& context) {
    // Starting from an object makes a material without values write {} and not null. Each kind's
    // own object appears when its first value is written, so unused kinds are left out.
    out = Json::object();
    for (const ShaderProperties::Entry& entry : value.entries()) {
        const std::string& name = PropertyName(entry.id);
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, float>) JsonTraits<float>::Write(v, out["floats"][name], context);
                else if constexpr (std::is_same_v<V, Vector4>) JsonTraits<Vector4>::Write(v, out["vectors"][name], context);
                else if constexpr (std::is_same_v<V, Matrix4x4>) {
                    // The sixteen elements go out in the matrix's own index order, the same order
                    // Read fills them in.
                    std::vector<float> flat(16);
                    for (int i = 0; i < 16; ++i) flat[static_cast<std::size_t>(i)] = v[i];
                    JsonTraits<std::vector<float>>::Write(flat, out["matrices"][name], context);
                } else if constexpr (std::is_same_v<V, Handle<Texture>>)
                    JsonTraits<Handle<Texture>>::Write(v, out["textures"][name], context);
                else if constexpr (std::is_same_v<V, std::vector<float>>)
                    JsonTraits<V>::Write(v, out["floatArrays"][name], context);
                else if constexpr (std::is_same_v<V, std::vector<Vector4>>)
                    JsonTraits<V>::Write(v, out["vectorArrays"][name], context);
                // Matrix arrays and buffers are made by code at run time, not kept as data.
            },
            entry.value);
    }
}

// Values are gathered in a local set and moved into place at the end, so a failed read leaves the
// material's earlier values untouched. The kinds are read in a chain that stops at the first
// failure.
bool JsonTraits<MaterialProperties>::Read(MaterialProperties& value, const Json& in, JsonReadContext& context) {
    if (!in.is_object()) return detail::WrongKind(context, "an object", in);
    MaterialProperties read;
    auto set = [&read](int id, auto v) { read.Set(id, ShaderValue(std::move(v))); };
    const bool ok =
        ReadKind<float>(in, "floats", context, set) &&
        ReadKind<int>(in, "ints", context, [&](int id, int v) { read.Set(id, static_cast<float>(v)); }) &&
        ReadKind<Color>(in, "colors", context, [&](int id, Color c) { read.Set(id, Vector4(c)); }) &&
        ReadKind<Vector4>(in, "vectors", context, set) &&
        ReadKind<std::vector<float>>(in, "matrices", context,
                                     [&](int id, std::vector<float> flat) {
                                         Matrix4x4 m;
                                         // The loop is bounded by the list's length as well as by
                                         // 16, so a short list is not read past its end. Wrong
                                         // lengths are let through here and refused by the check
                                         // that follows the chain.
                                         for (int i = 0; i < 16 && i < static_cast<int>(flat.size()); ++i)
                                             m[i] = flat[static_cast<std::size_t>(i)];
                                         read.Set(id, m);
                                     }) &&
        ReadKind<Handle<Texture>>(in, "textures", context, set) &&
        ReadKind<std::vector<float>>(in, "floatArrays", context, set) &&
        ReadKind<std::vector<Vector4>>(in, "vectorArrays", context, set);
    if (!ok) return false;
    // A matrix is exactly 16 numbers.
    if (auto it = in.find("matrices"); it != in.end())
        for (auto member = it->begin(); member != it->end(); ++member)
            if (member->size() != 16) {
                // By now each member has been read as a list of numbers, so its size is their
                // count; 15 or 17 both end here, before the value is replaced.
                context.Fail("a matrix is 16 numbers, column by column");
                context.FailIn(member.key());
                return context.FailIn("matrices");
            }
    value = std::move(read);
    return true;
}

} // namespace engine
