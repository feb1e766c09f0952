#pragma once
// The portrait layout of a top overlay: on a screen narrower than it is high
// the overlay is drawn at half size over twice its anchored area.

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {
class CanvasScaler;
class GameObject;
class RectTransform;
}

namespace vurn {

class MenuAdjuster : public engine::MonoBehaviour {
public:
    engine::Handle<engine::RectTransform> topOverlay;
    // Hidden before the first frame.
    engine::Handle<engine::GameObject> inputsDisplay;
    // Not consulted.
    engine::Handle<engine::CanvasScaler> rootCanvas;

    // Lays the overlay out for a screen of that size in pixels.
    void Adjust(int screenWidth, int screenHeight);

    static void DescribeFields(engine::FieldList<MenuAdjuster>& f);

protected:
    void Start() override;
    void Update() override;
};

namespace detail {
inline const engine::RegisterType<MenuAdjuster, engine::MonoBehaviour> menuAdjusterRegistration{"vurn::MenuAdjuster"};
} // namespace detail

} // namespace vurn
