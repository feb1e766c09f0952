#pragma once
// An interface graphic in a gameplay colour shifted by animated offsets, every frame.
#include <string>

#include "chart/Note.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "render/colors/GameplayColorTypes.h"

namespace engine {
class Graphic;
}

namespace vurn {

// The graphic takes one slot of a note colour kind's blend every frame, its
// hue turned by `hueOffset` (a fraction of the circle) and its saturation,
// lightness and alpha moved by their offsets; clips animate the offsets.
class AnimatedGameplayColorOnGraphic : public engine::MonoBehaviour {
public:
    NoteColorType noteColorType = NoteColorType::Default;
    std::string colorTypeString;
    GameplayColorType colorType = GameplayColorType::EditorColor;
    engine::Handle<engine::Graphic> graphic;
    float hueOffset = 0.0f;
    float saturationOffset = 0.0f;
    float lightnessOffset = 0.0f;
    float alphaOffset = 0.0f;

    static void DescribeFields(engine::FieldList<AnimatedGameplayColorOnGraphic>& f);

protected:
    void Awake() override { colorType = ParseGameplayColorType(colorTypeString); }
    // After the frame's animation step, so this frame's offsets show.
    void LateUpdate() override;
};

namespace detail {
inline const engine::RegisterType<AnimatedGameplayColorOnGraphic, engine::MonoBehaviour>
    animatedGameplayColorOnGraphicType{"vurn::AnimatedGameplayColorOnGraphic"};
} // namespace detail

} // namespace vurn
