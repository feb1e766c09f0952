// Tests of the editor's info panel and shortcut legend: their rows, pooling, the text-editing freeze and folding.
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "editor/TrackEditorInfoPanel.h"
#include "editor/TrackEditorLegendPanel.h"
#include "editor/tests/EditorModeStatesSupport.h"
#include "editor/tests/NoteEditorTestSupport.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichTextUI.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "text/Strings.h"
#include "text/components/TranslatedRichTextUI.h"

namespace vurn {
namespace {

using chart_testing::MakeNote;
using testing::Cmd;

// One placed row as the panel shows it.
struct ShownRow {
    // The translation key rather than the translated text, so a comparison does not depend on the
    // language in use.
    std::string heading;
    // Set only when the heading's translation takes a parameter. Both clip rows share one heading
    // key, so the numbers 1 and 2 are what tell them apart.
    std::optional<int> param;
    std::string value;
    // Compares all three fields, so a whole row or a whole list of rows can be checked in one
    // expectation.
    friend bool operator==(const ShownRow&, const ShownRow&) = default;
};
// GoogleTest finds this operator through the argument's namespace and uses it in failure messages.
// The first clip's row prints as TrackEditor_AudioClipHeading(1)=First Song, and a row without a
// parameter prints empty brackets.
std::ostream& operator<<(std::ostream& out, const ShownRow& row) {
    return out << row.heading << "(" << (row.param ? std::to_string(*row.param) : "") << ")=" << row.value;
}

// A null handle gives an empty key, so a row without a translation fails a comparison instead of
// crashing the test.
std::string HeadingKeyOf(const engine::Handle<TranslatedRichTextUI>& translation) {
    return translation ? translation->translation.key : std::string();
}

// Panels under the editor's object, built as the editor's canvas holds them:
// a row template and a button template in the info panel, a row template, a
// hide button and a scroll view with a vertical bar in the legend.
class EditorPanels : public testing::NoteEditorTest {
protected:
    // The base fixture runs first because every panel is hung under the editor it provides.
    void SetUp() override {
        NoteEditorTest::SetUp();
        states.Install(&Step);
        engine::RectTransform* infoRect = MakeRect("Info Panel", editor->transform());
        engine::RectTransform* row = MakeRect("Row", infoRect);
        auto* element = row->gameObject()->AddComponent<TrackEditorInfoPanelElement>();
        element->headingText = MakeRect("Heading", row)->gameObject()->AddComponent<engine::RichTextUI>();
        element->valueText = MakeRect("Value", row)->gameObject()->AddComponent<engine::RichTextUI>();
        // The input field is a sibling of the value text, so a row can show one of them and hide
        // the other without touching its heading.
        element->inputText = MakeRect("Input", row)->gameObject()->AddComponent<engine::InputField>();
        engine::RectTransform* buttonRect = MakeRect("Button", infoRect);
        auto* button = buttonRect->gameObject()->AddComponent<TrackEditorInfoPanelButton>();
        button->button = buttonRect->gameObject()->AddComponent<engine::Button>();
        button->buttonText = MakeRect("Label", buttonRect)->gameObject()->AddComponent<engine::RichTextUI>();
        info = infoRect->gameObject()->AddComponent<TrackEditorInfoPanel>();

        legendRect = MakeRect("Legend Panel", editor->transform());
        // The legend starts at 60% of its parent's width. The folding test expects this exact
        // anchor back after unfolding.
        legendRect->SetAnchorMin({0.6f, 0.0f});
        engine::RectTransform* scrollRect = MakeRect("Scroll View", legendRect);
        engine::RectTransform* content = MakeRect("Content", scrollRect);
        engine::RectTransform* legendRow = MakeRect("Row", content);
        auto* legendElement = legendRow->gameObject()->AddComponent<TrackEditorLegendPanelElement>();
        legendElement->headingText = MakeRect("Heading", legendRow)->gameObject()->AddComponent<engine::RichTextUI>();
        legendElement->valueText = MakeRect("Value", legendRow)->gameObject()->AddComponent<engine::RichTextUI>();
        scrollBarRect = MakeRect("Scrollbar Vertical", scrollRect);
        // The bar's width while the legend is open; folding takes it to 0 and unfolding must bring
        // back 20.
        scrollBarRect->SetSizeDelta({20.0f, 0.0f});
        auto* scroll = scrollRect->gameObject()->AddComponent<engine::ScrollRect>();
        // The legend is given the scroll rect and the hide button below but not the bar, which is
        // linked through the scroll rect alone.
        scroll->SetVerticalScrollbar(scrollBarRect->gameObject()->AddComponent<engine::Scrollbar>());
        hideRect = MakeRect("Hide Button", legendRect);
        engine::GameObject* legendObject = legendRect->gameObject();
        // The object is inactive while the component is added and its two references are set.
        // Activating it last means that whatever the panel does on becoming active finds both of
        // them.
        legendObject->SetActive(false);
        legend = legendObject->AddComponent<TrackEditorLegendPanel>();
        legend->hideButton = hideRect->gameObject()->AddComponent<engine::Button>();
        legend->scrollRect = scroll;
        legendObject->SetActive(true);
    }
    // The base fixture is torn down while the mode states are still installed; they are removed
    // after it.
    void TearDown() override {
        NoteEditorTest::TearDown();
        states.Remove();
    }

    // Two songs, of the clips "clip" (10 s) and "second clip", edited at `time` in edit mode.
    void EditTwoClips(float time) {
        clip.clipAssetReference->assetName = "First Song";
        // Both songs share the same tempo and time signature markers, so the sections differ in
        // clip and start time and not in rhythm.
        secondClip.bpmMarkers = clip.bpmMarkers;
        secondClip.timeSignatureMarkers = clip.timeSignatureMarkers;
        secondClip.clipAssetReference = std::make_shared<AudioClipAssetReference>();
        secondClip.clipAssetReference->assetName = "Second Song";
        secondClip.clipAssetReference->loadedClipLength = 64.0f;
        // The key must equal the clip name passed to MakeChart below. The table gets a pointer to
        // the fixture's own member, which lives as long as the test.
        file->objects["second clip"] = &secondClip;
        TrackData* first = MakeChart({MakeNote(1.0f)}, {chart_testing::Entry(0, 5)});
        TrackData* second = MakeChart({MakeNote(1.0f)}, {chart_testing::Entry(0, 5)}, "second clip");
        setup.setupParameters.editMode = true;
        SetSegments({first, second});
        playHandle = std::make_shared<testing::FakePlayHandle>();
        playHandle->chart = Build();
        // The chart is built and the handle loaded before the track and its play state receive the
        // handle.
        playHandle->LoadIfNeeded();
        track->SetPlayHandle(playHandle);
        // Leaves the track with exactly one play state, the one made from this handle.
        track->playStates.clear();
        track->playStates.push_back(std::make_unique<PlayState>(playHandle));
        // The states are assigned directly, so the track counts as editing without going through a
        // state change.
        track->active = {State::PlayingGameRoot, State::PlayRunning, State::EditingTrack};
        editor->UpdateFrameInfo();
        At(time);
    }
    // Reads the rows in use, in their order on the panel. Whatever intParam1 holds on a heading
    // that takes no parameter is ignored.
    std::vector<ShownRow> InfoRows() const {
        std::vector<ShownRow> rows;
        for (const auto& row : info->usedInfoElements) {
            const TranslatedRichTextUI* heading = row->headingTranslation.Get();
            std::optional<int> param;
            if (heading && heading->paramType != TranslatedRichTextUI::ParamType::None) param = heading->intParam1;
            rows.push_back({HeadingKeyOf(row->headingTranslation), param, row->valueText->text()});
        }
        return rows;
    }
    // The appended text is joined to the key, so an unsaved chart's button reads TrackEditor_Save*
    // although its key is unchanged.
    std::vector<std::string> ButtonLabels() const {
        std::vector<std::string> labels;
        for (const auto& button : info->usedInfoButtons)
            labels.push_back(HeadingKeyOf(button->buttonTranslation) + button->buttonTranslation->textToAppend);
        return labels;
    }
    // Matches the key alone, so the save button is found with or without its star. Null when no
    // button in use has the key.
    TrackEditorInfoPanelButton* ButtonOf(const TranslationReference& label) const {
        for (const auto& button : info->usedInfoButtons)
            if (HeadingKeyOf(button->buttonTranslation) == label.key) return button.Get();
        return nullptr;
    }
    // The info panel's rows of that kind, the templates among them.
    template <class Row>
    int Made() const {
        // Looks at the panel's direct children, not at the used and unused lists, so a copy that
        // had dropped out of both lists would still be counted.
        int count = 0;
        engine::Transform* parent = info->transform();
        for (int i = 0; i < parent->childCount(); ++i) count += parent->GetChild(i)->gameObject()->GetComponent<Row>() ? 1 : 0;
        return count;
    }

    testing::EditorModeStates states;
    // The chart file's object table points at this member once EditTwoClips has run.
    ClipInfo secondClip{"second clip"};
    TrackEditorInfoPanel* info = nullptr;
    TrackEditorLegendPanel* legend = nullptr;
    engine::RectTransform* legendRect = nullptr;
    engine::RectTransform* scrollBarRect = nullptr;
    engine::RectTransform* hideRect = nullptr;
};

TEST_F(EditorPanels, TheInfoRowsNameTheChartItsClipsAndTheCursorAndTheButtonsFollow) {
    EditTwoClips(0.0f);
    // The chart works out where the second section starts, so the test reads that time instead of
    // assuming it. A start of 0 would make the two times in the row equal and prove nothing.
    const float secondStart = chart().TrackDataSections().at(1).startTime;
    ASSERT_GT(secondStart, 0.0f);
    At(secondStart + 2.5f);
    editor->UpdateRendering();
    char time[32];
    // In a later section the row shows the time in the whole track and then, in brackets, the time
    // since the section began. The cursor stands 2.5 s into the second song, hence the fixed 2.50.
    std::snprintf(time, sizeof(time), "%.2f (2.50)", secondStart + 2.5f);
    const std::vector<ShownRow> rows = InfoRows();
    // Stops the test here on a wrong count, since the checks below index up to row 7.
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[0], (ShownRow{"TrackEditor_TrackDataHeading", {}, chart().Name()}));
    EXPECT_EQ(rows[1], (ShownRow{"TrackEditor_AudioClipHeading", 1, "First Song"}));
    EXPECT_EQ(rows[2], (ShownRow{"TrackEditor_AudioClipHeading", 2, "Second Song"}));
    EXPECT_EQ(rows[3].heading, "TrackEditor_EditorMode");
    EXPECT_EQ(rows[4], (ShownRow{"TrackEditor_CurrentTime", {}, time}));
    EXPECT_EQ(rows[5].heading, "TrackEditor_CurrentBeat");
    EXPECT_EQ(rows[6], (ShownRow{"TrackEditor_PlaybackSpeed", {}, "1.00"}));
    EXPECT_EQ(rows[7].heading, "TrackEditor_ClapNotes");
    EXPECT_EQ(ButtonLabels(), (std::vector<std::string>{"EditSong", "TrackEditor_Save", "Command_ChangeDifficulty",
                                                        "TrackEditor_HelpSymbol"}));
    // In the first section the time has no offset.
    At(3.0f);
    editor->UpdateInfoPanel();
    EXPECT_EQ(InfoRows()[4].value, "3.00");
}

// The star is followed through a whole cycle: no edit, an edit, a save, and a second edit. After
// that the other two buttons are clicked for their effects.
TEST_F(EditorPanels, TheSaveButtonIsStarredWhileAnEditIsUnsavedAndTheButtonsCallTheirOperations) {
    EditTwoClips(3.0f);
    editor->UpdateInfoPanel();
    EXPECT_EQ(ButtonLabels()[1], "TrackEditor_Save");
    Press({}, {Cmd::AddNote});
    editor->UpdateInfoPanel();
    EXPECT_EQ(ButtonLabels()[1], "TrackEditor_Save*");
    ButtonOf(Strings::TrackEditor_Save)->button->onClick.Raise();
    EXPECT_FALSE(chart().HasUnsavedChanges());
    editor->UpdateInfoPanel();
    EXPECT_EQ(ButtonLabels()[1], "TrackEditor_Save");
    Press({}, {Cmd::AddNote});
    // The star belongs to the chart and not to the cursor, so it must still be there after a move.
    At(4.0f);
    editor->UpdateInfoPanel();
    EXPECT_EQ(ButtonLabels()[1], "TrackEditor_Save*");

    // The difficulty button moves to the same place in the next song's section.
    const float secondStart = chart().CheckpointSections().at(1).startTime;
    // The offset within the section is kept: 4.0 less the first section's start is added to the
    // second section's start. With a first section at 0 the cursor lands 4 s into the second song.
    ButtonOf(Strings::Command_ChangeDifficulty)->button->onClick.Raise();
    EXPECT_NEAR(editor->frameInfo.currentTimeNoLatency, secondStart + 4.0f - chart().CheckpointSections()[0].startTime,
                1e-4);
    ButtonOf(Strings::EditSong)->button->onClick.Raise();
    // The mode change is not checked until three frames have run.
    Step(3);
    EXPECT_EQ(TrackEditorGUI::editorMode(), EditorMode::ClipInfoEditor);
}

TEST_F(EditorPanels, InTheClipInfoModeBothPanelsAreEmpty) {
    EditTwoClips(3.0f);
    editor->UpdateRendering();
    // Both panels must hold rows first; otherwise the empty lists below would pass without
    // anything having been cleared.
    ASSERT_FALSE(info->usedInfoElements.empty());
    ASSERT_EQ(legend->usedInfoElements.size(), 45u);
    states.Enter(EditorMode::ClipInfoEditor);
    editor->UpdateRendering();
    EXPECT_TRUE(info->usedInfoElements.empty());
    EXPECT_TRUE(info->usedInfoButtons.empty());
    EXPECT_TRUE(legend->usedInfoElements.empty());
    // Emptied rows go back to the pool, where they must be inactive or they would stay on screen.
    for (const auto& row : info->unusedInfoElements) EXPECT_FALSE(row->gameObject()->activeSelf());
    for (const auto& row : legend->unusedInfoElements) EXPECT_FALSE(row->gameObject()->activeSelf());
}

TEST_F(EditorPanels, WhileAFieldIsEditedThePanelKeepsItsRowsAndTheEditorItsCommands) {
    EditTwoClips(3.0f);
    editor->UpdateInfoPanel();
    std::string edited;
    // Adds a row after the panel's own eight, which is why the new row is read from the back of
    // the list. The callback stores the text that the field reports at the end.
    info->AddModifiableText(Strings::TrackEditor_CurrentTime, "3.00", [&edited](std::string text) { edited = text; });
    TrackEditorInfoPanelElement* fieldRow = info->usedInfoElements.back().Get();
    engine::InputField* field = fieldRow->inputText.Get();
    EXPECT_TRUE(field->gameObject()->activeSelf());
    EXPECT_FALSE(fieldRow->valueText->gameObject()->activeSelf());
    EXPECT_EQ(field->text(), "3.00");
    const std::vector<ShownRow> before = InfoRows();

    // Selecting the field is what starts the freeze. From here the panel must refuse both new rows
    // and new buttons.
    field->onSelect.Raise(field->text());
    ASSERT_TRUE(info->PreventInput());
    // The cursor moves from 3.0 to 5.0, so an unfrozen panel would change its time row and the
    // comparison below would fail.
    At(5.0f);
    editor->UpdateInfoPanel();
    EXPECT_EQ(InfoRows(), before);
    EXPECT_EQ(info->AddButton(Strings::EditSong, [] {}), nullptr);
    // Taken before either blocked press, so the single check further down covers the press during
    // editing and the one in the frame where editing ends.
    const int notes = chart().NoteCount();
    Press({}, {Cmd::AddNote}, true);
    field->onEndEdit.Raise("7.5");
    EXPECT_EQ(edited, "7.5");
    // Still in the frame the editing ended.
    Press({}, {Cmd::AddNote}, true);
    EXPECT_EQ(chart().NoteCount(), notes);
    // The block lasts to the end of that frame, so a key that closes the field cannot also act as
    // an editor command. One frame later commands work again.
    Step(1);
    EXPECT_FALSE(info->PreventInput());
    Press({}, {Cmd::AddNote}, true);
    EXPECT_EQ(chart().NoteCount(), notes + 1);
    editor->UpdateInfoPanel();
    // The row catches up with the cursor that was moved during the freeze.
    EXPECT_EQ(InfoRows()[4].value, "5.00");
}

TEST_F(EditorPanels, TheLegendListsTheShippedKeysAndFoldsToTheRightEdge) {
    EditTwoClips(3.0f);
    editor->UpdateLengendPanel();
    // Guards the access to the front, the back and index 38 below.
    ASSERT_EQ(legend->usedInfoElements.size(), 45u);
    const auto& first = legend->usedInfoElements.front();
    const auto& last = legend->usedInfoElements.back();
    EXPECT_EQ(HeadingKeyOf(first->headingTranslation), "TrackEditor_ToggleEditor");
    EXPECT_EQ(first->valueText->text(), "r");
    EXPECT_EQ(HeadingKeyOf(last->headingTranslation), "TrackEditor_IncreasePlaybackSpeed");
    EXPECT_EQ(last->valueText->text(), "Shift + p");
    EXPECT_EQ(legend->usedInfoElements[38]->valueText->text(), "Ctrl + z");

    legend->hideButton->onClick.Raise();
    EXPECT_TRUE(legend->isHidden);
    // Folding moves the left anchor to the parent's right edge and leaves the vertical anchor at
    // 0.
    EXPECT_EQ(legendRect->anchorMin(), engine::Vector2(1.0f, 0.0f));
    EXPECT_NEAR(hideRect->localEulerAngles().z, 180.0f, 0.01f);
    EXPECT_EQ(scrollBarRect->sizeDelta().x, 0.0f);
    // The second click has to restore the values set up by the fixture, 0.6 and 20, so the panel
    // must not lose them while folded.
    legend->hideButton->onClick.Raise();
    EXPECT_FALSE(legend->isHidden);
    EXPECT_EQ(legendRect->anchorMin(), engine::Vector2(0.6f, 0.0f));
    EXPECT_NEAR(hideRect->localEulerAngles().z, 0.0f, 0.01f);
    EXPECT_EQ(scrollBarRect->sizeDelta().x, 20.0f);
}

TEST_F(EditorPanels, RowsArePooledAcrossFramesAndEachCopyHasItsOwnTexts) {
    EditTwoClips(3.0f);
    // Forty frames of eight rows would leave 320 row objects if each frame made new ones.
    for (int frame = 0; frame < 40; ++frame) {
        At(3.0f + 0.1f * frame);
        editor->UpdateRendering();
    }
    // The panel shows eight rows and the template is among the eight objects, so the template
    // itself serves as a row.
    EXPECT_EQ(Made<TrackEditorInfoPanelElement>(), 8);
    EXPECT_EQ(Made<TrackEditorInfoPanelButton>(), 4);
    EXPECT_EQ(legend->usedInfoElements.size() + legend->unusedInfoElements.size(), 45u);
    // A copied row must point at its own text child. If it kept the template's reference, both
    // rows would write to the same text.
    EXPECT_NE(info->usedInfoElements[0]->valueText.Get(), info->usedInfoElements[1]->valueText.Get());
    // The last frame has index 39, so the cursor is at 3.0 + 3.9 = 6.9.
    EXPECT_EQ(InfoRows()[4].value, "6.90");
}

} // namespace
} // namespace vurn
