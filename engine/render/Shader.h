#pragma once
// GLSL shaders loaded from the built-in resources ("Shaders/<name>.glsl").
// One file holds every pass: shared lines first, then "#pass <Name>" starts a
// pass; each pass is compiled once with VERTEX and once with FRAGMENT defined.
// Lines the engine reads:
//   #pragma multi_compile _ KEYWORD_A KEYWORD_B   keywords a material may enable
//   #pragma multi_compile_instancing              the shader has an instanced variant
//   #pragma blend off|alpha|additive, #pragma zwrite off, #pragma ztest always
//   #pragma buffer <type> <name>                  a buffer the shader reads (below)
//   #pragma require storage_buffers               it declares storage blocks itself
// Uniforms and buffers it declares are its properties (HasProperty).
//
// A declared buffer is read with the function `<type> <name>(int index)` that
// the engine adds to every pass: from a storage buffer where the backend has
// them, from a buffer texture where not, so one shader serves both. The type
// is float, vec2, vec4 or mat4 (vec3 is padded differently by the two).
// Storage blocks a shader declares itself bind the buffer of the block's
// name, less a trailing "_Buffer".
// Procedural draws have no vertex data: a vertex shader makes each vertex
// from gl_VertexID and vurn_DrawInstanceID(), which counts instances also
// where they are drawn one by one.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/EnumNames.h"
#include "engine/Status.h"
#include "engine/content/Asset.h"
#include "engine/render/ShaderProperties.h"

namespace engine {

enum class BlendMode { Off, Alpha, Additive };

// The element type of a declared buffer, named as GLSL names it.
enum class ShaderBufferElement : std::int32_t { Float, Vec2, Vec4, Mat4 };

template <>
struct EnumNames<ShaderBufferElement> {
    static constexpr EnumEntry<ShaderBufferElement> table[] = {{ShaderBufferElement::Float, "float"},
                                                               {ShaderBufferElement::Vec2, "vec2"},
                                                               {ShaderBufferElement::Vec4, "vec4"},
                                                               {ShaderBufferElement::Mat4, "mat4"}};
};

struct ShaderBuffer {
    std::string name;
    int property = 0;
    ShaderBufferElement element = ShaderBufferElement::Vec4;
};

struct ShaderPass {
    std::string name;
    // The pass body after the shared lines, as the file has it.
    std::string source;
    BlendMode blend = BlendMode::Off;
    bool zWrite = true;
    bool zTestAlways = false;
};

class Shader : public Asset {
public:
    // The shader of that name from the built-in resources, loaded once and kept
    // for the run; null (with an error logged) when missing or malformed.
    static Shader* Find(std::string_view name);
    // A shader from source text, owned by the caller.
    static Result<std::unique_ptr<Shader>> Create(std::string name, std::string_view source);

    const std::vector<ShaderPass>& passes() const { return m_passes; }
    int passCount() const { return static_cast<int>(m_passes.size()); }
    // The index of the pass of that name; -1 when there is none.
    int FindPass(std::string_view passName) const;
    const std::string& commonSource() const { return m_common; }
    bool HasProperty(std::string_view propertyName) const;
    bool HasProperty(int id) const;
    bool supportsInstancing() const { return m_instancing; }
    const std::vector<ShaderBuffer>& buffers() const { return m_buffers; }
    bool requiresStorageBuffers() const { return m_requiresStorageBuffers; }
    const std::vector<std::string>& keywords() const { return m_keywords; }
    bool DeclaresKeyword(std::string_view keyword) const;

    // Values every draw sees unless its material or block sets its own.
    static ShaderProperties& globals();
    static void SetGlobalFloat(std::string_view name, float v) { globals().Set(PropertyToID(name), v); }
    static void SetGlobalVector(std::string_view name, Vector4 v) { globals().Set(PropertyToID(name), v); }
    static void SetGlobalColor(std::string_view name, Color c) { globals().Set(PropertyToID(name), Vector4(c)); }
    static void SetGlobalMatrix(std::string_view name, const Matrix4x4& m) { globals().Set(PropertyToID(name), m); }
    static void SetGlobalTexture(std::string_view name, Texture* t) {
        globals().Set(PropertyToID(name), Handle<Texture>(t));
    }
    // Null publishes "no buffer" under the name.
    static void SetGlobalBuffer(int id, ComputeBuffer* b) { globals().Set(id, Handle<ComputeBuffer>(b)); }
    static void SetGlobalBuffer(std::string_view name, ComputeBuffer* b) { SetGlobalBuffer(PropertyToID(name), b); }
    static float GetGlobalFloat(std::string_view name) { return globals().GetFloat(PropertyToID(name)); }
    static int PropertyToID(std::string_view name) { return engine::PropertyToID(name); }

    static void DescribeFields(FieldList<Shader>& f) { f.Base<Asset>(); }

private:
    std::string m_common;
    std::vector<ShaderPass> m_passes;
    std::vector<int> m_properties;
    std::vector<std::string> m_keywords;
    std::vector<ShaderBuffer> m_buffers;
    bool m_instancing = false;
    bool m_requiresStorageBuffers = false;
};

inline const RegisterType<Shader, Asset> shaderType{"engine::Shader"};

} // namespace engine
