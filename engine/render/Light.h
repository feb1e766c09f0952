#pragma once
// A light. The world's shaders see one directional light (the sun): the one
// RenderSettings names, else the first enabled directional light, as
// globals: "vurn_LightDirection" (towards the light; w 1 when there is one)
// and "vurn_LightColor" (colour times intensity).

#include <vector>

#include "engine/EnumNames.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

template <>
struct EnumNames<LightType> {
    static constexpr EnumEntry<LightType> table[] = {
        {LightType::Directional, "Directional"}, {LightType::Point, "Point"}, {LightType::Spot, "Spot"}};
};

class Light : public Behaviour {
public:
    LightType type = LightType::Directional;
    Color color = Color::white;
    float intensity = 1.0f;

    // Where the light shines: the transform's forward.
    Vector3 direction() const;

    // Enabled lights of active objects, in order of enabling.
    static std::vector<Light*> allLights();
    // The same into `out`, whose room a caller keeps between frames.
    static void GetAllLights(std::vector<Light*>& out);
    // The settings a template copies.
    static void DescribeFields(FieldList<Light>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

inline const RegisterType<Light, Behaviour> lightRegistration{"engine::Light"};

} // namespace engine
