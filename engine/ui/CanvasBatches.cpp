// Canvas batching: merging each sorting root's renderers into few meshes,
// and drawing them for the cameras that show them and over the screen.
#include <cstring>

#include "engine/application/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"

namespace engine {
namespace {

// The sorting roots of the last canvas update, in draw order.
struct Drawn {
    // Handles, because the list outlives the update that filled it. The drawing loops resolve each
    // one again and skip a null.
    std::vector<Handle<Canvas>> canvases;
};

Drawn& DrawnCanvases() {
    // One list shared by the canvas update, which fills it, and the drawer, which reads it later
    // in the frame.
    static Drawn drawn;
    return drawn;
}

// A camera-space canvas whose camera is unset or gone falls back to the overlay pass.
// DrawForCamera cannot match it then, as a null camera equals no real one, so it is not drawn
// twice.
bool IsOverlay(const Canvas& root) {
    return root.renderMode() == RenderMode::ScreenSpaceOverlay ||
           (root.renderMode() == RenderMode::ScreenSpaceCamera && !root.worldCamera());
}

// Asking for the batches here is what triggers the batching, so its cost falls on the first pass
// that shows the canvas. The meshes are in the canvas's space, hence its own matrix places them.
void DrawCanvas(Canvas& c, CommandBuffer& buffer) {
    if (const CanvasBatcher* b = c.batches()) b->Draw(buffer, c.transform()->localToWorldMatrix());
}

class CanvasDrawer final : public CanvasDrawing {
public:
    void DrawForCamera(Camera& camera, CommandBuffer& buffer) override {
        for (const Handle<Canvas>& h : DrawnCanvases().canvases) {
            Canvas* c = h.Get();
            if (!c || !c->isActiveAndEnabled()) continue;
            // A nested canvas that overrides sorting is listed on its own but still appears where
            // its root does, so mode, camera and layer are read from the root.
            const Canvas& root = *c->rootCanvas();
            // The culling mask has one bit per layer: a root on layer 5 shows when bit 1 << 5 = 32
            // is set.
            const bool shows =
                (root.renderMode() == RenderMode::ScreenSpaceCamera && root.worldCamera() == &camera) ||
                (root.renderMode() == RenderMode::WorldSpace &&
                 (camera.cullingMask & (1 << root.gameObject()->layer())) != 0);
            if (shows) DrawCanvas(*c, buffer);
        }
    }

    void DrawOverlays(CommandBuffer& buffer) override {
        bool begun = false;
        for (const Handle<Canvas>& h : DrawnCanvases().canvases) {
            Canvas* c = h.Get();
            if (!c || !c->isActiveAndEnabled() || !IsOverlay(*c->rootCanvas())) continue;
            // Set up at the first overlay found and kept for the rest, so a frame without overlays
            // leaves the buffer's viewport and matrices as they were.
            if (!begun) {
                // One world unit is one screen pixel, origin bottom left.
                const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
                buffer.SetViewport(Rect(0.0f, 0.0f, w, h));
                buffer.SetViewProjectionMatrices(Matrix4x4::identity, Matrix4x4::Ortho(0.0f, w, 0.0f, h, -10000.0f, 10000.0f));
                begun = true;
            }
            DrawCanvas(*c, buffer);
        }
    }
};

void InstallDrawing() {
    // Static, as the pipeline keeps using the pointer after this returns. The initializer of the
    // second static runs once, so later calls do not install again.
    static CanvasDrawer drawer;
    static const bool installed = (RenderPipeline::SetCanvasDrawing(&drawer), true);
    (void)installed;
}

const int kMainTex = PropertyToID("_MainTex");
const int kClipRect = PropertyToID("_ClipRect");

// Compares bits, not values: 0 and -0 count as different, which costs one needless rebuild, while
// an unchanged NaN counts as the same and does not force one each frame.
bool SameMatrix(const Matrix4x4& a, const Matrix4x4& b) { return std::memcmp(&a, &b, sizeof(Matrix4x4)) == 0; }

// Changed and Rebuild must share this test: Changed computes a canvas matrix just for the
// renderers that pass, and Append relies on it.
bool Drawable(const CanvasRenderer* r) { return !r->cull() && !r->indices().empty() && r->GetMaterial(); }

// The rectangles matter only when both are clipped. DisableRectClipping leaves the old rectangle
// in the renderer, so comparing it for unclipped ones would split batches for nothing.
bool SameClip(const CanvasBatch& b, const CanvasRenderer* r) {
    return b.clipped == r->hasRectClipping() && (!b.clipped || b.clipRect == r->clipRect());
}

} // namespace

// Replaces the whole list, so a canvas that is no longer a sorting root drops out at the next
// update.
void Canvas::ListForDrawing(const std::vector<Canvas*>& roots) {
    InstallDrawing();
    Drawn& drawn = DrawnCanvases();
    drawn.canvases.clear();
    for (Canvas* c : roots) drawn.canvases.emplace_back(c);
}

const CanvasBatcher* Canvas::batches() {
    // Batches at most once per canvas update. With the serial and the listed update at 7 and the
    // last batching at 6, the first camera updates the batches and records 7; a second camera in
    // that frame gets the same meshes. A canvas not listed in the latest update returns what it
    // had, null if it was never batched.
    if (m_listedUpdate == updateSerial() && m_batchedUpdate != m_listedUpdate && isActiveAndEnabled()) {
        m_batchedUpdate = m_listedUpdate;
        if (!m_batches) m_batches = std::make_unique<CanvasBatcher>();
        m_batches->Update(*this, renderersInOrder());
    }
    return m_batches.get();
}

// Defaulted here, not in the header, because destroying the mesh pointer needs the full Mesh type,
// which the header only declares.
CanvasBatch::CanvasBatch() = default;
CanvasBatch::~CanvasBatch() = default;
CanvasBatch::CanvasBatch(CanvasBatch&&) noexcept = default;
CanvasBatch& CanvasBatch::operator=(CanvasBatch&&) noexcept = default;

CanvasBatcher::CanvasBatcher() = default;
CanvasBatcher::~CanvasBatcher() = default;

bool CanvasBatcher::Update(const Canvas& canvas, const std::vector<CanvasRenderer*>& renderers) {
    // Must come before Rebuild, even for the first build: it records the matrices and alphas that
    // Rebuild bakes into the meshes.
    if (!Changed(canvas, renderers)) return false;
    Rebuild(renderers);
    return true;
}

// Compares and records in one pass. It does not stop at the first difference, since Rebuild goes
// over the whole list and needs the later entries recorded too.
bool CanvasBatcher::Changed(const Canvas& canvas, const std::vector<CanvasRenderer*>& renderers) {
    // A renderer made or destroyed since: a new one may sit where a destroyed one was.
    bool changed = !m_built || m_seen.size() != renderers.size() || m_rendererStamp != CanvasRenderer::setStamp();
    m_rendererStamp = CanvasRenderer::setStamp();
    // Alphas are read again only when a group or the hierarchy changed.
    const bool alphas = changed || m_groupStamp != CanvasGroup::changeStamp() ||
                        m_hierarchyStamp != Transform::hierarchyStamp();
    m_groupStamp = CanvasGroup::changeStamp();
    m_hierarchyStamp = Transform::hierarchyStamp();
    m_seen.resize(renderers.size());
    const Matrix4x4 fromWorld = canvas.transform()->worldToLocalMatrix();
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        const CanvasRenderer* r = renderers[i];
        Seen& s = m_seen[i];
        // A different renderer in this slot makes the stored alpha meaningless, so it is marked
        // unread.
        if (s.renderer != r) {
            s.renderer = r;
            s.alphaRead = false;
            changed = true;
        }
        if (s.version != r->version()) {
            s.version = r->version();
            changed = true;
        }
        if (!Drawable(r)) continue;
        const Matrix4x4 toCanvas = fromWorld * r->transform()->localToWorldMatrix();
        if (!SameMatrix(toCanvas, s.toCanvas)) {
            s.toCanvas = toCanvas;
            changed = true;
        }
        // Only groups and the hierarchy change it, and the walk up is not free.
        if (alphas || !s.alphaRead) {
            const float alpha = r->GetInheritedAlpha();
            s.alphaRead = true;
            if (alpha != s.alpha) {
                s.alpha = alpha;
                changed = true;
            }
        }
    }
    m_built = true;
    return changed;
}

// Merges neighbours only, because reordering would change what overlaps what. Materials A, A, B, A
// with equal texture and clip give three batches, starting at 0, 2 and 3 with counts 2, 1 and 1.
// An undrawn renderer does not end a run and is not counted, so a batch may span more indices than
// its count.
void CanvasBatcher::Rebuild(const std::vector<CanvasRenderer*>& renderers) {
    ++m_rebuilds;
    m_batchCount = 0;
    CanvasBatch* open = nullptr;
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        const CanvasRenderer* r = renderers[i];
        if (!Drawable(r)) continue;
        if (!open || open->material.Get() != r->GetMaterial() || open->texture.Get() != r->GetTexture() ||
            !SameClip(*open, r)) {
            // Close fills the batch at m_batchCount - 1, so it must run before the count grows.
            // Growing the vector may move the batches, which is why the pointer is taken again
            // afterwards.
            if (open) Close();
            if (static_cast<std::size_t>(m_batchCount) == m_batches.size()) m_batches.emplace_back();
            open = &m_batches[static_cast<std::size_t>(m_batchCount++)];
            open->material = r->GetMaterial();
            open->texture = r->GetTexture();
            open->clipped = r->hasRectClipping();
            open->clipRect = r->clipRect();
            open->firstRenderer = static_cast<int>(i);
            open->rendererCount = 0;
        }
        ++open->rendererCount;
        Append(m_seen[i]);
    }
    if (open) Close();
}

void CanvasBatcher::Append(const Seen& seen) {
    const CanvasRenderer& r = *seen.renderer;
    // Shifts the renderer's indices past the vertices already gathered: after a quad of 4, the
    // triangle 0, 1, 2 becomes 4, 5, 6.
    const int base = static_cast<int>(m_positions.size());
    Color tint = r.GetColor();
    tint.a *= seen.alpha;
    for (const UIVertex& v : r.vertices()) {
        // Baking the position into canvas space lets renderers with different transforms share one
        // draw.
        m_positions.push_back(seen.toCanvas.MultiplyPoint3x4(v.position));
        m_colors.push_back(v.color.ToColor() * tint);
        m_uv0.emplace_back(v.uv0.x, v.uv0.y);
        m_uv1.emplace_back(v.uv1.x, v.uv1.y);
    }
    const int count = static_cast<int>(r.vertices().size());
    // Checked against the renderer's own vertex count before the shift, so a bad index cannot
    // reach another renderer's vertices.
    for (int index : r.indices())
        if (index >= 0 && index < count) m_indices.push_back(base + index);
    // A triangle cut short by a bad index is dropped whole.
    m_indices.resize(m_indices.size() - m_indices.size() % 3);
}

// Emptying the gathered arrays at the end makes the next batch's indices start from 0 again.
void CanvasBatcher::Close() {
    CanvasBatch& b = m_batches[static_cast<std::size_t>(m_batchCount - 1)];
    if (!b.mesh) b.mesh = std::make_unique<Mesh>("Canvas batch");
    Mesh& mesh = *b.mesh;
    mesh.Clear();
    mesh.AssignVertices(m_positions);
    mesh.AssignColors(m_colors);
    mesh.AssignUVs(0, m_uv0);
    mesh.AssignUVs(1, m_uv1);
    (void)mesh.AssignTriangles(m_indices);  // every index was checked against its renderer's vertices
    m_positions.clear();
    m_colors.clear();
    m_uv0.clear();
    m_uv1.clear();
    m_indices.clear();
}

void CanvasBatcher::Draw(CommandBuffer& buffer, const Matrix4x4& canvasToWorld) const {
    for (int i = 0; i < m_batchCount; ++i) {
        const CanvasBatch& b = m_batches[static_cast<std::size_t>(i)];
        // The material is held by handle and may have gone since the meshes were built.
        if (!b.material || !b.mesh || b.mesh->triangles().empty()) continue;
        // One kept block (values replaced in place), copied into the buffer's room for a draw of its kinds.
        static MaterialPropertyBlock block;
        block.properties().Set(kMainTex, b.texture);
        const Rect& c = b.clipRect;
        // The block is reused between draws, so an unclipped batch must write a huge rectangle or
        // it would keep the previous batch's clip. A clip at (10, 20) sized 100 by 50 is passed as
        // 10, 20, 110, 70.
        block.properties().Set(kClipRect, b.clipped ? Vector4(c.xMin(), c.yMin(), c.xMax(), c.yMax())
                                                    : Vector4(-1e30f, -1e30f, 1e30f, 1e30f));
        buffer.DrawMesh(b.mesh.get(), canvasToWorld, b.material.Get(), 0, -1, &block);
    }
}

} // namespace engine
