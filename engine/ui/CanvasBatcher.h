#pragma once
// What a sorting-root canvas draws: its renderers in order, each run of
// renderers with the same material, texture and clip merged into one mesh in
// the canvas's space (colours times the renderer's colour and inherited
// alpha). The meshes are built again only when something drawn changed: a
// renderer's version, the order, a renderer's place in the canvas, or a
// canvas group.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Canvas;
class CanvasRenderer;
class CommandBuffer;
class Material;
class Mesh;
class Texture;

struct CanvasBatch {
    CanvasBatch();
    ~CanvasBatch();
    CanvasBatch(CanvasBatch&&) noexcept;
    CanvasBatch& operator=(CanvasBatch&&) noexcept;

    Handle<Material> material;
    Handle<Texture> texture;
    bool clipped = false;
    // In the canvas's space.
    Rect clipRect;
    // The renderers merged (indices into the canvas's renderersInOrder()).
    int firstRenderer = 0;
    int rendererCount = 0;
    std::unique_ptr<Mesh> mesh;
};

class CanvasBatcher {
public:
    CanvasBatcher();
    ~CanvasBatcher();

    // Builds the batches again if anything drawn changed; true when it did.
    bool Update(const Canvas& canvas, const std::vector<CanvasRenderer*>& renderers);
    // One draw per batch, the canvas's space placed in the world by canvasToWorld.
    void Draw(CommandBuffer& buffer, const Matrix4x4& canvasToWorld) const;

    int batchCount() const { return m_batchCount; }
    // i in [0, batchCount()).
    const CanvasBatch& batch(int i) const { return m_batches[static_cast<std::size_t>(i)]; }
    // How many times the meshes were built.
    std::uint64_t rebuildCount() const { return m_rebuilds; }

private:
    struct Seen {
        const CanvasRenderer* renderer = nullptr;
        std::uint64_t version = 0;
        Matrix4x4 toCanvas;
        float alpha = 1.0f;
        bool alphaRead = false;
    };
    bool Changed(const Canvas& canvas, const std::vector<CanvasRenderer*>& renderers);
    void Rebuild(const std::vector<CanvasRenderer*>& renderers);
    void Append(const Seen& seen);
    void Close();

    std::vector<Seen> m_seen;
    std::uint64_t m_groupStamp = 0;
    std::uint64_t m_hierarchyStamp = 0;
    std::uint64_t m_rendererStamp = 0;
    bool m_built = false;
    // Only the first m_batchCount are in use; the rest keep their meshes for later.
    std::vector<CanvasBatch> m_batches;
    int m_batchCount = 0;
    // The batch being filled.
    std::vector<Vector3> m_positions;
    std::vector<Color> m_colors;
    std::vector<Vector2> m_uv0;
    std::vector<Vector2> m_uv1;
    std::vector<int> m_indices;
    std::uint64_t m_rebuilds = 0;
};

} // namespace engine
