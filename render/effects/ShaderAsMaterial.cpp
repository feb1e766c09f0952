/*
 * Builds a material from a shader and a list of named textures when it is first asked for, then
 * hands out the same pointer. A flag alone decides whether to build, so later edits to the shader
 * or textures have no effect. The pointer is owned here and callers must not delete it.
 */
#include "render/effects/ShaderAsMaterial.h"

#include "engine/content/Json.h"

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace vurn {

ShaderAsMaterial::ShaderAsMaterial() = default;
ShaderAsMaterial::~ShaderAsMaterial() = default;
ShaderAsMaterial::ShaderAsMaterial(ShaderAsMaterial&&) noexcept = default;
ShaderAsMaterial& ShaderAsMaterial::operator=(ShaderAsMaterial&&) noexcept = default;

engine::Material* ShaderAsMaterial::materialInstance() {
    if (!m_hasCreatedInstance) {
        // Set before the shader is checked, so a missing shader is not tried again.
        m_hasCreatedInstance = true;
        if (engine::Shader* s = shader.shader.Get()) {
            m_instance = std::make_unique<engine::Material>(s);
            for (const TextureProperty& property : textures) m_instance->SetTexture(property.name, property.texture.Get());
        }
    }
    return m_instance.get();
}

void ShaderAsMaterial::TextureProperty::DescribeFields(engine::FieldList<TextureProperty>& f) {
    f.Add("name", &TextureProperty::name);
    f.Add("texture", &TextureProperty::texture);
}

void ShaderAsMaterial::DescribeFields(engine::FieldList<ShaderAsMaterial>& f) {
    f.Add("shader", &ShaderAsMaterial::shader);
    f.Add("textures", &ShaderAsMaterial::textures);
}

} // namespace vurn
