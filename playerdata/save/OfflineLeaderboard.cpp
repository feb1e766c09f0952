// OfflineLeaderboard: loading, sorting, trimming and saving a local board, and the board calls.
#include "playerdata/save/OfflineLeaderboard.h"

#include <algorithm>
#include <filesystem>

#include "core/files/FileUtils.h"
#include "core/time/Time.h"
#include "engine/Log.h"
#include "engine/application/Application.h"
#include "engine/content/Json.h"
#include "playerdata/leaderboards/Leaderboards.h"

namespace vurn {
namespace {

using Board = Player_Offline::OfflineLeaderboard;

// The file's one member.
struct BoardFile {
    std::vector<Board::LeaderboardEntryInDisk> LeaderboardInFile;
    static void DescribeFields(engine::FieldList<BoardFile>& f) {
        // This text is the key in the file and is independent of the member's name: renaming the
        // member is harmless, changing the text is a change of file format.
        f.Add("LeaderboardInFile", &BoardFile::LeaderboardInFile);
    }
};

} // namespace

void Board::LeaderboardEntryInDisk::DescribeFields(engine::FieldList<LeaderboardEntryInDisk>& f) {
    f.Add("DisplayName", &LeaderboardEntryInDisk::DisplayName);
    f.Add("Value", &LeaderboardEntryInDisk::Value);
}

engine::Result<std::string> Board::FileNameFor(const std::string& key) {
    // The name is joined to our folder: it must not reach outside it.
    std::string name = FileUtils::GetSafeFileName(key);
    if (name.empty())
        return engine::Result<std::string>::Failure(engine::ErrorCode::InvalidArgument,
                                                    "Leaderboard name '" + key + "' gives no file name");
    return engine::Result<std::string>::Success(std::move(name));
}

// Fails only when the name is refused. The outcome of Open does not alter the result, so a board
// that has no file yet is still returned, ready to take scores.
engine::Result<std::unique_ptr<Board>> Board::Load(const std::string& key) {
    auto name = FileNameFor(key);
    if (!name) return engine::Result<std::unique_ptr<Board>>::Failure(name.status);
    const std::filesystem::path path =
        std::filesystem::path(engine::Application::persistentDataPath()) / FolderName / name.value;
    // Plain new, because the constructor is private and std::make_unique could not call it.
    std::unique_ptr<Board> board(new Board(path.string()));
    // A step of its own after construction: while the base constructor runs, a virtual call would
    // not reach this class's overrides such as FromFileJson.
    board->Open(false);
    return engine::Result<std::unique_ptr<Board>>::Success(std::move(board));
}

Board::OfflineLeaderboard(std::string path) : BaseSaveDataFile(std::move(path)) {}

void Board::SortAndTrim() {
    // Stable, so equal scores keep their order and the older one ranks first. On a full board
    // whose lowest score is 10, a new 10 sorts to place 51 and is cut, while a new 11 pushes the
    // last 10 out.
    std::stable_sort(
        LeaderboardInFile.begin(), LeaderboardInFile.end(),
        [](const LeaderboardEntryInDisk& a, const LeaderboardEntryInDisk& b) { return a.CompareTo(b) < 0; });
    // Must follow the sort: a new score sits at the end until then and would be the one cut,
    // however high.
    if (LeaderboardInFile.size() > MaxEntries) LeaderboardInFile.resize(MaxEntries);
}

void Board::AddLeaderboardValue(const LeaderboardSubmission& submission) {
    // Only the score counts: every submission is added, whatever its submit type.
    LeaderboardInFile.push_back({"NA", submission.score});
    SortAndTrim();
    // Needed before the write, which depends on the dirty mark. It is set even when the new score
    // was trimmed away again.
    MarkDirty();
    WriteToDiskIfDirty(true);
}

void Board::FillLeaderboard(LeaderboardResult& result) const {
    // A negative size becomes 0 here; cast directly it would turn into a huge number and return
    // the whole board.
    const std::size_t wanted = result.requestSize > 0 ? static_cast<std::size_t>(result.requestSize) : 0;
    const std::size_t count = std::min(wanted, LeaderboardInFile.size());
    result.leaderboardEntries.clear();
    result.leaderboardEntries.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        LeaderboardResult::LeaderboardEntry entry;
        entry.DisplayName = LeaderboardInFile[i].DisplayName;
        entry.Value = LeaderboardInFile[i].Value;
        // Places follow the index, so ties do not share one: 90, 90, 70 get 1, 2, 3.
        entry.Position = static_cast<int>(i) + 1;
        result.leaderboardEntries.push_back(std::move(entry));
    }
    result.state = LeaderboardResult::State::Success;
    // Counts the entries handed out, not those held: asking for 10 of 50 gives 10, asking for 10
    // of 3 gives 3.
    result.totalLeaderboardEntries = static_cast<int>(count);
    result.timeCreated = Time::unscaledTime();
}

engine::Json Board::ToFileJson() {
    BoardFile file{LeaderboardInFile};
    return engine::ToJsonValue(file);
}

engine::Status Board::FromFileJson(const engine::Json& json) {
    // Read into a temporary, so a failed read leaves the current scores as they were.
    BoardFile file;
    engine::JsonReadContext context;
    if (!engine::FromJsonOverwrite(json, file, context))
        return engine::Status::Failure(engine::ErrorCode::BadData, context.FullError());
    LeaderboardInFile = std::move(file.LeaderboardInFile);
    // A file edited elsewhere still ranks like one this board wrote.
    SortAndTrim();
    return {};
}

// ---- the offline provider's boards ----

engine::Result<Board*> Player_Offline::GetLeaderboard(const std::string& key) {
    auto name = Board::FileNameFor(key);
    if (!name) return engine::Result<Board*>::Failure(name.status);
    // Looked up by file name, not by key: two board objects on one file would overwrite each
    // other's scores.
    if (auto found = leaderboards.find(name.value); found != leaderboards.end())
        return engine::Result<Board*>::Success(found->second.get());
    auto opened = Board::Load(key);
    if (!opened) return engine::Result<Board*>::Failure(opened.status);
    // Taken before the move below empties opened.value. The map owns the board and callers only
    // borrow the pointer, which stays valid as the map grows.
    Board* board = opened.value.get();
    leaderboards.emplace(name.value, std::move(opened.value));
    return engine::Result<Board*>::Success(board);
}

void Player_Offline::DownloadLeaderboard(const std::string& leaderboardName, LeaderboardResult& result) {
    auto board = GetLeaderboard(leaderboardName);
    if (!board) {
        engine::Log::Warning("Cannot read the local leaderboard: " + board.status.message);
        // Only the state is set; entries already in the result stay, so callers must check the
        // state first.
        result.state = LeaderboardResult::State::Failed;
        return;
    }
    board.value->FillLeaderboard(result);
}

void Player_Offline::SetLeaderboardValue(const std::string& leaderboardName, const LeaderboardSubmission& submission) {
    auto board = GetLeaderboard(leaderboardName);
    if (!board) {
        engine::Log::Warning("Score not kept: " + board.status.message);
        return;
    }
    board.value->AddLeaderboardValue(submission);
}

} // namespace vurn
