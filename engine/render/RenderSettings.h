#pragma once
// The world's look, shared by every camera: fog, ambient colour, the global
// sky and the sun. Each camera's commands set them as global shader values:
//   "vurn_FogColor", "vurn_FogParams" (mode 0 off / 1 linear / 2 exp / 3 exp2,
//   density, start, end), "vurn_AmbientColor", and the light's (Light.h).
// Fog runs on view depth.

#include "engine/EnumNames.h"
#include "engine/math/Color.h"

namespace engine {

class CommandBuffer;
class Light;
class Material;

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

template <>
struct EnumNames<FogMode> {
    static constexpr EnumEntry<FogMode> table[] = {{FogMode::Linear, "Linear"},
                                                   {FogMode::Exponential, "Exponential"},
                                                   {FogMode::ExponentialSquared, "ExponentialSquared"}};
};

class RenderSettings {
public:
    static bool fog;
    static FogMode fogMode;
    static Color fogColor;
    static float fogDensity;
    static float fogStartDistance;
    static float fogEndDistance;
    static Color ambientLight;
    // Scales the ambient colour's RGB in "vurn_AmbientColor".
    static float ambientIntensity;

    // The sky of cameras that clear to Skybox without one of their own.
    static Material* skybox();
    static void SetSkybox(Material* material);
    // The light shaders see; null picks the first enabled directional light.
    static Light* sun();
    static void SetSun(Light* light);
    // Back to no fog, black ambient at intensity 1, no sky and no chosen sun.
    static void Reset();

    // Records the values above as globals.
    static void SetGlobals(CommandBuffer& buffer);
};

} // namespace engine
