// Renderer: its world matrix, bounds and the list of enabled renderers.
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/content/Json.h"
#include "engine/render/GeometryUtility.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

std::vector<Handle<Renderer>>& EnabledRenderers() {
    // With room for a busy scene, so pooled renderers enabled mid-play do not regrow it.
    static std::vector<Handle<Renderer>> renderers = [] {
        std::vector<Handle<Renderer>> made;
        made.reserve(4096);
        return made;
    }();
    return renderers;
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
    std::erase_if(EnabledRenderers(), [](const Handle<Renderer>& h) { return h.IsMissing(); });
    for (const Handle<Renderer>& h : EnabledRenderers())
        if (h->isActiveAndEnabled()) out.push_back(h.Get());
}

void Renderer::OnEnable() { EnabledRenderers().emplace_back(this); }

void Renderer::OnDisable() {
    std::erase_if(EnabledRenderers(), [this](const Handle<Renderer>& h) { return h.Get() == this || h.IsMissing(); });
}

void Renderer::DescribeFields(FieldList<Renderer>& f) { f.Add("sharedMaterials", &Renderer::sharedMaterials); }

void MeshRenderer::DescribeFields(FieldList<MeshRenderer>& f) {
    f.Base<Renderer>();
    f.Add("mesh", &MeshRenderer::mesh);
}

} // namespace engine
