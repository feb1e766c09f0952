#pragma once
// The raycaster of a canvas: a screen point hits the canvas's graphics that
// take rays (raycast target, drawn, and every raycast filter above agrees),
// topmost first.
#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/ui/EventSystem.h"

namespace engine {

class Canvas;
class Graphic;

class GraphicRaycaster : public BaseRaycaster {
public:
    // What, besides graphics, may stand in front of them. There is no
    // physics to put anything there.
    enum class BlockingObjects { None = 0 };

    // Graphics turned away from the camera are not hit.
    bool ignoreReversedGraphics = true;
    BlockingObjects blockingObjects = BlockingObjects::None;

    void Raycast(Vector2 screenPosition, std::vector<RaycastResult>& resultAppendList) const override;
    // Null for an overlay, or a camera canvas without its camera.
    Camera* eventCamera() const override;
    // An overlay canvas sorts by its own order and draws after every camera.
    int sortOrderPriority() const override;
    int renderOrderPriority() const override;
    const BaseRaycaster* rootRaycaster() const override;

    // The canvas of this object; null without one.
    Canvas* canvas() const;

private:
    bool FacesViewer(const Graphic& graphic, const Camera* camera) const;

    mutable std::vector<const Graphic*> m_hits;
};

namespace detail {
inline const RegisterType<GraphicRaycaster, BaseRaycaster> graphicRaycasterRegistration{"engine::GraphicRaycaster"};
} // namespace detail

} // namespace engine
