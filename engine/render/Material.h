#pragma once
// A shader with values and enabled keywords. Renderers share materials; a
// renderer that needs values of its own uses a property block instead.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderProperties.h"

namespace engine {

class Material : public Asset, public ShaderPropertySetters<Material> {
public:
    Material() = default;
    explicit Material(std::string name) : Asset(std::move(name)) {}
    explicit Material(Shader* shader);
    // A copy of another material (shader, values, keywords, settings), owned by the caller.
    static std::unique_ptr<Material> Duplicate(const Material& source);

    Shader* shader() const { return m_shader.Get(); }
    void SetShader(Shader* shader) { m_shader = shader; }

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

    static void DescribeFields(FieldList<Material>& f) { f.Base<Asset>(); }

private:
    Handle<Shader> m_shader;
    ShaderProperties m_properties;
    std::vector<std::string> m_keywords;
};

namespace detail {
inline const RegisterType<Material, Asset> materialRegistration{"engine::Material"};
}

} // namespace engine
