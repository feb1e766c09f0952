#pragma once
// An authored shader that becomes one material on first use, with named textures set.

#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/content/TypeRegistry.h"
#include "engine/render/Material.h"

namespace engine {
class Texture;
}

namespace vurn {

struct ShaderAsMaterial {
    struct NamedTexture {
        std::string name;
        engine::Handle<engine::Texture> texture;
        static void DescribeFields(engine::FieldList<NamedTexture>& f);
    };
    engine::MaterialShader shader;  // written by the shader's name
    std::vector<NamedTexture> textures;

    // Made once from the shader with its textures; none without a shader.
    engine::Material* materialInstance();

    static void DescribeFields(engine::FieldList<ShaderAsMaterial>& f);

private:
    engine::Handle<engine::Material> m_instance;
};

} // namespace vurn
