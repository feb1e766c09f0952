// Tests of the command line: play options, refused options and the help text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppOptions.h"

namespace vurn {
namespace {

// Each test hands ParseAppOptions a plain argument list with no program name in it. The result
// tests true on success, with the options in value, and false on refusal, with the reason in
// status.message. The tests share no state, so their order does not matter.
TEST(AppOptionsTest, PlayOptionsAskForAPlayInAWindowUnlessHeadless) {
    auto parsed = ParseAppOptions({"--track", "mine.json", "--computer-player", "--record", "frames.json"});
    ASSERT_TRUE(parsed) << parsed.status.message;
    EXPECT_TRUE(parsed.value.play);
    EXPECT_FALSE(parsed.value.headless);
    auto headless = ParseAppOptions({"--headless", "--play"});
    ASSERT_TRUE(headless);
    EXPECT_TRUE(headless.value.play && headless.value.headless);
    EXPECT_EQ(parsed.value.track, "mine.json");
    EXPECT_TRUE(parsed.value.computerPlayer);
    EXPECT_EQ(parsed.value.recordPath, "frames.json");

    // A difficulty alone is enough to ask for a play. The track stays empty, and the name is
    // matched without regard to case but stored in one spelling: "hARD" becomes "Hard".
    auto builtIn = ParseAppOptions({"--difficulty", "hARD"});
    ASSERT_TRUE(builtIn);
    EXPECT_TRUE(builtIn.value.play);
    EXPECT_TRUE(builtIn.value.track.empty());
    EXPECT_EQ(builtIn.value.difficulty, "Hard");

    auto plain = ParseAppOptions({});
    ASSERT_TRUE(plain);
    EXPECT_FALSE(plain.value.play);
    EXPECT_EQ(plain.value.frames, 300);
    EXPECT_EQ(plain.value.difficulty, "Expert");
    EXPECT_FALSE(plain.value.debugTools);

    // Debug tools do not ask for a play, so a frame count is accepted beside them; with --play it
    // is refused.
    auto tools = ParseAppOptions({"--debug-tools", "--frames", "5"});
    ASSERT_TRUE(tools);
    EXPECT_TRUE(tools.value.debugTools);
    EXPECT_FALSE(tools.value.play);
}

// Editing sets play as well, yet takes a frame count. A .qvbn track may be paired with a
// difficulty, while a .json track with one is refused as already being one chart.
TEST(AppOptionsTest, EditOpensABundleAndMayRunForAFrameCount) {
    auto parsed = ParseAppOptions({"--edit", "--track", "mine.qvbn", "--difficulty", "hard", "--frames", "120"});
    ASSERT_TRUE(parsed) << parsed.status.message;
    EXPECT_TRUE(parsed.value.edit && parsed.value.play);
    EXPECT_EQ(parsed.value.difficulty, "Hard");
    EXPECT_EQ(parsed.value.frames, 120);
}

TEST(AppOptionsTest, BadOrContradictoryOptionsAreRefusedWithTheReason) {
    struct Case {
        std::vector<std::string> args;
        const char* reason;
    };
    // Each reason is only a fragment of the expected message, so the wording around it can change
    // freely.
    const Case cases[] = {
        {{"--frames", "lots"}, "whole number"},
        {{"--frames", "-3"}, "whole number"},
        {{"--frames"}, "needs a value"},
        {{"--track"}, "needs a value"},
        {{"--track", ""}, "needs a value"},
        {{"--difficulty", "Insane"}, "one of Easy"},
        {{"--colour"}, "unknown option"},
        {{"--play", "--frames", "10"}, "runs until it ends"},
        {{"--track", "a.json", "--difficulty", "Easy"}, "one chart"},
        {{"--playback", "f.json", "--computer-player"}, "cannot be combined"},
        {{"--playback", "f.json", "--record", "g.json"}, "cannot be combined"},
        {{"--play", "--debug-tools"}, "for the game"},
        {{"--edit"}, "needs --track with a track bundle"},
        {{"--edit", "--track", "a.json"}, "needs --track with a track bundle"},
        {{"--edit", "--track", "a.qvbn", "--computer-player"}, "opens the editor"},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after one fails. A row needs at least
    // one argument, because front() labels the failure.
    for (const Case& c : cases) {
        auto parsed = ParseAppOptions(c.args);
        EXPECT_FALSE(parsed) << c.args.front();
        EXPECT_NE(parsed.status.message.find(c.reason), std::string::npos) << parsed.status.message;
    }
}

TEST(AppOptionsTest, HelpListsEveryOption) {
    auto parsed = ParseAppOptions({"--play", "--help"});
    ASSERT_TRUE(parsed);
    EXPECT_TRUE(parsed.value.help);
    const std::string help = AppHelpText();
    // This list is kept by hand, so a new option is checked only once it is added here.
    for (const char* option : {"--help", "--headless", "--frames", "--play", "--track", "--difficulty",
                               "--computer-player", "--record", "--playback", "--debug-tools"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

} // namespace
} // namespace vurn
