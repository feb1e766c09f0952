// Tests of the authored track effect templates: their references resolve to the effects they name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/text/RichTextMesh.h"
#include "framework/assets/SceneObjectAssetReference.h"
#include "framework/tests/bundles/BundleFixture.h"
#include "render/effects/AtmosphereController.h"
#include "render/effects/TrackEffect.h"

namespace vurn::rendertest {
namespace {

// Builds a bundle from the authored effect files, loads templates from it by name and checks that
// the references inside the instantiated objects are filled in. Set-up must have the bundle built
// before the manager exists, and the manager before the asset mappings are initialised. The test
// then makes the atmosphere ahead of the track effect, because the effect looks up one of its
// systems there.
class TrackEffectAssetTest : public fwtest::BundleTest {
protected:
    void SetUp() override {
        BundleTest::SetUp();
        // The authored bundle as it stands in the repository (tests run from render/).
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator("../assets/common/effects_b")) {
            // Binary mode keeps the bytes as they are on disk, with no line-ending conversion.
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            // The key is the bare file name with its extension, without the directory.
            files[entry.path().filename().string()] = text.str();
        }
        AddBundle("common/effects_b", files);
        Build();
        manager.emplace();
        AssetReferenceMappings::InitialiseFrom(nullptr);
    }
    void TearDown() override {
        // The manager goes before the base fixture takes down what it was built on.
        manager.reset();
        BundleTest::TearDown();
    }
    engine::GameObject* Made(const char* name) {
        SceneObjectAssetReference reference("common/effects_b", name);
        // Loading may take several frames, so the attempt is repeated until it succeeds. A failure
        // is recorded under the template's name but does not stop the helper, which is why callers
        // assert on the returned object.
        EXPECT_TRUE(FramesUntil([&] { return reference.AttemptLoad(); })) << name;
        return engine::Instantiate(reference.asset());
    }
    std::optional<AssetBundleManager> manager;
};

TEST_F(TrackEffectAssetTest, TheTemplatesWireTheirEffects) {
    engine::GameObject* atmosphereObject = Made("Atmosphere");
    ASSERT_NE(atmosphereObject, nullptr);
    auto* atmosphere = atmosphereObject->GetComponent<AtmosphereController>();
    ASSERT_NE(atmosphere, nullptr);
    EXPECT_NE(atmosphere->feverTimeEffect_goldenFog_normal.Get(), nullptr);
    EXPECT_NE(atmosphere->feverTimeEffect_goldenFog_hard.Get(), nullptr);
    EXPECT_NE(atmosphere->feverTimeEffect_dust.Get(), nullptr);

    engine::GameObject* effectObject = Made("Track Effect");
    ASSERT_NE(effectObject, nullptr);
    auto* effect = effectObject->GetComponent<TrackEffect>();
    ASSERT_NE(effect, nullptr);
    EXPECT_NE(effect->feverTimeEffect_strap.Get(), nullptr);
    // The count is checked as well as the entries, since the loop below would pass on an empty
    // list.
    EXPECT_EQ(effect->sectionChangeEffectsList.size(), 3u);
    for (const auto& system : effect->sectionChangeEffectsList) EXPECT_NE(system.Get(), nullptr);
    // The halo is not wired in the template; it is expected only after a frame has run with both
    // objects in the scene.
    Step();
    EXPECT_NE(effect->feverTimeEffect_halo.Get(), nullptr);  // found by name in the atmosphere

    engine::GameObject* text = Made("Tutorial Text");
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->GetComponentInChildren<engine::RichTextMesh>(), nullptr);
}

} // namespace
} // namespace vurn::rendertest
