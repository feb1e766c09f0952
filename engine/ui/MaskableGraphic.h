#pragma once
// A graphic that masks (stencil masks above it) and rect masks can clip.
#include "engine/scene/Event.h"
#include "engine/ui/Graphic.h"

namespace engine {

class MaskableGraphic : public Graphic {
public:
    bool maskable() const { return m_maskable; }
    void SetMaskable(bool value) {
        if (value == m_maskable) return;
        m_maskable = value;
        SetMaterialDirty();
    }
    // Raised when the graphic becomes culled by its rect mask, or no longer is.
    Event<bool> onCullStateChanged;

private:
    bool m_maskable = true;
};

} // namespace engine
