// Tests of offline leaderboards: order, the fifty highest scores and filling requests.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/time/FakeTime.h"
#include "core/time/Time.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestFiles.h"
#include "playerdata/leaderboards/Leaderboards.h"
#include "playerdata/save/OfflineLeaderboard.h"
#include "playerdata/save/Player_Offline.h"
#include "playerdata/tests/save/SaveTestSupport.h"

namespace vurn::testing {
namespace {

namespace fs = std::filesystem;
using Entry = LeaderboardResult::LeaderboardEntry;
using State = LeaderboardResult::State;

LeaderboardSubmission Score(int score,
                            LeaderboardSubmission::SubmitType type = LeaderboardSubmission::SubmitType::KeepBest) {
    LeaderboardSubmission submission;
    submission.score = score;
    submission.submitType = type;
    return submission;
}

// Keeps the order of the entries, so comparing the list checks the ranking as well as the scores.
std::vector<int> Values(const LeaderboardResult& result) {
    std::vector<int> values;
    for (const Entry& entry : result.leaderboardEntries) values.push_back(entry.Value);
    return values;
}

std::vector<int> Positions(const LeaderboardResult& result) {
    std::vector<int> positions;
    for (const Entry& entry : result.leaderboardEntries) positions.push_back(entry.Position);
    return positions;
}

// Every file below a folder, relative to it.
std::vector<std::string> FilesBelow(const fs::path& folder) {
    std::vector<std::string> files;
    for (const auto& item : fs::recursive_directory_iterator(folder))
        if (item.is_regular_file()) files.push_back(fs::relative(item.path(), folder).string());
    // Directory iteration has no defined order, so the names are sorted before they are compared.
    std::sort(files.begin(), files.end());
    return files;
}

// The persistent-data folder pointed at a fresh folder.
class LeaderboardTest : public ::testing::Test {
protected:
    fs::path Boards() const { return folder.path / "Leaderboards"; }

    TempFolder folder;
    // Built from folder, so folder has to be declared above it. The override is in force before a
    // test body creates its first provider.
    engine::testing::ScopedEnv saveFolder{"VURN_PERSISTENT_DATA", folder.path.string()};
    engine::testing::LogCapture log;
};

TEST_F(LeaderboardTest, ScoresAreWrittenHighestFirstUnderNAWhateverTheSubmitType) {
    Player_Offline provider;
    // The submit types differ, yet neither score displaces the other: a board collects every
    // submission up to its limit.
    provider.SetLeaderboardValue("B", Score(800, LeaderboardSubmission::SubmitType::Replace));
    provider.SetLeaderboardValue("B", Score(1200, LeaderboardSubmission::SubmitType::KeepBest));
    EXPECT_EQ(ReadText((Boards() / "B").string()),
              R"({"LeaderboardInFile":[{"DisplayName":"NA","Value":1200},{"DisplayName":"NA","Value":800}]})");
    // The same score again is simply added.
    provider.SetLeaderboardValue("B", Score(800, LeaderboardSubmission::SubmitType::KeepBest));

    // A later run reads the board back.
    Player_Offline later;
    // Ten entries are asked for and three exist; the result holds just those three.
    LeaderboardResult result("B", 10, LeaderboardRequestType::GlobalTop);
    later.DownloadLeaderboard("B", result);
    EXPECT_EQ(Values(result), (std::vector<int>{1200, 800, 800}));
}

TEST_F(LeaderboardTest, ABoardKeepsTheFiftyHighestScores) {
    Player_Offline provider;
    // Fills the board exactly, with 10, 20 and so on up to 500.
    for (int i = 1; i <= 50; ++i) provider.SetLeaderboardValue("Full", Score(i * 10));
    // 505 becomes the highest score and pushes out the lowest, 10, which leaves 20 at the end.
    provider.SetLeaderboardValue("Full", Score(505));
    auto board = provider.GetLeaderboard("Full");
    ASSERT_TRUE(board);
    ASSERT_EQ(board.value->LeaderboardInFile.size(), 50u);
    EXPECT_EQ(board.value->LeaderboardInFile.front().Value, 505);
    EXPECT_EQ(board.value->LeaderboardInFile.back().Value, 20);
    // Lower than every kept score: dropped at once.
    provider.SetLeaderboardValue("Full", Score(5));
    EXPECT_EQ(board.value->LeaderboardInFile.size(), 50u);
    EXPECT_EQ(board.value->LeaderboardInFile.back().Value, 20);

    // A second provider has to read the file, so this shows that the trimmed board is also what
    // was saved.
    Player_Offline later;
    LeaderboardResult result("Full", 100, LeaderboardRequestType::GlobalTop);
    later.DownloadLeaderboard("Full", result);
    // A request for 100 gives the 50 that are kept.
    EXPECT_EQ(result.totalLeaderboardEntries, 50);
    EXPECT_EQ(result.leaderboardEntries.back().Value, 20);
}

TEST_F(LeaderboardTest, FillingGivesAtMostTheRequestedEntriesRankedFromOne) {
    FakeTime clock;
    // Puts the clock back even when a failed assertion leaves the test early. It is declared after
    // the fake clock, so it runs before that clock is destroyed.
    struct Restore {
        ~Restore() { Time::SetCurrentImplementationForTests(nullptr); }
    } restore;
    Time::SetCurrentImplementationForTests(&clock);
    // Moves the clock off zero, so that the creation time checked below can only have come from
    // it.
    clock.Advance(12.5f);
    Player_Offline provider;
    for (int score : {300, 100, 200}) provider.SetLeaderboardValue("Three", Score(score));

    LeaderboardResult result("Three", 10, LeaderboardRequestType::GlobalTop);
    // An entry left from earlier use of the result must be gone after filling; otherwise the three
    // expected values would be four.
    Entry stale;
    stale.DisplayName = "stale";
    result.leaderboardEntries.push_back(stale);
    provider.DownloadLeaderboard("Three", result);
    EXPECT_EQ(result.state, State::Success);
    EXPECT_EQ(result.totalLeaderboardEntries, 3);
    EXPECT_EQ(Values(result), (std::vector<int>{300, 200, 100}));
    EXPECT_EQ(Positions(result), (std::vector<int>{1, 2, 3}));
    EXPECT_FLOAT_EQ(result.timeCreated, 12.5f);
    // The file stores only a name and a value, so the remaining fields must stay empty and no
    // entry is taken for the current player's.
    for (const Entry& entry : result.leaderboardEntries) {
        EXPECT_EQ(entry.DisplayName, "NA");
        EXPECT_FALSE(entry.IsCurrentPlayer);
        EXPECT_TRUE(entry.PlayerId.empty());
        EXPECT_TRUE(entry.MetaData.empty());
        EXPECT_EQ(entry.MetaDataObj, nullptr);
    }

    // Asking for nothing is a success, not a failure. The total is 0 as well, although the board
    // holds three scores.
    LeaderboardResult none("Three", 0, LeaderboardRequestType::GlobalTop);
    provider.DownloadLeaderboard("Three", none);
    EXPECT_EQ(none.state, State::Success);
    EXPECT_TRUE(none.leaderboardEntries.empty());
    EXPECT_EQ(none.totalLeaderboardEntries, 0);
}

TEST_F(LeaderboardTest, AFileOfAnotherWriterIsRankedAndAnUnreadableOneGivesAnEmptyBoard) {
    // No provider has written yet, so the folder has to be made by hand.
    fs::create_directories(Boards());
    // The scores are stored lowest first and beside an unknown member: the order in the file is
    // not relied on and the extra member is ignored.
    ASSERT_TRUE(engine::FileSystem::WriteAllText(
        (Boards() / "Edited").string(),
        R"({"LeaderboardInFile":[{"DisplayName":"a","Value":5},{"DisplayName":"b","Value":9}],"extra":1})"));
    // The text breaks off inside the list, so it cannot be parsed.
    ASSERT_TRUE(engine::FileSystem::WriteAllText((Boards() / "Broken").string(), "{\"LeaderboardInFile\":[1"));
    Player_Offline provider;
    LeaderboardResult edited("Edited", 10, LeaderboardRequestType::GlobalTop);
    provider.DownloadLeaderboard("Edited", edited);
    EXPECT_EQ(Values(edited), (std::vector<int>{9, 5}));
    EXPECT_EQ(edited.leaderboardEntries[0].DisplayName, "b");

    LeaderboardResult broken("Broken", 10, LeaderboardRequestType::GlobalTop);
    provider.DownloadLeaderboard("Broken", broken);
    // An unreadable board counts as an empty one. Only a name that gives no file leads to Failed.
    EXPECT_EQ(broken.state, State::Success);
    EXPECT_TRUE(broken.leaderboardEntries.empty());
}

TEST_F(LeaderboardTest, NoBoardNameLeavesTheLeaderboardsFolder) {
    Player_Offline provider;
    provider.SetLeaderboardValue("../x", Score(1));
    provider.SetLeaderboardValue("sub/../../y", Score(2));
    // The explicit length keeps the NUL in the name; built from the literal alone, the string
    // would end after "a".
    provider.SetLeaderboardValue(std::string("a\0b", 3), Score(3));
    // Separators and the NUL are dropped instead of being followed, so "sub/../../y" becomes the
    // single name "sub....y". The listing starts at the persistent folder, so a file beside
    // Leaderboards would show up too.
    EXPECT_EQ(FilesBelow(folder.path), (std::vector<std::string>{"Leaderboards/..x", "Leaderboards/ab",
                                                                 "Leaderboards/sub....y"}));
    // Names that come out as the same file share one board.
    LeaderboardResult shared("ab", 10, LeaderboardRequestType::GlobalTop);
    // "a/b" also loses its slash and becomes "ab", the board that received the 3.
    provider.DownloadLeaderboard("a/b", shared);
    EXPECT_EQ(Values(shared), (std::vector<int>{3}));

    // Nothing usable left of the name: refused, and nothing is written.
    for (const std::string name : {"..", ".", "", "/", "../.."}) {
        SCOPED_TRACE(name);
        log.Clear();
        provider.SetLeaderboardValue(name, Score(4));
        // With separators dropped, "/" leaves nothing and "../.." leaves only dots; both are
        // refused like the empty name. The count is taken before the reads below, so it covers the
        // write alone.
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Warning, "gives no file name"), 1);
        LeaderboardResult result(name, 10, LeaderboardRequestType::GlobalTop);
        provider.DownloadLeaderboard(name, result);
        EXPECT_EQ(result.state, State::Failed);
        EXPECT_FALSE(provider.GetLeaderboard(name));
    }
    EXPECT_EQ(FilesBelow(folder.path).size(), 3u);
}

// Entries 1..n with the given values, the current player's at playerIndex.
LeaderboardResult Ranked(const std::vector<int>& values, int playerIndex = -1) {
    LeaderboardResult result("board", 10, LeaderboardRequestType::GlobalTop);
    for (std::size_t i = 0; i < values.size(); ++i) {
        Entry entry;
        // The name records the starting index, so a test can follow an entry after it has moved.
        entry.DisplayName = "p" + std::to_string(i);
        entry.Value = values[i];
        entry.Position = static_cast<int>(i) + 1;
        // The default of -1 equals no index, so no entry is flagged.
        entry.IsCurrentPlayer = static_cast<int>(i) == playerIndex;
        result.leaderboardEntries.push_back(entry);
    }
    return result;
}

TEST(LeaderboardResultTest, TiedValuesShareTheFirstRankAndThePlayerLeadsItsTie) {
    auto plain = Ranked({900, 800, 800, 700});
    plain.CollateNumbersAndMovePlayerFirst();
    // The two 800s share rank 2 and the next score gets 4, not 3: a tie uses up as many ranks as
    // it has entries.
    EXPECT_EQ(Positions(plain), (std::vector<int>{1, 2, 2, 4}));

    auto withPlayer = Ranked({900, 800, 800, 700}, 2);
    withPlayer.CollateNumbersAndMovePlayerFirst();
    EXPECT_EQ(Positions(withPlayer), (std::vector<int>{1, 2, 2, 4}));
    // The player's entry moves ahead of p1 within the tie, while the positions stay as they were
    // without a player.
    EXPECT_EQ(withPlayer.leaderboardEntries[1].DisplayName, "p2");
    EXPECT_TRUE(withPlayer.leaderboardEntries[1].IsCurrentPlayer);
    EXPECT_EQ(withPlayer.leaderboardEntries[2].DisplayName, "p1");

    auto longTie = Ranked({500, 500, 500, 400}, 2);
    longTie.CollateNumbersAndMovePlayerFirst();
    EXPECT_EQ(Positions(longTie), (std::vector<int>{1, 1, 1, 4}));
    EXPECT_EQ(longTie.leaderboardEntries[0].DisplayName, "p2");
    // The player changes places with the first entry of the tie: p0, p1, p2 becomes p2, p1, p0.
    // Shifting the others down would have left p1 last.
    EXPECT_EQ(longTie.leaderboardEntries[2].DisplayName, "p0");

    auto one = Ranked({900});
    // A list of one entry is left alone, so the 7 survives instead of becoming 1.
    one.leaderboardEntries[0].Position = 7;
    one.CollateNumbersAndMovePlayerFirst();
    EXPECT_EQ(Positions(one), (std::vector<int>{7}));

    // Numbers the entries by their place in the list, which undoes the shared ranks.
    withPlayer.ReorderRanks();
    EXPECT_EQ(Positions(withPlayer), (std::vector<int>{1, 2, 3, 4}));
}

TEST(LeaderboardResultTest, APlayerEntryIsTheFlaggedOneOrAnIndexInsideTheList) {
    LeaderboardResult result("board", 10, LeaderboardRequestType::Nearest);
    EXPECT_EQ(result.state, State::Prerequest);
    EXPECT_EQ(result.timeliness, LeaderboardResult::Timeliness::None);
    EXPECT_EQ(result.playerEntryIndex, -1);
    EXPECT_FALSE(result.HasPlayerEntry());
    // An index alone is not enough: 0 lies outside a list that is still empty.
    result.playerEntryIndex = 0;
    EXPECT_FALSE(result.HasPlayerEntry());
    result = Ranked({10, 5});
    result.playerEntryIndex = 1;
    EXPECT_TRUE(result.HasPlayerEntry());
    // Two entries allow the indexes 0 and 1, so 2 is the first one past the end.
    result.playerEntryIndex = 2;
    EXPECT_FALSE(result.HasPlayerEntry());
    // The flag on the separate player entry is enough by itself, even with the index still out of
    // range.
    result.playerEntry.IsCurrentPlayer = true;
    EXPECT_TRUE(result.HasPlayerEntry());
}

} // namespace
} // namespace vurn::testing
