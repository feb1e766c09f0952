// RenderSettings: the world's fog, ambient colour, sky and sun, and the globals they become.
#include "engine/render/RenderSettings.h"

#include "engine/render/CommandBuffer.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"

namespace engine {
namespace {

// Holds the world's lighting settings and turns them into shader globals. SetGlobals is called
// while each camera's commands are built, before its sky and scene, so a change takes effect from
// the next camera built. The values are plain statics, while sky and sun are kept as handles and
// are not owned. When no usable sun is set, SetGlobals looks for a directional light itself.
Handle<Material>& Sky() {
    static Handle<Material> sky;
    return sky;
}

Handle<Light>& Sun() {
    static Handle<Light> sun;
    return sun;
}

} // namespace

// These starting values are repeated in Reset; change both together.
bool RenderSettings::fog = false;
FogMode RenderSettings::fogMode = FogMode::ExponentialSquared;
Color RenderSettings::fogColor = Color::gray;
float RenderSettings::fogDensity = 0.01f;
float RenderSettings::fogStartDistance = 0.0f;
float RenderSettings::fogEndDistance = 300.0f;
Color RenderSettings::ambientLight = Color::black;
float RenderSettings::ambientIntensity = 1.0f;

Material* RenderSettings::skybox() { return Sky().Get(); }
void RenderSettings::SetSkybox(Material* material) { Sky() = material; }
Light* RenderSettings::sun() { return Sun().Get(); }
void RenderSettings::SetSun(Light* light) { Sun() = light; }

void RenderSettings::Reset() {
    fog = false;
    fogMode = FogMode::ExponentialSquared;
    fogColor = Color::gray;
    fogDensity = 0.01f;
    fogStartDistance = 0.0f;
    fogEndDistance = 300.0f;
    ambientLight = Color::black;
    ambientIntensity = 1.0f;
    Sky() = nullptr;
    Sun() = nullptr;
}

void RenderSettings::SetGlobals(CommandBuffer& buffer) {
    // The names are turned into ids once, on the first call.
    static const int fogColorId = PropertyToID("vurn_FogColor"), fogParamsId = PropertyToID("vurn_FogParams"),
                     ambientId = PropertyToID("vurn_AmbientColor"), lightDirectionId = PropertyToID("vurn_LightDirection"),
                     lightColorId = PropertyToID("vurn_LightColor");
    buffer.SetGlobalColor(fogColorId, fogColor);
    // The first component carries both switch and mode: 0 when fog is off, else the FogMode's
    // number.
    buffer.SetGlobalVector(fogParamsId, Vector4(fog ? static_cast<float>(fogMode) : 0.0f, fogDensity, fogStartDistance,
                                                fogEndDistance));
    // Intensity scales the colour but not alpha: (0.2, 0.4, 0.6) at 0.5 becomes (0.1, 0.2, 0.3).
    buffer.SetGlobalColor(ambientId, Color(ambientLight.r * ambientIntensity, ambientLight.g * ambientIntensity,
                                           ambientLight.b * ambientIntensity, ambientLight.a));
    Light* light = sun();
    if (!light || !light->isActiveAndEnabled()) {
        // Forgets a disabled sun, so that it isn't used when the search below finds nothing.
        light = nullptr;
        static std::vector<Light*> lights;  // kept: a frame's look-up allocates nothing
        Light::GetAllLights(lights);
        // The first directional light in the list's order wins, whatever its brightness.
        for (Light* l : lights)
            if (l->type == LightType::Directional) {
                light = l;
                break;
            }
    }
    if (light) {
        // Shaders get the direction towards the light: one shining along (0, -1, 0) is sent as (0,
        // 1, 0), with 1 in the fourth component.
        const Vector3 toward = -light->direction();
        buffer.SetGlobalVector(lightDirectionId, Vector4(toward.x, toward.y, toward.z, 1.0f));
        const Color c = light->color;
        buffer.SetGlobalColor(lightColorId, Color(c.r * light->intensity, c.g * light->intensity, c.b * light->intensity, c.a));
    } else {
        // Written even without a light, because globals persist and the previous camera's light
        // would otherwise remain.
        buffer.SetGlobalVector(lightDirectionId, Vector4());
        buffer.SetGlobalColor(lightColorId, Color::black);
    }
}

} // namespace engine
