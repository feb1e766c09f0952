// Tests of materials as data: a round trip equal to the material set by code, and the read errors.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/AssetCodec.h"
#include "engine/content/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestFiles.h"

namespace engine::testing {
namespace {

// Declares only `GLOW_ON`, `_Color` and `_MainTex`. The tests also set names it lacks, such as
// `_Speed` and `AAA`, and expect the material read from data to match on those too.
constexpr const char* kTintShader = R"(
#pragma multi_compile _ GLOW_ON
uniform vec4 _Color;
uniform sampler2D _MainTex;
void main() {}
)";

// Each test gets its own scratch folder with a shader, a texture and a text file. The members are
// built before SetUp runs, so the environment variable already points at the folder when the files
// are written.
class MaterialData : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFile(scratch.path / "resources/Shaders/Content Tint.glsl", kTintShader);
        WriteFile(scratch.path / "resources/Textures/blank.asset", R"({"type":"engine::Texture2D","name":"blank"})");
        // A resource that exists but is no texture, for the error case that asks for it as one.
        WriteFile(scratch.path / "resources/note.txt", "not a texture");
    }
    // Runs before the members are destroyed, so loaded resources are dropped while the folder
    // still exists and none are carried into the next test.
    void TearDown() override { Resources::UnloadAll(); }

    ScratchFolder scratch{"material_data"};
    // Must stay below `scratch`: members are initialised in order of declaration, and this one
    // reads the scratch path.
    ScopedEnv streaming{"VURN_STREAMING_ASSETS", scratch.path.string()};
};

// `data` is spliced in as it stands, without quoting, so it must be JSON text itself.
std::string MaterialText(const std::string& data) {
    return R"({"type":"engine::Material","name":"m","data":)" + data + "}";
}

TEST_F(MaterialData, ReadFromDataItEqualsTheMaterialSetByCodeAndWritesBackTheSame) {
    Shader* shader = Shader::Find("Content Tint");
    ASSERT_NE(shader, nullptr);
    auto* blank = Resources::Load<Texture2D>("Textures/blank");
    ASSERT_NE(blank, nullptr);
    Material byCode(shader);
    byCode.renderQueue = 3000;
    byCode.enableInstancing = true;
    byCode.EnableKeyword("GLOW_ON");
    byCode.EnableKeyword("AAA");
    byCode.SetFloat("_Speed", 2.5f);
    byCode.SetInt("_Count", 3);
    byCode.SetColor("_Color", Color(1.0f, 0.5f, 0.0f, 1.0f));
    byCode.SetVector("_Offset", Vector4(0.0f, 1.0f, 2.0f, 3.0f));
    Matrix4x4 warp = Matrix4x4::identity;
    // The only entry that departs from the identity off the diagonal, so it alone reveals whether
    // rows and columns get swapped.
    warp.m03 = 7.0f;
    byCode.SetMatrix("_Warp", warp);
    byCode.SetTexture("_MainTex", blank);
    byCode.SetFloatArray("_Weights", {0.25f, 0.75f});
    byCode.SetVectorArray("_Points", {Vector4(1, 2, 3, 4)});

    // The matrix is listed column by column: m03, row 0 of column 3, is at index 3 * 4 + 0 = 12,
    // where the 7 stands. `GLOW_ON` is given twice, yet the keyword list must equal the one set by
    // code, so the repeat must not add an entry.
    const std::string scripted = MaterialText(R"({"shader":"Content Tint","renderQueue":3000,"enableInstancing":true,
        "keywords":["GLOW_ON","AAA","GLOW_ON"],
        "properties":{"floats":{"_Speed":2.5},"ints":{"_Count":3},"colors":{"_Color":{"r":1,"g":0.5,"b":0,"a":1}},
                      "vectors":{"_Offset":{"x":0,"y":1,"z":2,"w":3}},
                      "matrices":{"_Warp":[1,0,0,0, 0,1,0,0, 0,0,1,0, 7,0,0,1]},
                      "textures":{"_MainTex":{"resource":"Textures/blank"}},
                      "floatArrays":{"_Weights":[0.25,0.75]},"vectorArrays":{"_Points":[{"x":1,"y":2,"z":3,"w":4}]}}})");
    auto read = ReadAssetJson<Material>(scripted);
    ASSERT_TRUE(read.Ok()) << read.status.message;
    const Material& fromData = *read.value;
    // Equal entry counts, plus finding each entry of `byCode`, rule out both missing and extra
    // properties. Exact comparison works because fractions such as 2.5 and 0.25 have exact binary
    // forms.
    auto expectSame = [&](const Material& m) {
        EXPECT_EQ(m.shader(), shader);
        EXPECT_EQ(m.renderQueue, 3000);
        EXPECT_TRUE(m.enableInstancing);
        EXPECT_EQ(m.shaderKeywords(), byCode.shaderKeywords());
        ASSERT_EQ(m.properties().entries().size(), byCode.properties().entries().size());
        for (const auto& entry : byCode.properties().entries()) {
            const ShaderValue* value = m.properties().Find(entry.id);
            ASSERT_NE(value, nullptr) << PropertyName(entry.id);
            EXPECT_TRUE(*value == entry.value) << PropertyName(entry.id);
        }
    };
    expectSame(fromData);
    // Compares pointers: the reader must resolve the name to the very texture already loaded, not
    // to a second copy.
    EXPECT_EQ(fromData.GetTexture("_MainTex"), blank);

    // Written and read again, the same; the texture by its resource name.
    const Json written = WriteAssetJsonValue(byCode);
    EXPECT_EQ(written["data"]["shader"], "Content Tint");
    // Compared as parsed JSON, so spacing doesn't matter.
    EXPECT_EQ(written["data"]["properties"]["textures"]["_MainTex"], Json::parse(R"({"resource":"Textures/blank"})"));
    // Goes through text again rather than handing over the JSON value, so number formatting and
    // parsing are part of the round trip.
    auto again = ReadAssetJson<Material>(DumpJson(written));
    ASSERT_TRUE(again.Ok()) << again.status.message;
    expectSame(*again.value);
}

TEST_F(MaterialData, BadMaterialDataFailsTheReadNamingTheField) {
    struct Case {
        const char* data;
        const char* message;
    };
    // Messages give the dotted path from the data object down to the property. 'note' exists with
    // the wrong type and 'Textures/none' doesn't exist at all, yet both must be reported as "no
    // resource".
    const Case cases[] = {
        {R"({"shader":"No Such Shader"})", "'shader': unknown shader 'No Such Shader'"},
        {R"({"shader":4})", "'shader': expected a shader name, found number"},
        {R"({"properties":{"floats":{"_A":"x"}}})", "'properties.floats._A': expected a number"},
        {R"({"properties":{"matrices":{"_M":[1,2,3]}}})", "'properties.matrices._M': a matrix is 16 numbers"},
        {R"({"properties":{"textures":{"_T":{"resource":"note"}}}})", "'properties.textures._T': no resource 'note'"},
        {R"({"properties":{"textures":{"_T":{"resource":"Textures/none"}}}})", "no resource 'Textures/none' of type 'engine::Texture'"},
    };
    LogCapture logs;  // an unknown shader is logged as well
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        auto read = ReadAssetJson<Material>(MaterialText(c.data));
        EXPECT_FALSE(read.Ok());
        EXPECT_NE(read.status.message.find(c.message), std::string::npos) << read.status.message;
    }
}

} // namespace
} // namespace engine::testing
