// Tests of meshes as data, and of a template whose renderer's mesh and
// material are resources, drawn on the recording backend.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/AssetCodec.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/Resources.h"
#include "engine/render/RecordingRenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/tests/render/RenderTestSupport.h"
#include "engine/testing/TestFiles.h"

namespace engine::testing {
namespace {

// The data is pasted in unescaped and unquoted, so it must be a complete JSON object, braces
// included.
std::string MeshText(const std::string& data) { return R"({"type":"engine::Mesh","name":"m","data":)" + data + "}"; }

TEST(MeshData, AMeshWrittenAndReadIsTheSameMeshWithItsBounds) {
    Mesh mesh("strip");
    mesh.SetVertices({{0, 0, 0}, {2, 0, 0}, {2, 1, -3}, {0, 1, 0}});
    mesh.SetNormals({{0, 0, -1}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}});
    // The fourth colour uses binary fractions, which a float holds exactly, so the comparison
    // after the trip through text can be exact.
    mesh.SetColors({Color::red, Color::green, Color::blue, Color(0.5f, 0.25f, 0.125f, 0.75f)});
    mesh.SetUVs(0, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    mesh.SetUVs(1, {{0.5f, 0}, {0.25f, 0}, {0, 0.125f}, {0, 1}});
    // Two sub-meshes of different topology, so the reader has to restore topology and indices for
    // each one separately.
    mesh.SetSubMeshCount(2);
    ASSERT_TRUE(mesh.SetTriangles({0, 1, 2, 0, 2, 3}, 0).Ok());
    ASSERT_TRUE(mesh.SetIndices({0, 1, 1, 2}, MeshTopology::Lines, 1).Ok());
    mesh.RecalculateBounds();

    const std::string text = WriteAssetJson(mesh);
    // Vertices are written as one flat list, three numbers to a vertex, not as nested arrays.
    EXPECT_NE(text.find(R"("vertices":[0.0,0.0,0.0,2.0,0.0,0.0,2.0,1.0,-3.0,0.0,1.0,0.0])"), std::string::npos) << text;
    auto read = ReadAssetJson<Mesh>(text);
    ASSERT_TRUE(read.Ok()) << read.status.message;
    const Mesh& back = *read.value;
    EXPECT_EQ(back.vertices(), mesh.vertices());
    EXPECT_EQ(back.normals(), mesh.normals());
    EXPECT_EQ(back.colors(), mesh.colors());
    EXPECT_EQ(back.uv(), mesh.uv());
    EXPECT_EQ(back.uv2(), mesh.uv2());
    ASSERT_EQ(back.subMeshCount(), 2);
    EXPECT_EQ(back.GetTriangles(0), mesh.GetTriangles(0));
    EXPECT_EQ(back.GetTriangles(1), mesh.GetTriangles(1));
    EXPECT_EQ(back.GetTopology(1), MeshTopology::Lines);
    // The vertices span x 0 to 2, y 0 to 1 and z -3 to 0, which puts the centre at (1, 0.5, -1.5).
    EXPECT_EQ(back.bounds().center, mesh.bounds().center);
    EXPECT_EQ(back.bounds().extents, mesh.bounds().extents);
}

TEST(MeshData, BadMeshDataFailsTheReadNamingThePart) {
    // Holds three vertices despite its name, so valid indices are 0 to 2. It ends in a comma
    // because each case appends its own field.
    const std::string quad = R"("vertices":[0,0,0, 1,0,0, 1,1,0],)";
    struct Case {
        std::string data;
        // A fragment to look for in the error, not the whole message.
        const char* message;
    };
    // Each case breaks one thing. In the uv1 case, for instance, three vertices need six numbers
    // and seven are given.
    const Case cases[] = {
        {"{" + quad + R"("subMeshes":[{"indices":[0,1,9]}]})", "'subMeshes[0].indices': index 9 is outside the vertices"},
        {"{" + quad + R"("subMeshes":[{"indices":[0,1,-1]}]})", "'subMeshes[0].indices': index -1 is outside the vertices"},
        {"{" + quad + R"("subMeshes":[{"indices":[0,1]}]})", "triangle indices come in threes"},
        {"{" + quad + R"("subMeshes":[{"topology":"Strips","indices":[0,1]}]})", "'subMeshes[0].topology': expected \"Triangles\""},
        {"{" + quad + R"("normals":[0,0,1]})", "'normals': normals need 3 numbers for each of the 3 vertices, or none"},
        {"{" + quad + R"("uv1":[0,0, 1,0, 1,1, 0]})", "'uv1': uvs need 2 numbers"},
        {R"({"vertices":[0,0,0, 1]})", "'vertices': vertices come in groups of 3"},
        {R"({"vertices":[0,0,"x"]})", "'vertices[2]': expected a number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        auto read = ReadAssetJson<Mesh>(MeshText(c.data));
        EXPECT_FALSE(read.Ok());
        EXPECT_NE(read.status.message.find(c.message), std::string::npos) << read.status.message;
    }
}

class ResourceRendererTest : public RenderTest {
protected:
    // The files must be on disk before a test loads the template, because it reaches the mesh and
    // the material by resource path and the material reaches the shader by name.
    void SetUp() override {
        RenderTest::SetUp();
        Write("Shaders/Content Tint.glsl", "uniform vec4 _Color;\nvoid main() {}\n");
        // A unit quad around the origin. Its two triangles, 0-1-2 and 1-0-3, share the diagonal
        // from vertex 0 to vertex 1.
        Write("Meshes/quad.asset", MeshText(R"({"vertices":[-0.5,-0.5,0, 0.5,0.5,0, 0.5,-0.5,0, -0.5,0.5,0],
            "uv0":[0,0, 1,1, 1,0, 0,1],"subMeshes":[{"topology":"Triangles","indices":[0,1,2, 1,0,3]}]})"));
        Write("Materials/green.asset", R"({"type":"engine::Material","name":"green","data":{"shader":"Content Tint",
            "properties":{"colors":{"_Color":{"r":0,"g":1,"b":0,"a":1}}}}})");
        // References inside the template leave out the .asset ending, just as the paths given to
        // Resources::Load do.
        Write("Templates/thing.asset", R"({"type":"engine::ObjectTemplate","name":"thing","data":{"root":
            {"fileID":1,"name":"Thing","transform":{"fileID":2},
             "components":[{"fileID":3,"type":"engine::MeshRenderer","data":{
                 "sharedMaterials":[{"resource":"Materials/green"}],"mesh":{"resource":"Meshes/quad"}}}]}}})");
    }
    // Resources are unloaded so that the next test does not meet objects read from this test's
    // folder. The fixture's members are destroyed after TearDown, so the folder is still there at
    // this point.
    void TearDown() override {
        RenderTest::TearDown();
        Resources::UnloadAll();
    }
    void Write(const std::string& path, const std::string& text) { WriteFile(scratch.path / "resources" / path, text); }

    // Must be declared before streaming, whose initialiser reads scratch.path. Members are
    // destroyed in reverse order, so the folder also outlasts the variable that points to it.
    ScratchFolder scratch{"resource_renderer"};
    ScopedEnv streaming{"VURN_STREAMING_ASSETS", scratch.path.string()};
};

TEST_F(ResourceRendererTest, ATemplatesRendererDrawsItsResourceMeshAndMaterial) {
    auto* thing = Resources::Load<ObjectTemplate>("Templates/thing");
    ASSERT_NE(thing, nullptr);
    ASSERT_NE(Instantiate(thing), nullptr);
    // The recorder has to be installed before Render, or the draw would not be recorded in it.
    auto recorder = std::make_shared<RecordingRenderBackend>();
    backend = recorder;
    Graphics::Install(recorder);
    auto target = std::make_unique<RenderTexture>(16, 16);
    MakeOrthoCamera(target.get())->Render();

    ASSERT_EQ(recorder->draws().size(), 1u) << "the quad's bounds are read with it, so it is not culled";
    const RecordedDraw& draw = recorder->draws()[0];
    // Compares addresses: loading the path again must give the very object the renderer was given,
    // not a second copy.
    EXPECT_EQ(draw.draw.mesh.Get(), Resources::Load<Mesh>("Meshes/quad"));
    EXPECT_EQ(draw.draw.material.Get(), Resources::Load<Material>("Materials/green"));
    EXPECT_EQ(Color(draw.GetVector("_Color")), Color::green);
}

} // namespace
} // namespace engine::testing
