#pragma once
// A shader with values and enabled keywords. Renderers share materials; a
// renderer that needs values of its own uses a property block instead.
//
// As an asset file's data:
//   {"shader": "UnlitColor", "renderQueue": 3000, "enableInstancing": false,
//    "keywords": ["GLOW_ON"],
//    "properties": {"floats": {"_Speed": 2.5}, "ints": {"_Count": 3},
//                   "colors": {"_Color": {"r":1,"g":0.5,"b":0,"a":1}},
//                   "vectors": {"_Offset": {"x":0,"y":1,"z":0,"w":0}},
//                   "matrices": {"_Warp": [16 numbers, column by column]},
//                   "textures": {"_MainTex": {"resource": "Images/arrow"}},
//                   "floatArrays": {"_Weights": [..]}, "vectorArrays": {"_Points": [{x,y,z,w}, ..]}}}
// The shader is found by name (Shader::Find); an unknown one fails the read.
// Ints and colours are held as floats and vectors, and are written back so.
// "properties" replaces every value the material held. Buffers are made at
// run time and are never written.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProperties.h"

namespace engine {

// A material's shader, written by its name.
struct MaterialShader {
    Handle<Shader> shader;
};
// A material's values, written by kind (above).
class MaterialProperties : public ShaderProperties {};

template <>
struct JsonTraits<MaterialShader> {
    static void Write(const MaterialShader& value, Json& out, JsonWriteContext& context);
    static bool Read(MaterialShader& value, const Json& in, JsonReadContext& context);
};
template <>
struct JsonTraits<MaterialProperties> {
    static void Write(const MaterialProperties& value, Json& out, JsonWriteContext& context);
    static bool Read(MaterialProperties& value, const Json& in, JsonReadContext& context);
};

class Material : public Asset, public ShaderPropertySetters<Material> {
public:
    Material() = default;
    explicit Material(std::string name) : Asset(std::move(name)) {}
    explicit Material(Shader* shader);
    // A copy of another material (shader, values, keywords, settings), owned by the caller.
    static std::unique_ptr<Material> Duplicate(const Material& source);

    Shader* shader() const { return m_shader.shader.Get(); }
    void SetShader(Shader* shader) { m_shader.shader = shader; }

    ShaderProperties& properties() { return m_properties; }
    const ShaderProperties& properties() const { return m_properties; }
    // The shader declares it, or the material holds a value for it.
    bool HasProperty(std::string_view name) const;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    // Sorted, so equal sets compare equal.
    const std::vector<std::string>& shaderKeywords() const { return m_keywords; }

    bool enableInstancing = false;
    int renderQueue = 2000;

    static void DescribeFields(FieldList<Material>& f);
    // Keywords read from data are kept sorted and once each, as EnableKeyword keeps them.
    void OnAfterDeserialize();

private:
    MaterialShader m_shader;
    MaterialProperties m_properties;
    std::vector<std::string> m_keywords;
};

namespace detail {
inline const RegisterType<Material, Asset> materialRegistration{"engine::Material"};
}

} // namespace engine
