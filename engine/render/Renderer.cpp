// Renderer: its world matrix, bounds and the list of enabled renderers.
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/content/Json.h"
#include "engine/render/GeometryUtility.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
// The enabled renderers in the order they were enabled. A disabled one leaves
// a hole (found by its slot, not searched for), closed up in order when the
// renderers are next walked: pooled objects switched on and off every frame
// cost no walk of the whole list each.
struct EnabledRendererList {
    std::vector<Handle<Renderer>> renderers;
    std::size_t holes = 0;

    EnabledRendererList() {
        // With room for a busy scene, so pooled renderers enabled mid-play do not regrow it.
        renderers.reserve(4096);
    }
    void Add(Renderer* r) {
        if (holes > 64 && holes * 2 > renderers.size()) Compact();
        r->m_enabledSlot = static_cast<int>(renderers.size());
        renderers.emplace_back(r);
    }
    void Remove(Renderer* r) {
        const int slot = r->m_enabledSlot;
        r->m_enabledSlot = -1;
        if (slot >= 0 && static_cast<std::size_t>(slot) < renderers.size() &&
            renderers[static_cast<std::size_t>(slot)].Get() == r) {
            renderers[static_cast<std::size_t>(slot)].Reset();
            ++holes;
            return;
        }
        // Not where it was listed: searched for, as every listing of it must go.
        std::erase_if(renderers, [r](const Handle<Renderer>& h) { return h.Get() == r; });
        Compact();
    }
    // Drops the holes and the destroyed, keeping the order of the rest.
    void Compact() {
        std::erase_if(renderers, [](const Handle<Renderer>& h) { return h.IsMissing(); });
        holes = 0;
        for (std::size_t i = 0; i < renderers.size(); ++i) renderers[i]->m_enabledSlot = static_cast<int>(i);
    }
};

namespace {

EnabledRendererList& EnabledRenderers() {
    static EnabledRendererList list;
    return list;
}

} // namespace

Matrix4x4 Renderer::localToWorldMatrix() const {
    const Transform* t = transform();
    return t ? t->localToWorldMatrix() : Matrix4x4::identity;
}

Bounds Renderer::bounds() const {
    const Mesh* mesh = GetMesh();
    if (!mesh) return Bounds(localToWorldMatrix().GetPosition(), Vector3::zero);
    return GeometryUtility::TransformBounds(localToWorldMatrix(), mesh->bounds());
}

std::vector<Renderer*> Renderer::allRenderers() {
    std::vector<Renderer*> out;
    GetAllRenderers(out);
    return out;
}

void Renderer::GetAllRenderers(std::vector<Renderer*>& out) {
    out.clear();
    EnabledRendererList& list = EnabledRenderers();
    list.Compact();
    for (const Handle<Renderer>& h : list.renderers)
        if (h->isActiveAndEnabled()) out.push_back(h.Get());
}

void Renderer::GetAllRenderers(std::vector<Renderer*>& out, int layerMask) {
    out.clear();
    EnabledRendererList& list = EnabledRenderers();
    list.Compact();
    // The layer first: it is one read, the activity a walk up the hierarchy.
    for (const Handle<Renderer>& h : list.renderers) {
        const int layer = h->gameObject() ? h->gameObject()->layer() : 0;
        if ((layerMask & (1 << layer)) != 0 && h->isActiveAndEnabled()) out.push_back(h.Get());
    }
}

void Renderer::OnEnable() { EnabledRenderers().Add(this); }

void Renderer::OnDisable() { EnabledRenderers().Remove(this); }

void Renderer::DescribeFields(FieldList<Renderer>& f) { f.Add("sharedMaterials", &Renderer::sharedMaterials); }

void MeshRenderer::DescribeFields(FieldList<MeshRenderer>& f) {
    f.Base<Renderer>();
    f.Add("mesh", &MeshRenderer::mesh);
}

} // namespace engine
