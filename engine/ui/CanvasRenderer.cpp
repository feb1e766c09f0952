// CanvasRenderer: a graphic's drawn state and its inherited alpha.
#include "engine/ui/CanvasRenderer.h"

#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/scene/FastCast.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

namespace {
// The global counter keeps versions unique, so a renderer replaced in the
// same place never looks unchanged.
std::uint64_t g_versions = 1;
std::uint64_t g_setStamp = 0;
} // namespace

CanvasRenderer::CanvasRenderer() { ++g_setStamp; }
CanvasRenderer::~CanvasRenderer() { ++g_setStamp; }

std::uint64_t CanvasRenderer::setStamp() { return g_setStamp; }

void CanvasRenderer::Touch() { m_version = ++g_versions; }

void CanvasRenderer::SetColor(Color color) {
    if (color == m_color) return;
    m_color = color;
    Touch();
}

void CanvasRenderer::SetAlpha(float alpha) {
    if (alpha == m_color.a) return;
    m_color.a = alpha;
    Touch();
}

float CanvasRenderer::GetInheritedAlpha() const {
    float alpha = 1.0f;
    for (Transform* t = transform(); t; t = t->parent()) {
        GameObject* go = t->gameObject();
        for (int i = 0; i < go->componentCount(); ++i) {
            auto* group = FastCast<CanvasGroup>(go->GetComponentAtIndex(i));
            if (!group || !group->isActiveAndEnabled()) continue;
            alpha *= group->alpha();
            if (group->ignoreParentGroups()) return alpha;
        }
        // Groups above a root canvas are not part of its interface.
        for (int i = 0; i < go->componentCount(); ++i)
            if (auto* c = FastCast<Canvas>(go->GetComponentAtIndex(i)); c && c->isActiveAndEnabled() && c->isRootCanvas())
                return alpha;
    }
    return alpha;
}

void CanvasRenderer::SetCull(bool value) {
    if (value == m_cull) return;
    m_cull = value;
    Touch();
}

void CanvasRenderer::SetMesh(const VertexHelper& mesh) {
    m_vertices = mesh.vertices();
    m_indices = mesh.indices();
    Touch();
}

void CanvasRenderer::SetMaterial(Material* material, Texture* texture) {
    if (m_material.Get() == material && m_texture.Get() == texture) return;
    m_material = material;
    m_texture = texture;
    Touch();
}

void CanvasRenderer::Clear() {
    m_vertices.clear();
    m_indices.clear();
    Touch();
}

void CanvasRenderer::EnableRectClipping(const Rect& clipRect) {
    if (m_hasClip && clipRect == m_clipRect) return;
    m_hasClip = true;
    m_clipRect = clipRect;
    Touch();
}

void CanvasRenderer::DisableRectClipping() {
    if (!m_hasClip) return;
    m_hasClip = false;
    Touch();
}

// Nothing is kept: what it draws is rebuilt by its graphic.
void CanvasRenderer::DescribeFields(FieldList<CanvasRenderer>&) {}

} // namespace engine
