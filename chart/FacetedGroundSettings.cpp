// FacetedGroundSettings: its flattened copy, the blend of two copies, and the collection's name stepping.
#include "chart/FacetedGroundSettings.h"

#include "chart/WorldReferences.h"
#include "core/math/MathUtils.h"
#include "engine/bundles/AssetBundle.h"
#include "engine/content/Json.h"
#include "framework/game/GlobalReferences.h"

namespace vurn {
namespace {

// Gives null when the loaded object is missing or is not a texture, so a caller's slot can stay
// empty even after the fallback.
engine::Texture* GlobalTexture(AssetReference<>& reference) {
    reference.AttemptLoad();
    return dynamic_cast<engine::Texture*>(reference.loadedObject());
}

// Clamping the factor means values of t outside 0 to 1 stop at a or b instead of overshooting.
engine::Vector2 LerpGround(engine::Vector2 a, engine::Vector2 b, float t) {
    const float c = MathUtils::Clamp01(t);
    return engine::Vector2(a.x + (b.x - a.x) * c, a.y + (b.y - a.y) * c);
}

float LerpGround(float a, float b, float t) { return a + (b - a) * MathUtils::Clamp01(t); }

} // namespace

// The asset's own values are copied first and only the gaps are filled afterwards, so the asset
// itself is never changed. A missing sky is left empty here, because GetFinalSkyboxTexture picks
// its fallback when asked.
FacetedGroundSettings::Values::Values(const FacetedGroundSettings* s) {
    if (!s) return;
    isSet = true;
    editorColor = s->editorColor;
    skyboxColor = s->skyboxColor;
    heightScale = s->heightScale;
    heightScale2 = s->heightScale2;
    heightOffset = s->heightOffset;
    heightMapSpeed = s->heightMapSpeed;
    AmplitudeMapSpeed = s->AmplitudeMapSpeed;
    heightMap = s->heightMap;
    matCap = s->matCap;
    matCap2 = s->matCap2;
    spectrumColouring = s->spectrumColouring;
    skyboxTexture = s->skyboxTexture;
    m_lightingAnimation = s->lightingAnimation;
    m_lighting = s->lighting;
    // Without a GlobalReferences instance the missing textures stay empty. The height map falls
    // back to a different texture from the colouring and the two mat-caps.
    if (GlobalReferences* references = GlobalReferences::Instance()) {
        if (!spectrumColouring) spectrumColouring = GlobalTexture(references->blankWhiteTexture);
        if (!matCap) matCap = GlobalTexture(references->blankWhiteTexture);
        if (!matCap2) matCap2 = GlobalTexture(references->blankWhiteTexture);
        if (!heightMap) heightMap = GlobalTexture(references->blankTexture);
    }
}

// Zeroing useAmount affects this copy's lighting only, not the asset's. Setting isSet makes even a
// default-built value count as present, so finalSkyboxColor then returns skyboxColor instead of
// white.
void FacetedGroundSettings::Values::SetAnimationClip(engine::AnimationClip* clip) {
    if (!clip) return;
    m_lightingAnimation = clip;
    m_lighting.useAmount = 0.0f;
    isSet = true;
}

engine::Cubemap* FacetedGroundSettings::Values::GetFinalSkyboxTexture(const Background* fallbackBackground) const {
    if (engine::Cubemap* own = skyboxTexture.Get()) return own;
    return fallbackBackground ? fallbackBackground->skyboxTexture.Get() : nullptr;
}

FacetedGroundSettings::Values FacetedGroundSettings::Values::Lerp(const Values& a, const Values& b, float t) {
    // Handles, the clip and the lighting cannot be mixed, so one side supplies them all. With
    // heightScale 1 in a and 3 in b, t = 0.25 gives 1.5 with a's textures; from t = 0.5 on, the
    // textures are b's.
    const bool takeB = t >= 0.5f;
    const Values& taken = takeB ? b : a;
    Values r;
    r.isSet = taken.isSet;
    r.editorColor = engine::Color::Lerp(a.editorColor, b.editorColor, t);
    r.skyboxColor = engine::Color::Lerp(a.skyboxColor, b.skyboxColor, t);
    r.heightScale = LerpGround(a.heightScale, b.heightScale, t);
    r.heightScale2 = LerpGround(a.heightScale2, b.heightScale2, t);
    r.heightOffset = LerpGround(a.heightOffset, b.heightOffset, t);
    r.heightMapSpeed = LerpGround(a.heightMapSpeed, b.heightMapSpeed, t);
    r.AmplitudeMapSpeed = LerpGround(a.AmplitudeMapSpeed, b.AmplitudeMapSpeed, t);
    r.heightMap = taken.heightMap;
    r.matCap = taken.matCap;
    r.matCap2 = taken.matCap2;
    r.spectrumColouring = taken.spectrumColouring;
    r.skyboxTexture = taken.skyboxTexture;
    r.m_lightingAnimation = taken.m_lightingAnimation;
    r.m_lighting = taken.m_lighting;
    // Does not follow the 0.5 switch: b's time wins at any t when it has one, and a's is only the
    // fallback.
    r.trackTime = b.trackTime ? b.trackTime : a.trackTime;
    return r;
}

void FacetedGroundSettings::DescribeFields(engine::FieldList<FacetedGroundSettings>& f) {
    f.Base<engine::Asset>();
    f.Add("editorColor", &FacetedGroundSettings::editorColor);
    f.Add("heightScale", &FacetedGroundSettings::heightScale);
    f.Add("heightScale2", &FacetedGroundSettings::heightScale2);
    f.Add("heightOffset", &FacetedGroundSettings::heightOffset);
    f.Add("heightMapSpeed", &FacetedGroundSettings::heightMapSpeed);
    f.Add("AmplitudeMapSpeed", &FacetedGroundSettings::AmplitudeMapSpeed);
    f.Add("heightMap", &FacetedGroundSettings::heightMap);
    f.Add("matCap", &FacetedGroundSettings::matCap);
    f.Add("matCap2", &FacetedGroundSettings::matCap2);
    f.Add("spectrumColouring", &FacetedGroundSettings::spectrumColouring);
    f.Add("skyboxTexture", &FacetedGroundSettings::skyboxTexture);
    f.Add("skyboxColor", &FacetedGroundSettings::skyboxColor);
    f.Add("lightingAnimation", &FacetedGroundSettings::lightingAnimation);
    f.Add("lighting", &FacetedGroundSettings::lighting);
}

// Fills the entries that have no settings yet from an already loaded bundle; an entry named
// "Desert" looks for the asset "Desert Ground". If the bundle is not loaded, nothing changes.
void FacetedGroundSettingsCollection::ResolveEntriesByName(std::string_view bundleName) {
    engine::AssetBundle* bundle = engine::AssetBundle::FindLoaded(bundleName);
    if (!bundle) return;
    for (GroundSettings& entry : colletion) {
        // Entries that already hold settings are kept, so repeated calls only work on the gaps.
        if (entry.groundSettings.Get()) continue;
        const std::string name = entry.name + " Ground";
        if (!bundle->Contains(name)) continue;
        auto loaded = bundle->LoadAsset<FacetedGroundSettings>(name);
        // A failed load leaves the entry empty and the loop goes on, so a later call can try it
        // again.
        if (loaded.Ok()) entry.groundSettings.Set(loaded.value);
    }
}

std::string FacetedGroundSettingsCollection::GetNext(std::string_view settingsName, int direction) const {
    // Without entries there is no index to wrap to, so the result is an empty name.
    if (colletion.empty()) return {};
    const int count = static_cast<int>(colletion.size());
    // A negative index from the name lookup is raised to 0 before stepping, so direction 1 then
    // leads to the second entry. Wrapping joins the ends: with three entries, index 2 plus 1
    // returns to index 0.
    const int index = MathUtils::Repeat(MathUtils::Max(GetIndexOfGroundSettingsName(settingsName), 0) + direction, count);
    return colletion[static_cast<std::size_t>(index)].name;
}

} // namespace vurn
