// Tests of the authored track strip content: its templates, shaders and the global references' health-bar curves.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/content/JsonTraits.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/Resources.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/text/RichText.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/SceneTest.h"
#include "framework/game/GlobalReferences.h"
#include "render/strips/Spline.h"

namespace vurn::rendertest {
namespace {

class TrackStripAssetTest : public engine::testing::SceneTest {};

TEST_F(TrackStripAssetTest, TheStripTemplateCarriesItsSceneValuesAndTheNumberTemplateAText) {
    auto* strip = engine::Resources::Load<engine::ObjectTemplate>("Track Strip");
    ASSERT_NE(strip, nullptr);
    Spline* spline = engine::Instantiate(strip)->GetComponent<Spline>();
    ASSERT_NE(spline, nullptr);
    // These values are read before Step, so they come from the template and not from anything
    // Start fills in.
    EXPECT_GT(spline->healthBarUpTime, 0.0f);
    EXPECT_GT(spline->flagBlendDuration, 0.0f);
    EXPECT_GT(spline->targetBarOffset.y, 0.0f);
    Step();
    // Start found the built-in number template and materials.
    ASSERT_NE(spline->healthTextsTemplate.Get(), nullptr);
    for (engine::Material* m : {spline->splineMaterial.Get(), spline->outerSpineMaterial.Get(), spline->flagMaterial.Get()}) {
        ASSERT_NE(m, nullptr);
        // A material can load while its shader reference does not resolve, so the shader is
        // checked separately and the failing material is named.
        EXPECT_NE(m->shader(), nullptr) << m->GetName();
    }
    // The number template is instantiated as well, because its text meshes are counted on the
    // finished object with its children.
    engine::GameObject* texts = engine::Instantiate(spline->healthTextsTemplate.Get());
    EXPECT_EQ(texts->GetComponentsInChildren<engine::RichTextMesh>().size(), 2u);
}

// The number rides on a bone at the strip's surface: drawn about its middle,
// its lower half sank into the track and only the upper half of each glyph showed.
TEST_F(TrackStripAssetTest, TheHealthNumberStandsOnItsBoneWithNoGlyphBelowIt) {
    auto* numbers = engine::Resources::Load<engine::ObjectTemplate>("Track Health Texts");
    ASSERT_NE(numbers, nullptr);
    engine::GameObject* texts = engine::Instantiate(numbers);
    auto* number = texts->GetComponent<engine::RichTextMesh>();
    ASSERT_NE(number, nullptr);
    // The game's default font (the process default is whatever an earlier test left).
    number->SetFont(engine::Resources::Load<engine::RichTextFontAsset>("Fonts/Default"));
    // Mixes digits with characters from another script, so glyphs of both kinds are measured
    // against the bone.
    number->SetText("200 \u751f\u547d");
    // Builds the mesh at once. No frame is run in this test, and the vertices are read straight
    // away.
    number->ForceMeshUpdate();
    const engine::Mesh* mesh = number->GetMesh();
    ASSERT_NE(mesh, nullptr);
    ASSERT_FALSE(mesh->vertices().empty());
    // The extremes start out reversed, so the first vertex replaces both. The check for an empty
    // mesh above guarantees that there is one.
    float lowest = 1e30f, highest = -1e30f;
    for (const engine::Vector3& v : mesh->vertices()) {
        lowest = std::min(lowest, v.y);
        highest = std::max(highest, v.y);
    }
    // The text object's origin sits on the bone, so y = 0 is the surface of the strip. The small
    // tolerance allows for rounding.
    EXPECT_GE(lowest, -1e-4f) << "glyphs reach below the bone";
    // Rules out a mesh collapsed to y = 0, which would pass the check before it.
    EXPECT_GT(highest, 0.05f);  // one em is a tenth of the font size
}

TEST_F(TrackStripAssetTest, TheGlobalReferencesGiveTheStartUpCurveAndTheHealthColours) {
    // The path is relative, so the test has to be run from a directory that lies next to assets.
    std::ifstream in("../assets/tour/settings_b/Global References.json");
    ASSERT_TRUE(in.good());
    std::stringstream text;
    text << in.rdbuf();
    auto json = engine::ParseJson(text.str());
    ASSERT_TRUE(json.Ok());
    GlobalReferences::WheelVisualProperties visuals;
    engine::JsonReadContext context;
    // Reads just this one section into a plain struct. No GlobalReferences instance is created, so
    // nothing process-wide changes.
    ASSERT_TRUE(engine::FromJsonOverwrite(json.value["data"]["wheelVisualProperties"], visuals, context)) << context.FullError();
    ASSERT_GE(visuals.startupHealthCurve.length(), 2);
    EXPECT_EQ(visuals.startupHealthCurve.Evaluate(0.0f), 0.0f);
    // Far beyond the start the curve has to stay at exactly 1, because the count-up ends at the
    // full health.
    EXPECT_EQ(visuals.startupHealthCurve.Evaluate(100.0f), 1.0f);
    // A curve needs at least two keys to change over time; a single key would be a constant.
    for (const engine::AnimationCurve* c : {&visuals.healthBlockTrackLossColorCurve, &visuals.healthBlockTrackRemainingColorCurve,
                                            &visuals.healthBlockTrackEmptyColorCurve, &visuals.healthBlockTrackLossMovementCurve})
        EXPECT_GE(c->length(), 2);
    // Lost and remaining health must differ in colour, or the two parts of the bar could not be
    // told apart.
    EXPECT_NE(visuals.healthBlockTrackLossColor.Evaluate(1.0f), visuals.healthBlockTrackRemainingColor.Evaluate(1.0f));
}

TEST_F(TrackStripAssetTest, TheStripShadersCompileAndDrawOnOpenGl) {
    auto context = engine::OffscreenGlContext::Create();
    if (!context.Ok()) GTEST_SKIP() << "no offscreen OpenGL on this machine";
    auto backend = engine::GlRenderBackend::Create();
    ASSERT_TRUE(backend.Ok());
    // The backend is installed before any shader is looked up and stays until the last line of the
    // test removes it, so Graphics does not keep using it once the test is over.
    engine::Graphics::Install(backend.value);
    engine::Mesh quad("quad");
    // With identity matrices these corners are already clip-space positions, so the quad fills the
    // whole target. Vertices 0 and 1 are opposite corners, and the triangles 0-1-2 and 1-0-3 share
    // that diagonal and wind the same way.
    quad.SetVertices({{-1, -1, 0}, {1, 1, 0}, {1, -1, 0}, {-1, 1, 0}});
    quad.SetNormals({{0, 1, 0}, {0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
    quad.SetUVs(0, {{0, 0}, {1, 1}, {1, 0}, {0, 1}});
    ASSERT_TRUE(quad.SetTriangles({0, 1, 2, 1, 0, 3}).Ok());
    engine::RenderTexture target(8, 8);
    // Capturing starts after the setup, so the count at the end covers finding the shaders and
    // drawing with them.
    engine::testing::LogCapture log;
    for (const char* name : {"TrackStrip", "TrackHealthStrip", "TrackHealthFlag", "Note"}) {
        engine::Shader* shader = engine::Shader::Find(name);
        ASSERT_NE(shader, nullptr) << name;
        engine::Material material(shader);
        engine::CommandBuffer commands(name);
        commands.SetRenderTarget(&target);
        commands.ClearRenderTarget(true, true, engine::Color::clear);
        commands.SetViewProjectionMatrices(engine::Matrix4x4::identity, engine::Matrix4x4::identity);
        commands.DrawMesh(&quad, engine::Matrix4x4::identity, &material);
        // Drawing is part of the check, since a shader may be found and still fail once it is put
        // to use.
        engine::Graphics::ExecuteCommandBuffer(commands);
    }
    // The pixels are not compared. The test passes when none of the four shaders caused an error
    // to be logged.
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
    engine::Graphics::Remove(backend.value.get());
}

} // namespace
} // namespace vurn::rendertest
