#pragma once
// The project's named render layers. Each is looked up once in the engine's
// layer table by its name; a name the table lacks gives index -1 and mask 0
// (and a warning), so an object is never put on a wrong layer silently.

#include <string_view>

namespace engine {
class GameObject;
}

namespace vurn {

class Layers {
public:
    class Layer {
    public:
        int Index() const { return m_index; }
        std::string_view Name() const { return m_name; }
        int Mask() const { return m_mask; }
        operator int() const { return m_index; }

        // Puts the object, and with allChildren every descendant (depth first), on
        // this layer; nothing for a missing object or a layer the table lacks.
        void ApplyToObject(engine::GameObject* object, bool allChildren) const;

    private:
        friend class Layers;
        explicit Layer(std::string_view name);
        std::string_view m_name;
        int m_index = -1;
        int m_mask = 0;
    };

    static const Layer& Default();
    static const Layer& Particles();
    static const Layer& Glow();
    static const Layer& Notes();
    static const Layer& Background();
    static const Layer& Background2();
    static const Layer& TrackTexture();
    static const Layer& UI();
    static const Layer& UIPanels();
    static const Layer& WheelPanel();
    static const Layer& Wheel();
    static const Layer& HeightMap();
    static const Layer& HeightMap2();
    static const Layer& Wheel2();
    static const Layer& HudLeft();
    static const Layer& HudRight();
    static const Layer& RenderTexture();

    static bool IsHeightmapLayer(int layer);
};

} // namespace vurn
