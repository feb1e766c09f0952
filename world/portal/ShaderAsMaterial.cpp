// A material made once from an authored shader.
#include "world/portal/ShaderAsMaterial.h"

#include <memory>

#include "engine/content/Json.h"
#include "engine/content/RuntimeAssets.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace vurn {

// Turns an authored shader into a single material on first request and hands the same one to later
// callers, so a property changed through one caller shows for the others.
engine::Material* ShaderAsMaterial::materialInstance() {
    if (engine::Material* made = m_instance.Get()) return made;
    engine::Shader* source = shader.shader.Get();
    // A missing shader stores nothing, so a later call tries again.
    if (!source) return nullptr;
    engine::Material* made = engine::RuntimeAssets::Adopt(std::make_unique<engine::Material>(source));
    // Textures are applied only here; later edits to the list do not reach the material.
    for (const NamedTexture& t : textures) made->SetTexture(t.name, t.texture.Get());
    m_instance = made;
    return made;
}

void ShaderAsMaterial::NamedTexture::DescribeFields(engine::FieldList<NamedTexture>& f) {
    f.Add("name", &NamedTexture::name);
    f.Add("texture", &NamedTexture::texture);
}

void ShaderAsMaterial::DescribeFields(engine::FieldList<ShaderAsMaterial>& f) {
    f.Add("shader", &ShaderAsMaterial::shader);
    f.Add("textures", &ShaderAsMaterial::textures);
}

} // namespace vurn
