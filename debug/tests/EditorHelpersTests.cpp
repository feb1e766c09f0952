// Tests of the authoring helpers: column letters, closest enumeration names, index-array names and
// the editor-only components.
#include <gtest/gtest.h>

#include "core/time/FakeTime.h"
#include "core/time/Time.h"
#include "debug/editor/DownloadGoogleSpreadsheet.h"
#include "debug/editor/EditorAttributes.h"
#include "debug/editor/EditorComponents.h"
#include "engine/testing/SceneTest.h"
#include "play/TrackAudioClock.h"

namespace vurn {
// Checks the spreadsheet helpers, the enumeration-name annotations and two editor components. The
// enumerations declared here get EnumNames tables, which the annotation attributes read: one runs
// from 0 without a gap, the other skips 2. The component tests share a scene fixture that replaces
// the game clock with a fake one and sets the static time of the last audio desync, so elapsed
// time is exact.
enum class TestNote { NoteA = 0, NoteB = 1 };
enum class GappedEnum { Zero = 0, One = 1, Three = 3 };
} // namespace vurn

// The specialization stands outside namespace vurn because it belongs to engine's template, and
// before the tests because it must be declared before its first use.
template <>
struct engine::EnumNames<vurn::TestNote> {
    static constexpr engine::EnumEntry<vurn::TestNote> table[] = {{vurn::TestNote::NoteA, "NoteA"},
                                                                  {vurn::TestNote::NoteB, "NoteB"}};
};
template <>
struct engine::EnumNames<vurn::GappedEnum> {
    static constexpr engine::EnumEntry<vurn::GappedEnum> table[] = {
        {vurn::GappedEnum::Zero, "Zero"}, {vurn::GappedEnum::One, "One"}, {vurn::GappedEnum::Three, "Three"}};
};

namespace vurn {
namespace {

TEST(EditorHelpersTest, ColumnLettersToNumbers) {
    // The letters count in base 26 with A as 1: AA is 1 * 26 + 1 = 27 and AZ is 1 * 26 + 26 = 52.
    // No letters give 0.
    const std::pair<const char*, int> cases[] = {{"A", 1}, {"Z", 26}, {"AA", 27}, {"AB", 28}, {"AZ", 52}, {"", 0}};
    for (const auto& [letters, number] : cases) EXPECT_EQ(DownloadGoogleSpreadsheet::CalcStringValue(letters), number) << letters;
    // The output starts filled so that the check below proves the call empties it, not just that
    // it leaves it alone.
    std::string csv = "left over";
    EXPECT_EQ(DownloadGoogleSpreadsheet::DownloadSpreadsheetAsCSV("key", "0", 10, 0, "", csv), "");
    EXPECT_EQ(csv, "");
    EXPECT_EQ(DownloadGoogleSpreadsheet::SpreadsheetAddress("k1", "7"), "spreadsheet/ccc?key=k1#gid=7");
}

TEST(EditorHelpersTest, EnumerationNamesOfTheAnnotations) {
    const EnumStringAttribute notes(std::type_identity<TestNote>{});
    EXPECT_EQ(notes.GetClosestMatch("NoteC"), "NoteA");  // a tie: the first wins
    EXPECT_EQ(notes.GetClosestMatch("NoteBB"), "NoteB");
    // int has no names table, so there is no candidate to return and the match is empty.
    EXPECT_EQ(EnumStringAttribute(std::type_identity<int>{}).GetClosestMatch("NoteA"), "");

    EXPECT_EQ(EnumAsIndexArrayAttribute(std::type_identity<TestNote>{}).names,
              (std::vector<std::string>{"NoteA", "NoteB"}));
    // The values 0, 1, 3 cannot serve as array indices, which gives a present but empty list. A
    // type that is no enumeration gives no list at all, as the next check shows.
    EXPECT_EQ(EnumAsIndexArrayAttribute(std::type_identity<GappedEnum>{}).names, std::vector<std::string>{});
    EXPECT_FALSE(EnumAsIndexArrayAttribute(std::type_identity<int>{}).names.has_value());
}

class EditorComponentsTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Time::SetCurrentImplementationForTests(&clock);
        // The desync lies at 10 seconds, so a game time of 11 in the tests means one second after
        // it.
        TrackAudioClock::s_lastDspDesync = 10.0f;
    }
    void TearDown() override {
        // The clock is a member of this fixture, so Time must let go of its address before the
        // fixture is destroyed.
        Time::SetCurrentImplementationForTests(nullptr);
        TrackAudioClock::s_lastDspDesync = 0.0f;
        SceneTest::TearDown();
    }
    // The visual's image after one frame at the given game time.
    engine::Image* ImageAt(DspSyncVisual& visual, float time) {
        clock.timeValue = time;
        visual.Update();
        return visual.dspDesyncImage.Get();
    }
    FakeTime clock;
};

TEST_F(EditorComponentsTest, TheResyncIconFadesAlongItsCurveAndNeverShowsWithoutOne) {
    auto* canvas = MakeRect("Canvas");
    auto* visual = canvas->gameObject()->AddComponent<DspSyncVisual>();
    visual->dspDesyncImage = MakeRect("Icon", canvas)->gameObject()->AddComponent<engine::Image>();
    // No curve is set yet, so the icon stays off at the moment of the desync, half a second later
    // and long after.
    for (float time : {10.0f, 10.5f, 30.0f}) EXPECT_FALSE(ImageAt(*visual, time)->enabled()) << time;

    // The curve runs from 0 to 1 over two seconds and the icon's alpha is one minus its value. At
    // time 11 the elapsed second is inside the curve and the icon shows; at 12 the curve has ended
    // and it is off.
    visual->iconFadeoutTimeAndCurve = engine::AnimationCurve({{0.0f, 0.0f}, {2.0f, 1.0f}});
    EXPECT_TRUE(ImageAt(*visual, 11.0f)->enabled());
    EXPECT_NEAR(visual->dspDesyncImage->color().a, 1.0f - visual->iconFadeoutTimeAndCurve.Evaluate(1.0f), 1e-6f);
    EXPECT_FALSE(ImageAt(*visual, 12.0f)->enabled());
}

TEST_F(EditorComponentsTest, ConfigurationOnlyObjectsAreRemovedUnlessKeptForTheTour) {
    for (bool keepForTour : {false, true}) {
        engine::Handle<engine::GameObject> target(Make("Target"));
        engine::GameObject* holder = Make("Holder");
        // The holder is inactive while the component is added and configured, so activating it
        // below is what lets the component act with its fields already filled in.
        holder->SetActive(false);
        auto* remover = holder->AddComponent<ConditionalDestroyOnCreate>();
        remover->keepForTour = keepForTour;
        remover->keepForEditor = true;  // there is no authoring editor here
        remover->targets = {target};
        holder->SetActive(true);
        // A handle can be asked after the step whether the object is gone; the raw holder pointer
        // could not.
        engine::Handle<engine::GameObject> held(holder);
        Step();
        // Only the target depends on keepForTour. The holder is removed in both rounds.
        EXPECT_EQ(target.Get() != nullptr, keepForTour);
        EXPECT_FALSE(held.Get());
    }
}

} // namespace
} // namespace vurn
