// Tests of the world rich-text component: sub-meshes per material, when it
// regenerates, the generation hooks, and copies of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/render/Shader.h"
#include "engine/tests/text/RichTextTestSupport.h"
#include "engine/text/RichTextMesh.h"

namespace engine::testing {
namespace {

// Sets up text components through their setters and checks the mesh, materials, generation count
// and hook order that result. MakeText adds the component to a rectangle 20 by 5 units, and the
// positions expected later follow from that size. A change is picked up either by stepping a frame
// or by asking for the mesh, so the tests count generations to tell when work was really done.
// RecordingText overrides the generation hooks and writes into a log that the test owns, so that
// their order can be compared with the subscriber's entry in the same log.
class RecordingText : public RichTextMesh {
public:
    // Owned by the test. The hooks dereference it without a null check, so it has to be set before
    // the first generation.
    std::vector<std::string>* log = nullptr;
    Vector2 spriteUv{0.25f, 0.75f};

protected:
    void OnPreGenerateMesh() override { log->push_back("pre"); }
    void OnPostGenerateMesh() override { log->push_back("post"); }
    void OnWillWriteSpriteVertices(int index, RichTextCharacterInfo& ch) override {
        log->push_back("sprite " + std::to_string(index));
        // The four corners get one coordinate that is no corner of either sprite in the sheet, so
        // finding it in the mesh proves that the hook's values were used.
        ch.uvBottomLeft = ch.uvTopLeft = ch.uvTopRight = ch.uvBottomRight = spriteUv;
    }
};

class RichTextMeshTest : public RichTextTest {
protected:
    RichTextMesh* MakeText(const std::string& text) {
        RectTransform* rt = MakeRect("text");
        rt->SetSizeDelta(Vector2(20, 5));
        auto* t = rt->gameObject()->AddComponent<RichTextMesh>();
        t->SetText(text);
        return t;
    }
};

TEST_F(RichTextMeshTest, OneSubMeshPerMaterialDrawnByItsMaterial) {
    RichTextMesh* text = MakeText("Hi \u4E2D<sprite=\"TourSprites\" name=\"Coin\">");
    Mesh* mesh = text->GetMesh();
    ASSERT_NE(mesh, nullptr);
    // H, i, the Chinese character and the sprite make four quads of four vertices.
    EXPECT_EQ(mesh->vertexCount(), 4 * 4);  // the space has no quad
    ASSERT_EQ(text->textInfo().materialCount, 3);
    ASSERT_EQ(text->sharedMaterials.size(), 3u);
    // Six indices a quad: H and i share the first sub-mesh, while the fallback character and the
    // sprite have one each.
    EXPECT_EQ(mesh->GetTriangles(0).size(), 12u);
    EXPECT_EQ(mesh->GetTriangles(1).size(), 6u);
    EXPECT_EQ(mesh->GetTriangles(2).size(), 6u);
    // The font's atlas material, the fallback's, the sheet's.
    EXPECT_EQ(text->sharedMaterials[0].Get(), font->atlasMaterial());
    EXPECT_EQ(text->sharedMaterials[0]->GetTexture("_MainTex"), font->face()->atlas());
    EXPECT_EQ(text->sharedMaterials[2].Get(), sprites->drawMaterial());
    EXPECT_EQ(sprites->drawMaterial()->GetTexture("_MainTex"), sheet.get());
    // One em is a tenth of the font size in world units, and the text hangs
    // from the top left of its rectangle.
    text->SetFontSize(10.0f);
    text->SetText("H");
    mesh = text->GetMesh();
    EXPECT_NEAR(text->textInfo().characterInfo[0].pointSize, 1.0f, 1e-6f);
    // At size 10 an em is one unit. The rectangle's top is at 2.5, half its height of 5, and its
    // left edge at -10, half its width of 20.
    EXPECT_NEAR(mesh->bounds().max().y, 2.5f - (font->face()->metrics().ascender - 0.73f), 0.05f);
    EXPECT_NEAR(mesh->bounds().min().x, -10.0f, 0.15f);
    // The text's own material draws its font, with the atlas set on it.
    Material own(Shader::Find("UnlitTexture"));
    text->SetFontSharedMaterial(&own);
    // Called for its effect: no frame is stepped here, so this call has to bring the materials up
    // to date before they are read.
    text->GetMesh();
    EXPECT_EQ(text->sharedMaterials[0].Get(), &own);
    EXPECT_EQ(own.GetTexture("_MainTex"), font->face()->atlas());
}

TEST_F(RichTextMeshTest, OnlyAChangedInputRegenerates) {
    RichTextMesh* text = MakeText("Score 100");
    Step(2);
    // Two frames after the setup give one generation, the baseline for the counts below.
    const std::uint64_t made = text->generationCount();
    EXPECT_EQ(made, 1u);
    // Setting a value that is already there must not mark the text as changed, and neither must
    // asking for the mesh.
    text->SetText("Score 100");
    text->SetFontSize(text->fontSize());
    text->SetColor(text->color());
    Step(3);
    text->GetMesh();
    EXPECT_EQ(text->generationCount(), made);
    text->SetColor(Color::red);
    text->SetAlignment(TextAlignmentOptions::Center);
    Step();
    // Two changes before the same frame cost one generation, not two.
    EXPECT_EQ(text->generationCount(), made + 1);
    EXPECT_EQ(text->GetMesh()->colors()[0], Color::red);
    // Regenerates at once, with no input changed and no frame stepped. The count of made + 2 also
    // shows that the GetMesh call above added none.
    text->ForceMeshUpdate();
    EXPECT_EQ(text->generationCount(), made + 2);
    // A new rectangle lays it out again.
    text->rectTransform()->SetSizeDelta(Vector2(40, 5));
    Step();
    EXPECT_EQ(text->generationCount(), made + 3);
}

TEST_F(RichTextMeshTest, HooksRunAroundGenerationAndMayRewriteSpriteCoordinates) {
    std::vector<std::string> log;
    RectTransform* rt = MakeRect("text");
    auto* text = rt->gameObject()->AddComponent<RecordingText>();
    text->log = &log;
    RichTextInfo* seen = nullptr;
    text->onPreRenderText.Subscribe([&](RichTextInfo& info) {
        log.push_back("ready");
        seen = &info;
        // Effects may still edit the meshes: the renderer gets the edit.
        for (Color32& c : info.meshInfo[0].colors32) c = Color32(0, 255, 0, 255);
    });
    text->SetText("a<sprite=\"TourSprites\" name=\"Coin\">b");
    text->ForceMeshUpdate();
    // The number is the character's place in the text, a being 0 and the sprite 1, not the
    // sprite's place in its asset, where Coin is 0.
    EXPECT_EQ(log, (std::vector<std::string>{"pre", "sprite 1", "ready", "post"}));
    // The handler gets the component's own info and not a copy, which is why its edits can reach
    // the mesh.
    EXPECT_EQ(seen, &text->textInfo());
    const Mesh* mesh = text->GetMesh();
    const RichTextMeshInfo& spriteMesh = text->textInfo().meshInfo[1];
    ASSERT_EQ(spriteMesh.uvs0.size(), 4u);
    EXPECT_EQ(spriteMesh.uvs0[0], Vector2(0.25f, 0.75f));
    // The mesh holds sub-mesh 0 (a, b) then the sprite.
    EXPECT_EQ(mesh->uv()[8], Vector2(0.25f, 0.75f));
    // Green was written by the subscriber, so the mesh must be filled after the subscribers have
    // run.
    EXPECT_EQ(mesh->colors()[0], Color::green);
}

TEST_F(RichTextMeshTest, RegisteredWithItsFieldsSoCopiesDrawTheSame) {
    const TypeInfo* type = TypeRegistry::Find("engine::RichTextMesh");
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->IsA<Behaviour>());
    RichTextMesh* text = MakeText("copied <b>text</b>");
    text->SetFontSize(24.0f);
    text->SetAlignment(TextAlignmentOptions::BottomRight);
    text->SetColor(Color::blue);
    text->SetIsRightToLeftText(true);
    // Reads the registered field by its name, past the getter, to show that the setter's value is
    // stored where copying looks for it.
    EXPECT_EQ(*FieldPointer<std::string>(*text, "text"), "copied <b>text</b>");
    GameObject* copy = Instantiate(text->gameObject());
    ASSERT_NE(copy, nullptr);
    auto* other = copy->GetComponent<RichTextMesh>();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->text(), text->text());
    EXPECT_EQ(other->fontSize(), 24.0f);
    EXPECT_EQ(other->alignment(), TextAlignmentOptions::BottomRight);
    EXPECT_EQ(other->color(), Color::blue);
    EXPECT_TRUE(other->isRightToLeftText());
    // Compares generated output as well, so the copy must be able to build its own mesh from the
    // copied fields.
    EXPECT_EQ(other->GetMesh()->vertexCount(), text->GetMesh()->vertexCount());
}

} // namespace
} // namespace engine::testing
