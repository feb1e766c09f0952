#pragma once
// One local leaderboard: at most 50 scores, highest first, in a file named
// after the board in the folder "Leaderboards" of the persistent-data folder.
// The file is {"LeaderboardInFile":[{"DisplayName":...,"Value":...}]}, written
// after every posted score.

#include <memory>
#include <string>
#include <vector>

#include "engine/Status.h"
#include "playerdata/save/BaseSaveDataFile.h"
#include "playerdata/save/Player_Offline.h"

namespace vurn {

class Player_Offline::OfflineLeaderboard final : public BaseSaveDataFile {
public:
    static constexpr const char* FolderName = "Leaderboards";
    static constexpr std::size_t MaxEntries = 50;

    struct LeaderboardEntryInDisk {
        std::string DisplayName;
        int Value = 0;

        // Below 0 when this entry ranks first: the higher value ranks first.
        int CompareTo(const LeaderboardEntryInDisk& other) const {
            return other.Value < Value ? -1 : (other.Value > Value ? 1 : 0);
        }
        static void DescribeFields(engine::FieldList<LeaderboardEntryInDisk>& f);
    };

    // The board's file name: the name without anything that could leave the
    // folder; refused when nothing usable is left.
    static engine::Result<std::string> FileNameFor(const std::string& key);
    // The board of that name, read from its file (else its backup) when there is one.
    static engine::Result<std::unique_ptr<OfflineLeaderboard>> Load(const std::string& key);

    // Adds the score under the name "NA", keeps the 50 highest and writes the file.
    void AddLeaderboardValue(const LeaderboardSubmission& submission);
    // The first result.requestSize entries, ranked from 1.
    void FillLeaderboard(LeaderboardResult& result) const;

    std::vector<LeaderboardEntryInDisk> LeaderboardInFile;

protected:
    engine::Json ToFileJson() override;
    engine::Status FromFileJson(const engine::Json& json) override;
    void SetFileAfterDeserialized() override {}
    void ResetContainers() override { LeaderboardInFile.clear(); }
    std::string TypeName() const override { return "leaderboard"; }

private:
    explicit OfflineLeaderboard(std::string path);
    // Highest first, the 50 highest kept.
    void SortAndTrim();
};

} // namespace vurn
