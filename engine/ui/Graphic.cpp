// Graphic: dirtying, the rebuild into the canvas renderer, raycasts, fades
// and the per-canvas registry.
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/content/Json.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/FastCast.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/MeshModifiers.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/VertexHelper.h"

namespace engine {
namespace {

// Keeps a graphic's mesh and material in its canvas renderer up to date. Setters and scene
// callbacks mark parts dirty and queue the graphic with CanvasUpdateRegistry, and Rebuild does the
// work later, in the PreRender step. An enabled graphic is also listed in GraphicRegistry under
// the nearest enabled canvas at or above it, and the canvas it was listed under is remembered so
// it can be taken out again. Color fades run apart from this: CrossFadeColor fills a shared list
// that UpdateFades steps, and they change the renderer's color, not the graphic's, so they queue
// no rebuild.
struct Fade {
    Handle<Graphic> graphic;
    Color from;
    Color to;
    float duration = 0.0f;
    float elapsed = 0.0f;
    bool ignoreTimeScale = false;
    bool useAlpha = true;
    bool useRGB = true;
};

std::vector<Fade>& Fades() {
    static std::vector<Fade> fades;
    return fades;
}

// Channels left out keep their current value, so lerping towards the result does not move them.
Color Mix(Color current, Color target, bool useRGB, bool useAlpha) {
    return Color(useRGB ? target.r : current.r, useRGB ? target.g : current.g, useRGB ? target.b : current.b,
                 useAlpha ? target.a : current.a);
}

} // namespace

Graphic::~Graphic() = default;

Material* Graphic::defaultGraphicMaterial() {
    // Made at the first call and shared by all callers, so a change to it shows wherever it is
    // used.
    static std::unique_ptr<Material> material = [] {
        auto m = std::make_unique<Material>(Shader::Find("UIDefault"));
        m->SetColor("_Color", Color::white);
        return m;
    }();
    return material.get();
}

void Graphic::SetColor(Color value) {
    if (value == m_color) return;
    m_color = value;
    SetVerticesDirty();
}

Material* Graphic::material() const { return m_material ? m_material.Get() : defaultMaterial(); }

void Graphic::SetMaterial(Material* value) {
    if (m_material.Get() == value) return;
    m_material = value;
    SetMaterialDirty();
}

Material* Graphic::materialForRendering() const {
    Material* current = material();
    if (!gameObject()) return current;
    for (int i = 0; i < gameObject()->componentCount(); ++i) {
        Component* c = gameObject()->GetComponentAtIndex(i);
        auto* modifier = FastCast<IMaterialModifier>(c);
        if (!modifier) continue;
        if (const Behaviour* b = AsBehaviour(c); b && !b->isActiveAndEnabled()) continue;
        // Each modifier gets the result of the one before it, so the order of the components
        // matters.
        current = modifier->GetModifiedMaterial(current);
    }
    return current;
}

Texture* Graphic::mainTexture() const { return Texture2D::whiteTexture(); }

Canvas* Graphic::canvas() const { return m_canvas.Get(); }

CanvasRenderer* Graphic::canvasRenderer() const {
    // Finds the renderer or adds one, then remembers it; asking can therefore add a component to
    // the object. If the renderer is destroyed the handle empties, and the next call looks again.
    if (!m_canvasRenderer && gameObject()) {
        CanvasRenderer* r = gameObject()->GetComponent<CanvasRenderer>();
        if (!r) r = gameObject()->AddComponent<CanvasRenderer>();
        m_canvasRenderer = r;
    }
    return m_canvasRenderer.Get();
}

int Graphic::depth() const {
    // Tests the remembered handle rather than calling canvasRenderer(), so asking for the depth
    // never adds a component.
    if (!m_canvasRenderer) return -1;
    // The order is collected when drawn or asked for, not every frame.
    for (Canvas* c = m_canvas.Get(); c; c = c->parentCanvas())
        if (c->isSortingRoot()) {
            // Called for its effect: it brings the order up to date, so that the depth read below
            // is not a stale one.
            if (c->isActiveAndEnabled()) c->renderersInOrder();
            break;
        }
    return m_canvasRenderer->absoluteDepth();
}

void Graphic::SetAllDirty() {
    SetLayoutDirty();
    SetVerticesDirty();
    SetMaterialDirty();
}

void Graphic::SetLayoutDirty() {
    if (!IsActive()) return;
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void Graphic::SetVerticesDirty() {
    // Changes made while inactive are not queued, but they are not lost either, since OnEnable
    // marks everything dirty.
    if (!IsActive()) return;
    m_vertsDirty = true;
    CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(this);
}

void Graphic::SetMaterialDirty() {
    if (!IsActive()) return;
    m_materialDirty = true;
    CanvasUpdateRegistry::RegisterCanvasElementForGraphicRebuild(this);
}

void Graphic::Rebuild(CanvasUpdate update) {
    // A culled graphic returns with its dirty flags still set, so the work is kept for a rebuild
    // after it comes back into view.
    if (update != CanvasUpdate::PreRender || !canvasRenderer() || canvasRenderer()->cull()) return;
    if (m_vertsDirty) {
        UpdateGeometry();
        m_vertsDirty = false;
    }
    if (m_materialDirty) {
        UpdateMaterial();
        m_materialDirty = false;
    }
}

VertexHelper& Graphic::sharedVertexHelper() {
    // One helper serves all graphics, so its contents last only until the next one rebuilds.
    static VertexHelper helper;
    return helper;
}

void Graphic::UpdateGeometry() {
    VertexHelper& vh = sharedVertexHelper();
    vh.Clear();
    // A rect of negative size adds no vertices, but the modifiers still run and the result is
    // still set, which replaces the old mesh.
    if (rectTransform() && rectTransform()->rect().width >= 0.0f && rectTransform()->rect().height >= 0.0f)
        OnPopulateMesh(vh);
    for (int i = 0; i < gameObject()->componentCount(); ++i) {
        Component* c = gameObject()->GetComponentAtIndex(i);
        auto* modifier = FastCast<IMeshModifier>(c);
        if (!modifier) continue;
        if (const Behaviour* b = AsBehaviour(c); b && !b->isActiveAndEnabled()) continue;
        modifier->ModifyMesh(vh);
    }
    canvasRenderer()->SetMesh(vh);
}

void Graphic::UpdateMaterial() { canvasRenderer()->SetMaterial(materialForRendering(), mainTexture()); }

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    const Rect r = GetPixelAdjustedRect();
    const Color32 c(m_color);
    vh.Clear();
    // The corners go round from bottom left through top left. For a rect from (0, 0) to (100, 50)
    // they are (0, 0), (0, 50), (100, 50) and (100, 0), and the two triangles share the diagonal
    // from corner 0 to corner 2.
    vh.AddVert(Vector3(r.xMin(), r.yMin(), 0.0f), c, Vector2(0.0f, 0.0f));
    vh.AddVert(Vector3(r.xMin(), r.yMax(), 0.0f), c, Vector2(0.0f, 1.0f));
    vh.AddVert(Vector3(r.xMax(), r.yMax(), 0.0f), c, Vector2(1.0f, 1.0f));
    vh.AddVert(Vector3(r.xMax(), r.yMin(), 0.0f), c, Vector2(1.0f, 0.0f));
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
}

bool Graphic::Raycast(Vector2 screenPoint, Camera* eventCamera) const {
    if (!isActiveAndEnabled() || !rectTransform()) return false;
    if (!RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint, eventCamera, raycastPadding))
        return false;
    // Filters from this object up; a group that ignores its parents ends the
    // groups' say, a canvas that sorts on its own ends the walk.
    bool groupsDone = false;
    for (const Transform* t = transform(); t; t = t->parent()) {
        const GameObject* go = t->gameObject();
        bool stop = false;
        for (int i = 0; i < go->componentCount(); ++i) {
            Component* c = go->GetComponentAtIndex(i);
            // Only marks the walk to end after this object; filters on the canvas's own object
            // still get their say, wherever they stand among the components.
            if (auto* cv = FastCast<Canvas>(c); cv && cv->isActiveAndEnabled() && cv->isSortingRoot()) stop = true;
            auto* filter = FastCast<ICanvasRaycastFilter>(c);
            if (!filter) continue;
            if (auto* b = FastCast<Behaviour>(c); b && !b->isActiveAndEnabled()) continue;
            if (auto* group = FastCast<CanvasGroup>(c)) {
                if (groupsDone) continue;
                // The group that ignores its parents is itself still asked below. From then on
                // other groups are skipped, further ones on the same object included, while
                // filters that are not groups still count.
                if (group->ignoreParentGroups()) groupsDone = true;
            }
            if (!filter->IsRaycastLocationValid(screenPoint, eventCamera)) return false;
        }
        if (stop) break;
    }
    return true;
}

Vector2 Graphic::PixelAdjustPoint(Vector2 point) const {
    Canvas* c = canvas();
    // The setting is read from the root canvas, so pixelPerfect on a nested canvas has no effect
    // here.
    if (!c || c->renderMode() == RenderMode::WorldSpace || c->scaleFactor() == 0.0f || !c->rootCanvas()->pixelPerfect)
        return point;
    return RectTransformUtility::PixelAdjustPoint(point, transform(), c);
}

Rect Graphic::GetPixelAdjustedRect() const {
    Canvas* c = canvas();
    if (!rectTransform()) return Rect();
    if (!c || c->renderMode() == RenderMode::WorldSpace || c->scaleFactor() == 0.0f || !c->rootCanvas()->pixelPerfect)
        return rectTransform()->rect();
    return RectTransformUtility::PixelAdjustRect(rectTransform(), c);
}

void Graphic::CrossFadeColor(Color targetColor, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
    CanvasRenderer* r = canvasRenderer();
    if (!r || (!useRGB && !useAlpha)) return;
    auto& fades = Fades();
    // A new fade replaces the running one, even when it is applied at once; otherwise the old fade
    // would overwrite its color on the next step.
    std::erase_if(fades, [this](const Fade& f) { return f.graphic.Get() == this; });
    // Starting from the color shown now avoids a jump. With the renderer at (1, 0, 0, 1), an alpha
    // fade to 0 gets the target (1, 0, 0, 0).
    const Color target = Mix(r->GetColor(), targetColor, useRGB, useAlpha);
    // Returning here for a duration of zero or less also keeps UpdateFades from dividing by zero.
    if (duration <= 0.0f || r->GetColor() == target) {
        r->SetColor(target);
        return;
    }
    fades.push_back(Fade{Handle<Graphic>(this), r->GetColor(), target, duration, 0.0f, ignoreTimeScale, useAlpha, useRGB});
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    // The white is only a filler: with useRGB false its red, green and blue are not used.
    CrossFadeColor(Color(1.0f, 1.0f, 1.0f, alpha), duration, ignoreTimeScale, true, false);
}

void Graphic::UpdateFades() {
    auto& fades = Fades();
    // The index moves on only when the entry stays, because erasing shifts the next fade into this
    // place.
    for (std::size_t i = 0; i < fades.size();) {
        Fade& f = fades[i];
        Graphic* g = f.graphic.Get();
        CanvasRenderer* r = g ? g->canvasRenderer() : nullptr;
        if (!r) {
            fades.erase(fades.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        f.elapsed += f.ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
        // With a duration of 0.5 and 0.2 elapsed, t is 0.4. The clamp makes a long last frame end
        // on the target instead of going past it.
        const float t = std::clamp(f.elapsed / f.duration, 0.0f, 1.0f);
        r->SetColor(Color::Lerp(f.from, f.to, t));
        if (t >= 1.0f) {
            fades.erase(fades.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

void Graphic::Awake() { canvasRenderer(); }

void Graphic::OnEnable() {
    // The canvas must be found first, as both registering and marking the order dirty go by the
    // remembered one.
    CacheCanvas();
    RegisterWithCanvas();
    if (Canvas* c = canvas()) c->rootCanvas()->SetOrderDirty();
    SetAllDirty();
}

void Graphic::OnDisable() {
    UnregisterFromCanvas();
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(this);
    // Emptying the renderer stops the old mesh from being drawn; OnEnable marks everything dirty,
    // so it is filled again.
    if (m_canvasRenderer) m_canvasRenderer->Clear();
    if (Canvas* c = canvas()) c->rootCanvas()->SetOrderDirty();
    m_vertsDirty = m_materialDirty = false;
}

void Graphic::OnDestroy() {
    // The registry keeps plain pointers, so an entry left behind would dangle. After OnDisable the
    // unregistering finds no remembered canvas and does nothing.
    UnregisterFromCanvas();
    CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(this);
}

void Graphic::OnRectTransformDimensionsChange() {
    if (!IsActive()) return;
    SetVerticesDirty();
    SetLayoutDirty();
}

void Graphic::OnTransformParentChanged() {
    if (!IsActive()) return;
    // Leaves the old canvas's list before looking for the new canvas, then marks everything dirty,
    // since layout and pixel snapping depend on the new parents.
    UnregisterFromCanvas();
    CacheCanvas();
    RegisterWithCanvas();
    SetAllDirty();
}

void Graphic::OnCanvasHierarchyChanged() {
    Canvas* before = canvas();
    CacheCanvas();
    // A change higher up that leaves the nearest enabled canvas the same needs no new
    // registration.
    if (before == canvas()) return;
    UnregisterFromCanvas();
    if (IsActive()) RegisterWithCanvas();
}

void Graphic::CacheCanvas() {
    Canvas* found = nullptr;
    // The search starts at this object itself and passes over disabled canvases, so turning a
    // nested canvas off hands its graphics to the next one up.
    for (Transform* t = transform(); t && !found; t = t->parent())
        for (int i = 0; i < t->gameObject()->componentCount() && !found; ++i)
            if (auto* c = FastCast<Canvas>(t->gameObject()->GetComponentAtIndex(i)); c && c->isActiveAndEnabled())
                found = c;
    m_canvas = found;
}

void Graphic::RegisterWithCanvas() {
    if (Canvas* c = canvas()) {
        GraphicRegistry::RegisterGraphicForCanvas(c, this);
        // Kept apart from m_canvas, which may already name the new canvas by the time the graphic
        // is taken out of the old one's list.
        m_registeredCanvas = c;
    }
}

void Graphic::UnregisterFromCanvas() {
    if (m_registeredCanvas) GraphicRegistry::UnregisterGraphicForCanvas(m_registeredCanvas, this);
    m_registeredCanvas = nullptr;
}

// GraphicRegistry

namespace {
// One canvas and the graphics listed under it; an entry is made with its first graphic and removed
// with its last.
struct CanvasGraphics {
    const Canvas* canvas = nullptr;
    std::vector<Graphic*> graphics;
};

std::vector<CanvasGraphics>& CanvasRegistry() {
    static std::vector<CanvasGraphics> registry;
    return registry;
}
// The room of emptied canvases' lists, so a canvas whose graphics come and go (pooled widgets) does not allocate.
std::vector<std::vector<Graphic*>>& SpareLists() {
    static std::vector<std::vector<Graphic*>> spares;
    return spares;
}
} // namespace

const std::vector<Graphic*>& GraphicRegistry::GetGraphicsForCanvas(const Canvas* canvas) {
    // An unknown canvas gets this shared empty list, so callers need no null check. The reference
    // to a real list holds only until graphics are registered or unregistered.
    static const std::vector<Graphic*> none;
    for (const CanvasGraphics& entry : CanvasRegistry())
        if (entry.canvas == canvas) return entry.graphics;
    return none;
}

void GraphicRegistry::RegisterGraphicForCanvas(const Canvas* canvas, Graphic* graphic) {
    if (!canvas || !graphic) return;
    auto& registry = CanvasRegistry();
    auto it = std::find_if(registry.begin(), registry.end(), [&](const CanvasGraphics& e) { return e.canvas == canvas; });
    if (it == registry.end()) {
        std::vector<Graphic*> graphics;
        if (auto& spares = SpareLists(); !spares.empty()) {
            // A spare list is empty but keeps its capacity, which is what saves the allocation.
            graphics = std::move(spares.back());
            spares.pop_back();
        }
        it = registry.insert(registry.end(), CanvasGraphics{canvas, std::move(graphics)});
    }
    // Registering twice has no effect. The list is in order of registration, not in drawing order.
    if (std::find(it->graphics.begin(), it->graphics.end(), graphic) == it->graphics.end())
        it->graphics.push_back(graphic);
}

void GraphicRegistry::UnregisterGraphicForCanvas(const Canvas* canvas, Graphic* graphic) {
    auto& registry = CanvasRegistry();
    auto it = std::find_if(registry.begin(), registry.end(), [&](const CanvasGraphics& e) { return e.canvas == canvas; });
    if (it == registry.end()) return;
    std::erase(it->graphics, graphic);
    if (!it->graphics.empty()) return;
    // The list must be moved out before its entry is erased, or its capacity would be freed with
    // it.
    SpareLists().push_back(std::move(it->graphics));
    registry.erase(it);
}

void Graphic::DescribeFields(FieldList<Graphic>& f) {
    // These bind to the members and not to the setters, so a write through them does not itself
    // mark the graphic dirty.
    f.Add("color", &Graphic::m_color);
    f.Add("raycastTarget", &Graphic::m_raycastTarget);
    f.Add("raycastPadding", &Graphic::raycastPadding);
    f.Add("material", &Graphic::m_material);
}

} // namespace engine
