// ObjectRenderedToTextureHandle's displays, and the resolution scale of a graphic.
#include "ui/disc/RenderToTextureSeam.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace vurn {

void ObjectRenderedToTextureHandle::AddTarget(RenderableFromRenderTexture* display) {
    if (display && std::find(m_targets.begin(), m_targets.end(), display) == m_targets.end()) m_targets.push_back(display);
}

void ObjectRenderedToTextureHandle::RemoveTarget(RenderableFromRenderTexture* display) {
    m_targets.erase(std::remove(m_targets.begin(), m_targets.end(), display), m_targets.end());
}

int ObjectRenderedToTextureHandle::RenderResolution() const {
    if (m_targets.empty()) return 0;
    int largest = MinimumResolution;
    for (const RenderableFromRenderTexture* display : m_targets) largest = std::max(largest, display->PreferredResolution());
    return largest;
}

void ObjectRenderedToTextureHandle::PrepareTargets() {
    // A display may leave the list while being told.
    const std::vector<RenderableFromRenderTexture*> displays = m_targets;
    for (RenderableFromRenderTexture* display : displays) display->PrepareForHandle(this);
}

float ISceneObjectsToRenderTexture::GetResolutionScale(const engine::Graphic* graphic) {
    if (!graphic) return 1.0f;
    const engine::Canvas* canvas = graphic->canvas();
    if (canvas && canvas->rootCanvas()->renderMode() == engine::RenderMode::ScreenSpaceCamera) return canvas->scaleFactor();
    return graphic->transform()->lossyScale().x;
}

} // namespace vurn
