#pragma once
// A list of rendering commands recorded now and run later by the backend
// (Graphics::ExecuteCommandBuffer, or a camera pass). Draws copy the property
// block they are given, so the caller may change it right after. Clearing
// keeps the commands' room (their matrix and value lists too), so a buffer
// recorded again with the same kinds of commands allocates nothing.

#include <span>
#include <string>
#include <variant>
#include <vector>

#include "engine/Status.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/RectInt.h"
#include "engine/render/MeshLayout.h"
#include "engine/render/ShaderProperties.h"

namespace engine {

class Mesh;
class Material;
class RenderTexture;
class Texture;

struct DrawCommand {
    Handle<Mesh> mesh;
    int subMesh = 0;
    Handle<Material> material;
    // The shader pass drawn; -1 draws every pass.
    int pass = -1;
    // One matrix per instance; a plain draw has one.
    std::vector<Matrix4x4> matrices;
    bool instanced = false;
    // The renderer's block and then the draw's own, laid over the material.
    ShaderProperties properties;
    // Only pixels inside the rectangle (pixels of the target, from its bottom
    // left) are drawn, when set.
    bool scissor = false;
    RectInt scissorRect;
};

// Vertices without a mesh: the shader makes each from its vertex and instance
// index (and the buffers it reads).
struct ProceduralDrawCommand {
    Handle<Material> material;
    int pass = -1;
    Matrix4x4 matrix = Matrix4x4::identity;
    MeshTopology topology = MeshTopology::Triangles;
    int vertexCount = 0;
    int instanceCount = 1;
    ShaderProperties properties;
};

struct SetRenderTargetCommand {
    Handle<RenderTexture> target;  // missing: the screen
    bool toScreen = true;
};
struct ClearCommand {
    bool depth = true;
    bool color = true;
    Color backgroundColor;
};
struct ViewProjectionCommand {
    Matrix4x4 view;
    Matrix4x4 projection;
};
struct ViewportCommand {
    Rect pixelRect;
};
struct GlobalValueCommand {
    int id = 0;
    ShaderValue value;
};

using RenderCommand =
    std::variant<DrawCommand, SetRenderTargetCommand, ClearCommand, ViewProjectionCommand, ViewportCommand,
                 GlobalValueCommand, ProceduralDrawCommand>;

class MaterialPropertyBlock;

class CommandBuffer {
public:
    // The most instances one instanced draw takes.
    static constexpr int kMaxInstances = 1023;

    CommandBuffer() = default;
    explicit CommandBuffer(std::string name) : name(std::move(name)) {}

    std::string name;

    void Clear() { m_count = 0; }
    std::span<const RenderCommand> commands() const { return {m_commands.data(), m_count}; }
    int sizeInCommands() const { return static_cast<int>(m_count); }

    // Null draws to the screen.
    void SetRenderTarget(RenderTexture* target);
    void ClearRenderTarget(bool clearDepth, bool clearColor, Color backgroundColor);
    void SetViewProjectionMatrices(const Matrix4x4& view, const Matrix4x4& projection);
    void SetViewport(const Rect& pixelRect);
    void SetGlobalFloat(int id, float v) { SetGlobal(id, v); }
    void SetGlobalVector(int id, Vector4 v) { SetGlobal(id, v); }
    void SetGlobalColor(int id, Color c) { SetGlobal(id, Vector4(c)); }
    void SetGlobalMatrix(int id, const Matrix4x4& m) { SetGlobal(id, m); }
    void SetGlobalTexture(int id, Texture* t) { SetGlobal(id, Handle<Texture>(t)); }
    void SetGlobalFloatArray(int id, std::vector<float> v) { SetGlobal(id, std::move(v)); }
    void SetGlobalBuffer(int id, ComputeBuffer* b) { SetGlobal(id, Handle<ComputeBuffer>(b)); }

    // A missing mesh or material records nothing.
    void DrawMesh(Mesh* mesh, const Matrix4x4& matrix, Material* material, int subMesh = 0, int shaderPass = -1,
                  const MaterialPropertyBlock* properties = nullptr);
    // One draw of `matrices.size()` instances; per-instance values are arrays
    // in the block, indexed by instance. More than kMaxInstances is refused
    // (and logged), as is a material without instancing enabled.
    Status DrawMeshInstanced(Mesh* mesh, int subMesh, Material* material, int shaderPass,
                             std::span<const Matrix4x4> matrices, const MaterialPropertyBlock* properties = nullptr);
    // `vertexCount` vertices of `topology`, `instanceCount` times, with the
    // matrix as the object's; nothing is recorded for a count of 0. Refused
    // (and logged) for a missing material, negative counts, a released
    // buffer in the material or block, or a shader that needs storage
    // buffers on a backend without them.
    Status DrawProcedural(const Matrix4x4& matrix, Material* material, int shaderPass, MeshTopology topology,
                          int vertexCount, int instanceCount = 1, const MaterialPropertyBlock* properties = nullptr);
    // Draws `source` (as "_MainTex") over the whole of `dest` (null: the
    // screen) with the material's pass, or copies it without a material.
    // Leaves dest as the target and the matrices as the identity.
    void Blit(Texture* source, RenderTexture* dest, Material* material = nullptr, int pass = -1);
    // The clip-space quad over the whole target, with the matrices in force
    // (a sky or a full-screen effect places its own corners).
    void DrawFullScreen(Material* material, int pass = -1, const MaterialPropertyBlock* properties = nullptr);
    // A draw already made (a renderer's, with its block merged).
    void AddDraw(DrawCommand draw) { Next<DrawCommand>() = std::move(draw); }
    void AddDraw(ProceduralDrawCommand draw) { Next<ProceduralDrawCommand>() = std::move(draw); }
    // A copy of a command made elsewhere, into this buffer's room for it.
    void AddCommand(const RenderCommand& command);
    // Why a draw with the material and block would be refused: a released
    // buffer among their values, or a shader that needs storage buffers on a
    // backend without them. Ok otherwise.
    static Status CheckBuffers(const Material& material, const MaterialPropertyBlock* properties);
    // Why DrawMeshInstanced / DrawProcedural would refuse the draw, logged
    // under the caller's name (null: a Graphics call). Ok otherwise.
    static Status CheckInstancedDraw(const CommandBuffer* caller, const Mesh* mesh, const Material* material,
                                     std::size_t instances, const MaterialPropertyBlock* properties);
    static Status CheckProceduralDraw(const CommandBuffer* caller, const Material* material, int vertexCount,
                                      int instanceCount, const MaterialPropertyBlock* properties);
    // Copies of another buffer's commands, after this one's.
    void Append(const CommandBuffer& other) {
        for (const RenderCommand& c : other.commands()) AddCommand(c);
    }

private:
    // The next slot holding a T (its fields are the caller's to overwrite):
    // the one there, else a spare T further on swapped in, else a new T (the
    // command of another kind that was there moves to the end, keeping its
    // room). So a buffer recorded twice a frame in different orders keeps
    // every command's room.
    template <class T>
    T& Next() {
        if (m_count == m_commands.size()) {
            m_commands.emplace_back(std::in_place_type<T>);
        } else if (!std::holds_alternative<T>(m_commands[m_count])) {
            std::size_t i = m_count + 1;
            while (i < m_commands.size() && !std::holds_alternative<T>(m_commands[i])) ++i;
            if (i == m_commands.size()) m_commands.emplace_back(std::in_place_type<T>);
            std::swap(m_commands[m_count], m_commands[i]);
        }
        return std::get<T>(m_commands[m_count++]);
    }
    // Next<T> for a draw with these values: a spare draw whose values are of
    // the same kinds is preferred, so that a buffer recorded with draws in a
    // different order keeps each value list's room.
    template <class T>
    T& NextDraw(const ShaderProperties* properties);
    template <class V>
    void SetGlobal(int id, V&& value) {
        GlobalValueCommand& c = Next<GlobalValueCommand>();
        c.id = id;
        c.value = std::forward<V>(value);
    }

    // Slots past m_count are kept for the next recording.
    std::vector<RenderCommand> m_commands;
    std::size_t m_count = 0;
};

} // namespace engine
