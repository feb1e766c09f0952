// Tests of the time-keyed blend, the lighting value and the ground looks with their blend and collection.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <limits>
#include <memory>
#include <vector>

#include "chart/BlendHelper.h"
#include "chart/FacetedGroundSettings.h"
#include "chart/LightingSettings.h"
#include "chart/WorldReferences.h"
#include "engine/content/AssetCodec.h"
#include "engine/content/RuntimeAssets.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/SceneTest.h"

namespace vurn {
namespace {

// Checks how time-keyed values blend into one another, first on plain blend arithmetic and then on
// the lighting and ground values. A small key with an id lets a blend result be traced back to the
// keys it picked. The lighting tests start from one shared sample and change a few fields, so a
// computed value can be compared with its source. The last ground test reads authored JSON through
// relative paths, so it depends on the working directory.
struct Key {
    float time = 0.0f;
    float transitionLength = 0.0f;
    int id = -1;
    float Time() const { return time; }
    void Time(float value) { time = value; }
    float TransitionLength() const { return transitionLength; }
    void TransitionLength(float value) { transitionLength = value; }
};

// Each key's transition starts at its own time and fades from the key before it. With a length of
// 4 on the second key, time 11 gives (11 - 10) / 4 = 0.25 between ids 0 and 1. Before 10 the first
// key fills both sides with weight 0. Past the last transition the pair stays 0 and 1 with the
// weight held at 1, rather than collapsing to key 1 alone.
TEST(BlendForTime, EachKeyTakesOverFromThePreviousOverItsTransition) {
    const std::vector<Key> keys{{0.0f, 2.0f, 0}, {10.0f, 4.0f, 1}};
    const struct {
        float time;
        int a, b;
        float t;
    } cases[] = {{11.0f, 0, 1, 0.25f}, {5.0f, 0, 0, 0.0f}, {-1.0f, 0, 0, 0.0f}, {10.0f, 0, 1, 0.0f},
                 {14.0f, 0, 1, 1.0f},  {1e9f, 0, 1, 1.0f}, {-1e30f, 0, 0, 0.0f}};
    for (const auto& c : cases) {
        const auto blend = BlendHelper::GetBlendForTime(std::span<const Key>(keys), c.time);
        EXPECT_EQ(blend.a.id, c.a) << c.time;
        EXPECT_EQ(blend.b.id, c.b) << c.time;
        EXPECT_FLOAT_EQ(blend.t, c.t) << c.time;
    }
}

TEST(BlendForTime, TheFirstKeysWeightIsZeroWhateverItsTransition) {
    // A transition long enough to move the first span's end off minus infinity.
    const std::vector<Key> keys{{0.0f, std::numeric_limits<float>::max(), 0}, {10.0f, 1.0f, 1}};
    // These times all lie before the second key at 10. The first key has nothing to fade from, so
    // its weight must be exactly 0.
    for (float time : {-1e38f, -1.0f, 5.0f}) {
        const auto blend = BlendHelper::GetBlendForTime(std::span<const Key>(keys), time);
        EXPECT_EQ(blend.b.id, 0) << time;
        EXPECT_EQ(blend.t, 0.0f) << time;
    }
}

TEST(BlendForTime, ShortAndOverlongTransitionsAndEmptyLists) {
    // A zero length is no hard cut: the weight still climbs over 0.01, so 10.005 is halfway and
    // 10.01 is the end.
    const std::vector<Key> zero{{0.0f, 0.0f, 0}, {10.0f, 0.0f, 1}};
    EXPECT_FLOAT_EQ(BlendHelper::GetBlendForTime(std::span<const Key>(zero), 10.005f).t, 0.5f);
    EXPECT_FLOAT_EQ(BlendHelper::GetBlendForTime(std::span<const Key>(zero), 10.01f).t, 1.0f);

    // The second key asks for 20 but the third starts at 15, so the transition is cut to 5. At
    // 12.5 the weight is 2.5 / 5 = 0.5, where the full length would give 0.125. At exactly 15 the
    // third key is already b.
    const std::vector<Key> overlong{{0.0f, 0.0f, 0}, {10.0f, 20.0f, 1}, {15.0f, 0.0f, 2}};
    EXPECT_FLOAT_EQ(BlendHelper::GetBlendForTime(std::span<const Key>(overlong), 12.5f).t, 0.5f);
    EXPECT_EQ(BlendHelper::GetBlendForTime(std::span<const Key>(overlong), 15.0f).b.id, 2);

    // An empty list gives default-built keys, whose id of -1 cannot be mistaken for a real one.
    const auto none = BlendHelper::GetBlendForTime(std::span<const Key>(), 3.0f);
    EXPECT_EQ(none.a.id, -1);
    EXPECT_EQ(none.b.id, -1);
    EXPECT_EQ(none.t, 0.0f);

    Key key{4.0f, 1.0f, 0};
    BlendHelper::SetEndTransitionTime(key, 7.0f);
    EXPECT_FLOAT_EQ(key.transitionLength, 3.0f);
    EXPECT_FLOAT_EQ(BlendHelper::GetEndTransitionTime(key), 7.0f);
}

// The colours have different alphas, so a result that took its alpha from the wrong source shows
// up. The cloud fields describe cyan in HSV while the cloud RGB colour is red, its opposite, which
// makes mixing easy to see. Fields not set here keep their defaults.
LightingSettings Lit() {
    LightingSettings s;
    s.color = engine::Color(1.0f, 0.5f, 0.25f, 0.8f);
    s.ambience = engine::Color(0.2f, 0.4f, 0.6f, 0.7f);
    s.fogColor = engine::Color(0.3f, 0.3f, 0.3f, 0.5f);
    s.skyboxBackingColor = engine::Color(0.9f, 0.8f, 0.7f, 1.0f);
    s.skyboxCloudsHueOffset = 0.5f;
    s.skyboxCloudsSaturation = 1.0f;
    s.skyboxCloudsBrightness = 1.0f;  // cyan
    s.skyboxCloudsRgbColor = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
    s.skyboxCloudsHueRange = 0.2f;
    return s;
}

TEST(LightingSettingsFinalValues, DarkeningToOneBlackensEveryColourAndTheClouds) {
    LightingSettings s = Lit();
    s.darkenAmount = 1.0f;
    for (const auto& [final, source] : {std::pair{s.finalColor(), s.color}, {s.finalAmbience(), s.ambience},
                                        {s.finalFogColor(), s.fogColor},
                                        {s.finalSkyboxBackingColor(), s.skyboxBackingColor}})
        EXPECT_EQ(final, engine::Color(0.0f, 0.0f, 0.0f, source.a));
    // The packed vector holds hue range, hue offset, saturation and brightness in that order.
    // Darkening takes the brightness to 0, while the hue range still reads 0.2.
    EXPECT_FLOAT_EQ(s.finalSkyboxCloudsHueOffsetSaturationBrightness().w, 0.0f);
    EXPECT_FLOAT_EQ(s.finalSkyboxCloudsHueOffsetSaturationBrightness().x, 0.2f);

    s.darkenAmount = 0.5f;
    EXPECT_FLOAT_EQ(s.finalColor().r, 0.5f);
    EXPECT_FLOAT_EQ(s.finalColor().a, 0.8f);
}

TEST(LightingSettingsFinalValues, TheRgbCloudColourMixesIntoTheHsv) {
    LightingSettings s = Lit();
    const engine::Vector4 hsv = s.skyboxCloudsHueOffsetSaturationBrightness();
    EXPECT_FLOAT_EQ(hsv.y, 0.5f);
    s.skyboxCloudsRgbColorUseAmount = 1.0f;
    const engine::Vector4 red = s.skyboxCloudsHueOffsetSaturationBrightness();
    EXPECT_NEAR(red.y, 0.0f, 1e-5f);
    EXPECT_NEAR(red.z, 1.0f, 1e-5f);

    // UseRGB returns a copy with the HSV part folded into the RGB colour and the amount set to 1.
    // Cyan (0, 1, 1) moved 0.3 of the way to red gives (0.3, 0.7, 0.7), whose hue is still 0.5.
    // The source must stay unchanged, since the lines below read it again.
    s.skyboxCloudsRgbColorUseAmount = 0.3f;
    const LightingSettings used = s.UseRGB();
    EXPECT_FLOAT_EQ(used.skyboxCloudsRgbColorUseAmount, 1.0f);
    const engine::Color mixed = engine::Color::Lerp(engine::Color(0.0f, 1.0f, 1.0f, 1.0f), s.skyboxCloudsRgbColor, 0.3f);
    EXPECT_NEAR(used.skyboxCloudsRgbColor.r, mixed.r, 1e-5f);
    EXPECT_NEAR(used.skyboxCloudsRgbColor.g, mixed.g, 1e-5f);
    // The copy shows the same clouds as the original.
    EXPECT_NEAR(used.skyboxCloudsHueOffsetSaturationBrightness().y, s.skyboxCloudsHueOffsetSaturationBrightness().y,
                1e-4f);

    // An amount already past 1 leaves nothing to fold in, so the copy keeps both the 2 and the
    // colour.
    s.skyboxCloudsRgbColorUseAmount = 2.0f;
    const LightingSettings kept = s.UseRGB();
    EXPECT_FLOAT_EQ(kept.skyboxCloudsRgbColorUseAmount, 2.0f);
    EXPECT_EQ(kept.skyboxCloudsRgbColor, s.skyboxCloudsRgbColor);
}

TEST(LightingSettingsBlend, LerpClampsAndRepairsRotations) {
    LightingSettings a = Lit(), b = Lit();
    b.intensity = 2.0f;
    b.color = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    b._rotation = engine::Quaternion::Euler(0.0f, 90.0f, 0.0f);
    a._rotation = engine::Quaternion(0.0f, 0.0f, 0.0f, 0.0f);  // invalid: reads as the identity
    EXPECT_EQ(a.rotation(), engine::Quaternion::identity);
    // A keeps this NaN rotation for the rest of the test, so the blends below also show that Lerp
    // and IsAbout work on the repaired value: halfway from the identity to 90 degrees is 45.
    a._rotation = engine::Quaternion(std::nanf(""), 0.0f, 0.0f, 1.0f);
    EXPECT_EQ(a.rotation(), engine::Quaternion::identity);

    const LightingSettings half = LightingSettings::Lerp(a, b, 0.5f);
    EXPECT_FLOAT_EQ(half.intensity, 1.0f);
    EXPECT_FLOAT_EQ(half.color.r, 0.5f);
    EXPECT_NEAR(engine::Quaternion::Angle(half._rotation, engine::Quaternion::Euler(0.0f, 45.0f, 0.0f)), 0.0f, 0.05f);
    const LightingSettings beyond = LightingSettings::Lerp(a, b, 1.5f);
    EXPECT_TRUE(beyond.IsAbout(b));
    EXPECT_TRUE(LightingSettings::Lerp(a, b, -1.0f).IsAbout(a));

    // IsAbout allows a small difference per field: an offset of 0.0009 passes, and the second step
    // brings it to 0.0029, which fails.
    LightingSettings near = b;
    near.fogDensity += 0.0009f;
    EXPECT_TRUE(near.IsAbout(b));
    near.fogDensity += 0.002f;
    EXPECT_FALSE(near.IsAbout(b));
    near = b;
    near._rotation = engine::Quaternion(b._rotation.x * 2, b._rotation.y * 2, b._rotation.z * 2, b._rotation.w * 2);
    EXPECT_TRUE(near.IsAbout(b)) << "compared once made valid";
}

class GroundSettingsTest : public engine::testing::SceneTest {
protected:
    // Ownership goes to RuntimeAssets, so callers must not delete the returned pointer. Each call
    // makes a new object, which lets tests tell textures apart by address.
    engine::Texture* MakeTexture() {
        return engine::RuntimeAssets::Adopt(std::make_unique<engine::Texture2D>(2, 2, engine::TextureFormat::RGBA32));
    }
};

TEST_F(GroundSettingsTest, ValuesSwitchTexturesAtHalfAndBlendColoursAndHeights) {
    FacetedGroundSettings first, second;
    first.heightScale = 0.0f;
    first.heightMapSpeed = engine::Vector2(0.0f, 2.0f);
    first.skyboxColor = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    first.heightMap = MakeTexture();
    first.lighting.intensity = 1.0f;
    second.heightScale = 4.0f;
    second.heightMapSpeed = engine::Vector2(2.0f, 0.0f);
    second.skyboxColor = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    second.heightMap = MakeTexture();
    second.lighting.intensity = 3.0f;
    const FacetedGroundSettings::Values a = FacetedGroundSettingsHelper::GetValues(&first);
    FacetedGroundSettings::Values b(&second);
    b.isSet = false;  // to see which side isSet comes from

    // The height map, the lighting and isSet are switched rather than mixed, and at 0.49 they
    // still come from a.
    const auto early = FacetedGroundSettings::Values::Lerp(a, b, 0.49f);
    EXPECT_EQ(early.heightMap.Get(), first.heightMap.Get());
    EXPECT_FLOAT_EQ(early.lighting().intensity, 1.0f);
    EXPECT_TRUE(early.isSet);

    // At exactly 0.5 the switch has happened, so the intensity reads 3 and not the mean of 2. The
    // other fields are mixed: 0 and 4 give 2, and speeds (0, 2) and (2, 0) give (1, 1).
    const auto half = FacetedGroundSettings::Values::Lerp(a, b, 0.5f);
    EXPECT_EQ(half.heightMap.Get(), second.heightMap.Get());
    EXPECT_FLOAT_EQ(half.lighting().intensity, 3.0f);
    EXPECT_FALSE(half.isSet);
    EXPECT_FLOAT_EQ(half.heightScale, 2.0f);
    EXPECT_EQ(half.heightMapSpeed, engine::Vector2(1.0f, 1.0f));
    EXPECT_EQ(half.skyboxColor, engine::Color(0.5f, 0.5f, 0.5f, 1.0f));

    const auto beyond = FacetedGroundSettings::Values::Lerp(a, b, 1.5f);
    EXPECT_FLOAT_EQ(beyond.heightScale, 4.0f);
    EXPECT_EQ(beyond.heightMapSpeed, engine::Vector2(2.0f, 0.0f));
    EXPECT_EQ(beyond.skyboxColor, second.skyboxColor);

    // The track time is optional. Weight 0 carries it over from a, and a blend of two values
    // without one must leave it empty instead of turning it into 0.
    FacetedGroundSettings::Values timed = a;
    timed.trackTime = 7.0f;
    EXPECT_EQ(FacetedGroundSettings::Values::Lerp(timed, b, 0.0f).trackTime, 7.0f);
    EXPECT_FALSE(FacetedGroundSettings::Values::Lerp(a, b, 1.0f).trackTime.has_value());

    const FacetedGroundSettingsBlendResult blend(a, b, 0.5f);
    EXPECT_FLOAT_EQ(blend.values.heightScale, 2.0f);
}

TEST_F(GroundSettingsTest, MissingSettingsAndClipsAndTheSkyFallback) {
    const FacetedGroundSettings::Values none(nullptr);
    EXPECT_FALSE(none);
    EXPECT_EQ(none.finalSkyboxColor(), engine::Color::white);
    EXPECT_FLOAT_EQ(none.heightScale, 0.0f);

    FacetedGroundSettings settings;
    settings.skyboxColor = engine::Color::red;
    settings.lighting.useAmount = 1.0f;
    FacetedGroundSettings::Values values(&settings);
    EXPECT_TRUE(values);
    EXPECT_EQ(values.finalSkyboxColor(), engine::Color::red);

    // A null clip leaves the values unset, but a real one makes them count as set even with no
    // settings behind them. The clip is held by address, so it must outlive them.
    FacetedGroundSettings::Values unset;
    unset.SetAnimationClip(nullptr);
    EXPECT_FALSE(unset);
    engine::AnimationClip clip("Dusk");
    unset.SetAnimationClip(&clip);
    EXPECT_TRUE(unset);
    EXPECT_EQ(unset.lightingAnimation(), &clip);
    // These values came from settings with a use amount of 1. Once a clip is attached, the
    // lighting settings report 0.
    values.SetAnimationClip(&clip);
    EXPECT_FLOAT_EQ(values.GetLightingSettings().useAmount, 0.0f);

    Background background;
    EXPECT_EQ(values.GetFinalSkyboxTexture(&background), nullptr);
    EXPECT_EQ(values.GetFinalSkyboxTexture(nullptr), nullptr);
}

TEST_F(GroundSettingsTest, TheCollectionStepsThroughItsNamesWrapping) {
    FacetedGroundSettingsCollection collection;
    EXPECT_EQ(collection.GetNext("Dawn", 1), "");
    EXPECT_EQ(collection.GetDefault(), nullptr);
    collection.colletion.resize(3);
    collection.colletion[0].name = "Dawn";
    collection.colletion[1].name = "Noon";
    collection.colletion[2].name = "Dusk";
    // An unknown name counts as index 0, so Night stepped by 1 gives Noon and by -1 wraps to Dusk.
    // Steps may exceed the size: Noon by 5 is 1 + 5 = 6, and 6 modulo 3 is 0, Dawn.
    const struct {
        const char* name;
        int direction;
        const char* next;
    } cases[] = {{"Night", 1, "Noon"}, {"Dusk", 1, "Dawn"}, {"Dawn", -1, "Dusk"}, {"Noon", 0, "Noon"},
                 {"Noon", 5, "Dawn"},  {"Night", -1, "Dusk"}};
    for (const auto& c : cases) EXPECT_EQ(collection.GetNext(c.name, c.direction), c.next) << c.name << c.direction;
    // Lookup is case sensitive and reports -1 for a miss, unlike the stepping above, which falls
    // back to the first entry.
    EXPECT_EQ(collection.GetIndexOfGroundSettingsName("Dusk"), 2);
    EXPECT_EQ(collection.GetIndexOfGroundSettingsName("dusk"), -1);
    EXPECT_EQ(collection.GetSettingsForName("Night"), nullptr);
}

TEST_F(GroundSettingsTest, SettingsAreReadWithTheirLighting) {
    auto read = engine::ReadAssetJson<FacetedGroundSettings>(R"({"type": "vurn::FacetedGroundSettings", "name": "Dusk",
        "data": {"heightScale": 2.5, "heightMapSpeed": {"x": 0.1, "y": 0},
                 "lighting": {"useAmount": 1, "fogDensity": 0.02, "fogMultiplier": 3,
                              "_rotation": {"x": 0, "y": 0, "z": 0, "w": 1}}}})");
    ASSERT_TRUE(read) << read.status.message;
    EXPECT_FLOAT_EQ(read.value->heightScale, 2.5f);
    // The height offset and the editor colour are absent from the JSON, so they keep their
    // defaults. The final fog density is the base times the multiplier, 0.02 * 3 = 0.06.
    EXPECT_FLOAT_EQ(read.value->heightOffset, -1.0f);
    EXPECT_EQ(read.value->editorColor, engine::Color::magenta);
    EXPECT_FLOAT_EQ(read.value->lighting.finalFogDensity(), 0.06f);
}

// A file that cannot be opened gives an empty string and no error of its own, so callers must
// check the parse.
std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST_F(GroundSettingsTest, TheAuthoredLooksCarryLightingAndTheirOverTimeNamesAreInTheCollection) {
    const std::string folder = "../assets/common/world_b/";
    for (const char* name : {"Dawn Ground", "Noon Ground", "Dusk Ground"}) {
        auto look = engine::ReadAssetJson<FacetedGroundSettings>(ReadText(folder + name + ".json"));
        ASSERT_TRUE(look) << name << ": " << look.status.message;
        EXPECT_FLOAT_EQ(look.value->lighting.useAmount, 1.0f) << name;
        EXPECT_GT(look.value->lighting.finalFogDensity(), 0.0f) << name;
        EXPECT_GT(look.value->lighting.finalAmbience().a, 0.0f) << name;
    }
    auto collection = engine::ReadAssetJson<FacetedGroundSettingsCollection>(ReadText(folder + "World Ground Settings.json"));
    ASSERT_TRUE(collection) << collection.status.message;
    auto overTime = engine::ReadAssetJson<FacetedGroundSettingsOverTime>(ReadText(folder + "World Ground Over Time.json"));
    ASSERT_TRUE(overTime) << overTime.status.message;
    ASSERT_FALSE(overTime.value->settingsOverTime.empty());
    // Starting at -1 lets the first key sit at time 0. The times must strictly rise, so two keys
    // at the same time fail as well.
    float previous = -1.0f;
    for (const auto& key : overTime.value->settingsOverTime) {
        EXPECT_GE(collection.value->GetIndexOfGroundSettingsName(key.name), 0) << key.name;
        EXPECT_GT(key.Time(), previous) << key.name;
        previous = key.Time();
    }
}

} // namespace
} // namespace vurn
