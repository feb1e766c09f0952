// ObjectRenderedToTextureHandle's displays, and the resolution scale of a graphic.
#include "ui/disc/RenderToTextureSeam.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace vurn {

// Keeps the list of displays showing one rendered copy, derives the copy's resolution from them
// and tells them to take their picture. The list holds plain pointers, so a display must be
// removed before it dies.
void ObjectRenderedToTextureHandle::AddTarget(RenderableFromRenderTexture* target) {
    if (target && std::find(m_renderTargets.begin(), m_renderTargets.end(), target) == m_renderTargets.end())
        m_renderTargets.push_back(target);
}

void ObjectRenderedToTextureHandle::RemoveTarget(RenderableFromRenderTexture* target) {
    m_renderTargets.erase(std::remove(m_renderTargets.begin(), m_renderTargets.end(), target), m_renderTargets.end());
}

int ObjectRenderedToTextureHandle::RenderResolution() const {
    if (m_renderTargets.empty()) return 0;
    // Displays wanting 100 and 300 pixels give 300; a single one wanting 10 gives 24.
    int largest = MinimumResolution;
    for (const RenderableFromRenderTexture* target : m_renderTargets)
        largest = std::max(largest, target->PreferredResolution());
    return largest;
}

void ObjectRenderedToTextureHandle::PrepareTargets() {
    // A display may leave the list while being told; no copy, as this runs every frame.
    for (std::size_t i = 0; i < m_renderTargets.size();) {
        RenderableFromRenderTexture* target = m_renderTargets[i];
        target->PrepareForHandle(*this);
        // Moves on only if the slot still holds the same display. When the one at 0 removes
        // itself, the next slides into 0 and would otherwise be skipped.
        if (i < m_renderTargets.size() && m_renderTargets[i] == target) ++i;
    }
}

bool ObjectRenderedToTextureHandle::NeedsNewHandle(const ObjectRenderedToTextureHandle* oldHandle,
                                                   const engine::GameObject* template_,
                                                   const IUniqueRenderObjectKey* uniqueKey) {
    // Keys are compared by pointer, not through Equals, so an equal key in another object still
    // asks for a new handle.
    return !oldHandle || oldHandle->template_.Get() != template_ || oldHandle->uniqueKey.get() != uniqueKey;
}

float ISceneObjectsToRenderTexture::GetResolutionScale(const engine::Graphic* graphic) {
    if (!graphic) return 1.0f;
    const engine::Canvas* canvas = graphic->canvas();
    if (canvas && canvas->rootCanvas()->renderMode() == engine::RenderMode::ScreenSpaceCamera) return canvas->scaleFactor();
    return graphic->transform()->lossyScale().x;
}

} // namespace vurn
