// Tests of the translated text components: parameters and English plurals,
// the change test, the alignment fix-up, self-removal, the int text, the
// dropdown, and a written text turned into a translated copy's key.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RichTextUI.h"
#include "engine/ui/Text.h"
#include "text/components/ConvertTextToTranslation.h"
#include "text/components/TranslatedRichTextUI.h"
#include "text/components/TranslatedTextCharacter.h"
#include "text/components/TranslatedUIText.h"
#include "text/icons/CustomRichTextUI.h"
#include "text/tests/TranslationTestSupport.h"
#include "ui/text/TextCharacter.h"

namespace vurn {
namespace {

using testing::MakeTable;
using L = SupportedLanguage;
using P = TranslatedRichTextUI::ParamType;

// Chinese is the current language; "Songs" reads the same in both.
class TranslatedTextTest : public testing::TranslationSystemTest {
protected:
    // Six keys go into one table. The key is the first column, English the second and Chinese the
    // third, and the expected strings in the tests come from the third unless a test overrides the
    // language.
    void SetUp() override {
        TranslationSystemTest::SetUp();
        Start({MakeTable({{"Songs", "{0} song(s)", "{0} song(s)"},
                          {"LevelUp", "Level up", "升级"},
                          {"Tutorial", "Tutorial", "教程"},
                          {"Easy", "Easy", "简单"},
                          {"Hard", "Hard", "困难"},
                          {"IntParam", "{0}", "{0}"}})});
        // Stops the setup early if another language is current, since the Chinese strings expected
        // below would then fail for an unrelated reason.
        ASSERT_EQ(TranslationSystem::CurrentLanguage(), L::ChineseSimplified);
        canvas = engine::GameObject::Create("Canvas", nullptr, engine::TransformKind::Rect)->AddComponent<engine::Canvas>();
    }
    engine::GameObject* MakeObject(const std::string& name = "Text") {
        return engine::GameObject::Create(name, canvas->transform(), engine::TransformKind::Rect);
    }
    // Adds the text before the translated component, because the latter removes itself from an
    // object that has no text. The text comes back through the reference parameter and the
    // component as the result.
    TranslatedRichTextUI* MakeTranslated(engine::RichTextUI*& text) {
        engine::GameObject* go = MakeObject();
        text = go->AddComponent<engine::RichTextUI>();
        return go->AddComponent<TranslatedRichTextUI>();
    }

    engine::Canvas* canvas = nullptr;
};

TEST_F(TranslatedTextTest, EnglishPluralsFollowTheFirstIntegerOnlyUnderAnEnglishLanguage) {
    struct Case {
        L override_;
        int count;
        const char* shown;
    };
    // The pattern "{0} song(s)" with count 1 becomes "1 song" and with 2 becomes "2 songs". An
    // Unknown override leaves the current language, Chinese, in force, so the same count of 1
    // keeps the literal "(s)".
    const Case cases[] = {{L::English, 1, "1 song"}, {L::English, 2, "2 songs"}, {L::Unknown, 1, "1 song(s)"}};
    for (const Case& c : cases) {
        engine::RichTextUI* text = nullptr;
        // Each case gets a fresh object, so no parameter or remembered text carries over from the
        // case before.
        TranslatedRichTextUI* translated = MakeTranslated(text);
        translated->translation = TranslationReference("Songs", false);
        translated->autoPluralisation = true;
        translated->supportedLanguageOverride = c.override_;
        TranslatedRichTextUIExtensions::SetIntParam(translated, c.count);
        // Called directly, so the text is written at once and no frame is needed.
        translated->ChangeText();
        EXPECT_EQ(text->text(), c.shown) << c.count;
        EXPECT_FALSE(text->isRightToLeftText());
    }
}

TEST_F(TranslatedTextTest, OnlyAChangedInputRewritesTheText) {
    engine::RichTextUI* text = nullptr;
    TranslatedRichTextUI* translated = MakeTranslated(text);
    TranslatedRichTextUIExtensions::SetTranslation(translated, TranslationReference("LevelUp", false));
    Step();
    EXPECT_EQ(text->text(), "升级");
    // Overwriting the text behind the component's back is the probe: if the component wrote again,
    // this string would disappear.
    text->SetText("written elsewhere");
    // Touches the parameter but leaves the inputs equal to those of the last write, so the
    // comparison must find no change.
    TranslatedRichTextUIExtensions::SetStringParam(translated, "");
    translated->paramType = P::None;
    Step();
    EXPECT_EQ(text->text(), "written elsewhere") << "the same inputs again write nothing";
    // The suffix counts as an input of its own: changing it alone causes a rewrite, which also
    // replaces the foreign text with the translation.
    translated->textToAppend = "!";
    Step();
    EXPECT_EQ(text->text(), "升级!");
    // An empty reference contributes no text, so the result is nothing plus "!" and the old
    // translation does not linger.
    translated->translation = TranslationReference();
    Step();
    EXPECT_EQ(text->text(), "!") << "without a translation only the suffix shows";
    TranslatedRichTextUIExtensions::SetIntParam(nullptr, 3);  // does nothing
}

TEST_F(TranslatedTextTest, CentredVerticalAlignmentsBecomeGeometryAndTheOthersStay) {
    using V = engine::VerticalAlignmentOptions;
    // Each pair is the alignment before and after. The first three are moved to Geometry, while
    // Top, Bottom and Geometry itself must come through unchanged.
    const std::pair<V, V> cases[] = {{V::Middle, V::Geometry}, {V::Capline, V::Geometry}, {V::Baseline, V::Geometry},
                                     {V::Top, V::Top},         {V::Bottom, V::Bottom},    {V::Geometry, V::Geometry}};
    for (const auto& [before, after] : cases) {
        engine::RichTextUI* text = nullptr;
        TranslatedRichTextUI* translated = MakeTranslated(text);
        text->SetVerticalAlignment(before);
        // No translation is set here, so the alignment is corrected even when there is nothing to
        // translate.
        translated->ChangeText();
        EXPECT_EQ(text->verticalAlignment(), after) << static_cast<int>(before);
    }
}

TEST_F(TranslatedTextTest, ComponentsWithoutTheirTextRemoveThemselves) {
    // The object has a transform but none of the texts these components write to. All three are
    // added in one go and looked up after a frame, by which time each must be gone.
    engine::GameObject* bare = MakeObject();
    bare->AddComponent<TranslatedRichTextUI>();
    bare->AddComponent<TranslatedUIText>();
    bare->AddComponent<TranslatedTextCharacter>();
    Step();
    EXPECT_EQ(bare->GetComponent<TranslatedRichTextUI>(), nullptr);
    EXPECT_EQ(bare->GetComponent<TranslatedUIText>(), nullptr);
    EXPECT_EQ(bare->GetComponent<TranslatedTextCharacter>(), nullptr);
}

TEST_F(TranslatedTextTest, ALayeredTextShowsItsTranslationAndFlashesOnlyWhenItChanges) {
    engine::GameObject* go = MakeObject();
    auto* character = go->AddComponent<TextCharacter>();
    auto* translated = go->AddComponent<TranslatedTextCharacter>();
    // The reference was not assigned by the test: the component finds the layered text on its own
    // object as soon as it is added.
    ASSERT_EQ(translated->textCharacter.Get(), character);
    translated->translation = TranslationReference("Easy");
    Step();
    EXPECT_EQ(character->text, "简单");
    // Remembers when the text last changed. Three more frames with the same translation must leave
    // this time alone, because a new time would start the flash again.
    const float changedAt = character->_changedAtTime;
    Step(3);
    EXPECT_EQ(character->_changedAtTime, changedAt);
    translated->translation = TranslationReference("Hard");
    Step();
    EXPECT_EQ(character->text, "困难");
    EXPECT_GT(character->_changedAtTime, changedAt);
}

TEST_F(TranslatedTextTest, AnIntTextWritesOnItsFirstFrameAndThenOnlyForANewValue) {
    engine::GameObject* go = MakeObject();
    auto* text = go->AddComponent<engine::Text>();
    auto* withInt = go->AddComponent<TranslatedUITextWithInt>();
    // Unlike the layered text above, this component is given its text explicitly.
    withInt->text = text;
    withInt->translation = TranslationReference("Songs", false);
    Step();
    // The value was not assigned and is still 0, yet the text is written, so the first frame does
    // not depend on the value having changed.
    EXPECT_EQ(text->text(), "0 song(s)");
    // Used as a marker again: it survives a frame with the same value and is replaced once the
    // value becomes 4.
    text->SetText("kept");
    Step();
    EXPECT_EQ(text->text(), "kept");
    withInt->intValue = 4;
    Step();
    EXPECT_EQ(text->text(), "4 song(s)");
}

TEST_F(TranslatedTextTest, ADropdownTakesOneOptionPerTranslation) {
    engine::GameObject* go = MakeObject();
    auto* dropdown = go->AddComponent<engine::Dropdown>();
    // Starts with three options and supplies two translations, so a count of two shows that the
    // old options were dropped and not merely overwritten in place.
    dropdown->AddOptions(std::vector<std::string>{"a", "b", "c"});
    auto* translated = go->AddComponent<TranslatedRichTextDropdown>();
    translated->translations = {TranslationReference("Easy", false), TranslationReference("Hard", false)};
    Step();
    ASSERT_EQ(dropdown->options().size(), 2u);
    EXPECT_EQ(dropdown->options()[0].text, "简单");
    EXPECT_EQ(dropdown->options()[1].text, "困难");
}

TEST_F(TranslatedTextTest, AWrittenKeyDrivesTheTranslatedCopyFromTheNextFrame) {
    engine::GameObject* go = MakeObject("Level");
    auto* source = go->AddComponent<CustomRichTextUI>();
    source->SetText("LevelUp");
    auto* convert = go->AddComponent<ConvertTextToTranslation>();
    convert->dataType = ConvertTextToTranslation::DataType::Key;
    // The first frame creates the copy and hands it the key; the copy writes its translation on
    // the following frame. That is why each change of the source takes two steps to reach the
    // visible text.
    Step();
    ASSERT_NE(convert->translatedText.Get(), nullptr);
    TranslatedRichTextUI* translated = convert->translatedText.Get();
    engine::GameObject* copy = translated->gameObject();
    EXPECT_EQ(copy->transform()->parent(), go->transform());
    EXPECT_FALSE(source->enabled()) << "the written text is never drawn";
    EXPECT_TRUE(copy->GetComponent<CustomRichTextUI>()->enabled());
    // A converter on the copy would treat the copy's own text as a key and make a further copy.
    EXPECT_EQ(copy->GetComponent<ConvertTextToTranslation>(), nullptr);
    EXPECT_EQ(translated->translation.Key(), "LevelUp");
    Step();
    EXPECT_EQ(copy->GetComponent<CustomRichTextUI>()->text(), "升级");

    // The disabled source still serves as the input: its text is read again each time it changes,
    // and the existing copy receives the new key.
    source->SetText("Tutorial");
    Step();
    EXPECT_EQ(translated->translation.Key(), "Tutorial");
    Step();
    EXPECT_EQ(copy->GetComponent<CustomRichTextUI>()->text(), "教程");
    EXPECT_EQ(go->transform()->childCount(), 1) << "one copy, made once";
}

TEST_F(TranslatedTextTest, AWrittenLanguageOutsideTheBuildLeavesTheCopyAlone) {
    engine::GameObject* go = MakeObject("Language");
    auto* source = go->AddComponent<CustomRichTextUI>();
    // This name matches no language, so the copy is still created but its override stays Unknown
    // and no suffix is added.
    source->SetText("NoSuchLanguage");
    auto* convert = go->AddComponent<ConvertTextToTranslation>();
    convert->dataType = ConvertTextToTranslation::DataType::Language;
    Step();
    ASSERT_NE(convert->translatedText.Get(), nullptr);
    EXPECT_EQ(convert->translatedText->supportedLanguageOverride, L::Unknown);
    EXPECT_TRUE(convert->translatedText->textToAppend.empty());
}

} // namespace
} // namespace vurn
