#pragma once
// A material made from a shader and named textures on its first read, kept by its owner.
#include <memory>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/content/TypeRegistry.h"
#include "engine/render/Material.h"

namespace engine {
class Material;
class Shader;
class Texture;
}

namespace vurn {

struct ShaderAsMaterial {
    struct TextureProperty {
        std::string name;
        engine::Handle<engine::Texture> texture;

        static void DescribeFields(engine::FieldList<TextureProperty>& f);
    };

    engine::MaterialShader shader;  // authored by the shader's name
    std::vector<TextureProperty> textures;

    ShaderAsMaterial();
    ~ShaderAsMaterial();
    ShaderAsMaterial(ShaderAsMaterial&&) noexcept;
    ShaderAsMaterial& operator=(ShaderAsMaterial&&) noexcept;

    // Made on the first read only; none without a shader, also on later reads.
    engine::Material* materialInstance();

    static void DescribeFields(engine::FieldList<ShaderAsMaterial>& f);

private:
    std::unique_ptr<engine::Material> m_instance;
    bool m_hasCreatedInstance = false;
};

} // namespace vurn
