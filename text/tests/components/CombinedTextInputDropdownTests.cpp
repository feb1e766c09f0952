// Tests of the file-name field: completion of typed text, commits without a
// match, and the dropdown's list.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/testing/SceneTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichTextUI.h"
#include "text/components/CombinedTextInputDropdown.h"

namespace vurn {
namespace {

using File = CombinedTextInputDropdown::FileReference;

// Wires one chooser to a field, a prefill text and a dropdown under a single canvas, while the
// subscription in SetUp plays the owner. The tests call the chooser's handlers directly and read
// the results straight after, so no frame has to pass between an input and its assertions.
class CombinedTextInputDropdownTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        auto* canvas = engine::GameObject::Create("Canvas", nullptr, engine::TransformKind::Rect)->AddComponent<engine::Canvas>();
        auto make = [&](const char* name) {
            return engine::GameObject::Create(name, canvas->transform(), engine::TransformKind::Rect);
        };
        chooser = make("Chooser")->AddComponent<CombinedTextInputDropdown>();
        chooser->fileTextField = make("Field")->AddComponent<engine::InputField>();
        chooser->fileTextPrefill = make("Prefill")->AddComponent<engine::RichTextUI>();
        chooser->fileDropdown = make("Files")->AddComponent<engine::Dropdown>();
        // As an owner does: the chosen file becomes the one to match.
        chooser->OnNewFileSelected.Subscribe([this](File file) {
            selected.push_back(file);
            // Runs inside the event, so when a handler returns to the test the choice is both
            // recorded and handed back.
            chooser->SetAssetReferenceToMatch(file);
        });
    }
    void GiveFiles() {
        chooser->OnNewFileList({std::make_shared<AssetReference<>>("art", "Alpha"),
                                std::make_shared<AssetReference<>>("art", "Beta")});
    }
    CombinedTextInputDropdown* chooser = nullptr;
    std::vector<File> selected;
};

TEST_F(CombinedTextInputDropdownTest, TypedTextCompletesToTheFirstFileBeginningWithIt) {
    GiveFiles();
    // Two files give three options because the default entry comes first: 0 is the default, 1 is
    // Alpha and 2 is Beta.
    ASSERT_EQ(chooser->fileDropdown->options().size(), 3u);
    EXPECT_EQ(chooser->fileDropdown->options()[2].text, "Beta");
    chooser->OnTypedTextChanged("b");
    // A lower-case "b" finds "Beta", so matching ignores case, and the prefill reads "beta" so
    // that it begins with exactly what was typed.
    EXPECT_EQ(chooser->fileTextPrefill->text(), "beta");
    ASSERT_NE(chooser->lastMatchedFile, nullptr);
    EXPECT_EQ(chooser->lastMatchedFile->AssetName(), "Beta");
    // No file begins with "bx", so the earlier suggestion has to be cleared instead of lingering
    // beside the typed text.
    chooser->OnTypedTextChanged("bx");
    EXPECT_EQ(chooser->fileTextPrefill->text(), "");
}

TEST_F(CombinedTextInputDropdownTest, ACommitWithoutMatchTakesTheLastMatchElseTheDefaultEntry) {
    GiveFiles();
    // Nothing has been typed yet, so there is no last match to fall back on and the default entry
    // is chosen.
    chooser->OnTextCommitted("", "zzz");
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0], chooser->defaultAssetReference);
    EXPECT_EQ(chooser->fileDropdown->value(), 0);

    // "al" makes Alpha the last match. The commit of "alz" matches nothing, falls back to Alpha,
    // and the field then shows the file's full name.
    chooser->OnTypedTextChanged("al");
    chooser->OnTextCommitted("", "alz");
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(selected[1]->AssetName(), "Alpha");
    EXPECT_EQ(chooser->fileTextField->text(), "Alpha");

    EXPECT_EQ(chooser->fileDropdown->value(), 1);
    chooser->OnDropdownChoice(2);
    EXPECT_EQ(selected.back()->AssetName(), "Beta");
    EXPECT_EQ(chooser->fileTextField->text(), "Beta");
}

TEST_F(CombinedTextInputDropdownTest, WithoutAFileServiceOnlyTheDefaultEntryIsListedAndNothingMatches) {
    EXPECT_EQ(chooser->customFilesList.size(), 1u);
    // Empty text is a prefix of every name, so this would match if the default entry counted as a
    // file.
    chooser->OnTypedTextChanged("");
    EXPECT_EQ(chooser->lastMatchedFile, nullptr);
}

} // namespace
} // namespace vurn
