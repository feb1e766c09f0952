// Tests of custom track bundle files: a new bundle, difficulty edits, reading, writing and bad input.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "chart/tests/CustomTrackTestSupport.h"
#include "engine/content/Json.h"

namespace vurn {
namespace {

namespace fs = std::filesystem;
using Difficulty = TrackData::DifficultyType;

// The helpers build a bundle in memory and describe its charts as text lines, so a test can
// compare order, stored names and content in one step. MarkChart writes the difficulty's name into
// customName, which travels with the chart when its index changes.
class CustomTrackBundleTest : public CustomTrackFolderTest {
protected:
    // A bundle on disk with a track info and a chart per difficulty given, each
    // chart holding `notesPerChart[i]` notes so that a moved chart can be told.
    std::shared_ptr<CustomTrackBundleSaveFile> BundleWithCharts(const std::vector<Difficulty>& difficulties) {
        // Nothing is on disk until a test writes the bundle, so the first write in a test is also
        // the file's first.
        auto file = CustomTrackBundleSaveFile::Open(PathOf("Song.qvbn"), true);
        // The track info has to be there first, because its difficulties are the list the charts
        // are added to and found through.
        file->TrackInfo(std::make_unique<TrackInfo>());
        for (Difficulty difficulty : difficulties) {
            file->AddTrackData(difficulty);
            MarkChart(*file, difficulty);
        }
        return file;
    }
    // The chart's content names its difficulty.
    static void MarkChart(CustomTrackBundleSaveFile& file, Difficulty difficulty) {
        // Charts are found by difficulty and not by index, since adding one may shift the others.
        // Every reference must lead to a loaded chart, as the pointer is used without a check.
        for (const auto& reference : file.TrackInfo()->difficulties)
            if (TrackData* chart = reference->asset(); chart->difficultyType == difficulty)
                chart->customName = "content of " + std::string(engine::EnumToName(difficulty));
    }
    // Per chart index: its stored name, its difficulty and its content, as a line.
    static std::vector<std::string> ChartLines(CustomTrackBundleSaveFile& file) {
        std::vector<std::string> lines;
        for (const auto& reference : file.TrackInfo()->difficulties) {
            TrackData* chart = reference->asset();
            // The chart is looked up a second time by its stored name. If an index moved but its
            // record did not, the two pointers differ and the line gets a suffix that no expected
            // line has. A good line reads "TrackData_1 Normal content of Normal".
            TrackData* stored = file.GetAsset<TrackData>(reference->AssetName());
            lines.push_back(reference->AssetName() + " " +
                            (chart ? std::string(engine::EnumToName(chart->difficultyType)) + " " + chart->customName
                                   : std::string("missing")) +
                            (stored == chart ? "" : " (not the stored object)"));
        }
        return lines;
    }
};

TEST_F(CustomTrackBundleTest, ANewBundleHoldsEveryChartWithOnlyHardActiveAndMatchesItsGoldenText) {
    auto made = CustomAssetLoadingHelper::CreateCustomTrackBundle("My Song");
    ASSERT_TRUE(made.Ok()) << made.status.message;
    TrackInfo& info = *made.value;
    EXPECT_EQ(info.title, "My Song");
    EXPECT_TRUE(info.isReleasable);
    // CustomFile gives a more general type, so the cast also checks that the track belongs to a
    // bundle file.
    auto file = std::dynamic_pointer_cast<CustomTrackBundleSaveFile>(info.CustomFile());
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->FilePath(), PathOf("My Song.qvbn"));
    EXPECT_EQ(file->clipInfoCount, 1);
    EXPECT_EQ(notices->keys, std::vector<std::string>{"FileSaved"});
    EXPECT_EQ(notices->lastArgs, std::vector<std::string>{file->FilePath()});
    EXPECT_FLOAT_EQ(notices->lastSeconds, 3.0f);

    // The keys are compared in the order the records are held: the track info, the charts by
    // index, then the clip info.
    std::vector<std::string> keys;
    for (const auto& record : file->AllEngineObjects()) keys.push_back(record->Key());
    EXPECT_EQ(keys, (std::vector<std::string>{"TrackInfo", "TrackData_0", "TrackData_1", "TrackData_2", "TrackData_3",
                                              "TrackData_4", "ClipInfo_0"}));
    const std::vector<Difficulty> expected{Difficulty::Easy, Difficulty::Normal, Difficulty::Hard, Difficulty::Expert,
                                           Difficulty::QZ};
    ASSERT_EQ(info.difficulties.size(), 5u);
    // Index i has to match both the record TrackData_i and the i-th expected difficulty. Hard is
    // at index 2, so only that one is active. All five charts refer to the same clip, ClipInfo_0.
    for (std::size_t i = 0; i < 5; ++i) {
        TrackData* chart = info.difficulties[i]->asset();
        ASSERT_NE(chart, nullptr);
        EXPECT_EQ(chart->difficultyType, expected[i]);
        EXPECT_EQ(info.difficulties[i]->Active(), expected[i] == Difficulty::Hard);
        ASSERT_EQ(chart->clipInfoAssetReferences.size(), 1u);
        EXPECT_EQ(chart->clipInfoAssetReferences[0]->AssetName(), "ClipInfo_0");
        EXPECT_NE(chart->clipInfoAssetReferences[0]->asset(), nullptr);
    }
    // The texts must agree byte for byte, so a change in the written format needs a new golden
    // file. Its path is relative and depends on the folder the tests are run from.
    EXPECT_EQ(ReadText(file->FilePath()), ReadText("tests/data/new_custom_track_bundle.json"));

    // The same bundle read back holds the same.
    auto read = CustomTrackBundleSaveFile::Open(file->FilePath(), false);
    ASSERT_NE(read->TrackInfo(), nullptr);
    EXPECT_EQ(read->clipInfoCount, 1);
    EXPECT_EQ(read->TrackInfo()->difficulties.size(), 5u);
    EXPECT_TRUE(read->TrackInfo()->difficulties[2]->Active());
    EXPECT_FALSE(read->TrackInfo()->difficulties[1]->Active());
    // The clip reference must lead to the newly read file object and not to the one that wrote the
    // text.
    EXPECT_EQ(read->TrackInfo()->difficulties[4]->asset()->clipInfoAssetReferences[0]->CustomFile(), read);
}

TEST_F(CustomTrackBundleTest, ATakenTitleGetsTheNextFreeNumberAndTheTrackIsTitledAfterIt) {
    // Any file of that name takes the title, even one that holds no track. "Song" is taken here,
    // so the first bundle becomes Song_0; that name is then taken too, and the second becomes
    // Song_1.
    WriteText(PathOf("Song.qvbn"), "{}");
    auto first = CustomAssetLoadingHelper::CreateCustomTrackBundle("Song");
    auto second = CustomAssetLoadingHelper::CreateCustomTrackBundle("Song");
    ASSERT_TRUE(first.Ok() && second.Ok());
    EXPECT_EQ(first.value->title, "Song_0");
    EXPECT_EQ(second.value->title, "Song_1");
    EXPECT_TRUE(fs::exists(PathOf("Song_0.qvbn")));
    EXPECT_TRUE(fs::exists(PathOf("Song_1.qvbn")));
    // The file that was in the way keeps its content.
    EXPECT_EQ(ReadText(PathOf("Song.qvbn")), "{}");
}

TEST_F(CustomTrackBundleTest, TitlesThatNameOtherFoldersStayInsideTheFolderOrAreRefused) {
    fs::create_directories(folder);
    const fs::path parent = folder.parent_path();
    struct Case {
        std::string title;
        std::string madeFile;  // empty: refused
    };
    // Separators are dropped and the rest is kept: "../x" becomes "..x" and "a/b" becomes "ab".
    // Dots are fine as part of a name, but ".." alone is refused, as is an empty title.
    for (const Case& c : {Case{"../x", "..x.qvbn"}, Case{"a/b", "ab.qvbn"}, Case{"..", ""}, Case{"", ""}}) {
        SCOPED_TRACE(c.title);
        auto made = CustomAssetLoadingHelper::CreateCustomTrackBundle(c.title);
        EXPECT_EQ(made.Ok(), !c.madeFile.empty()) << made.status.message;
        if (!c.madeFile.empty()) {
            EXPECT_TRUE(fs::exists(PathOf(c.madeFile)));
        } else {
            EXPECT_NE(made.status.message.find("leaves no file name"), std::string::npos);
        }
    }
    // This is where "../x" would end up if its separator were kept; the next line does the same
    // for "a/b".
    EXPECT_FALSE(fs::exists(parent / "x.qvbn"));
    EXPECT_FALSE(fs::exists(folder / "a"));
    EXPECT_FALSE(fs::exists(parent / ".qvbn"));
    // The whole folder is compared as well, so a file made under an unexpected name is noticed.
    // Sub folders are left out.
    std::vector<std::string> made;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) made.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before the comparison.
    std::sort(made.begin(), made.end());
    EXPECT_EQ(made, (std::vector<std::string>{"..x.qvbn", "ab.qvbn"}));
}

TEST_F(CustomTrackBundleTest, ADifficultyAddedOrRemovedKeepsTheChartsInOrderWithTheirContent) {
    auto file = BundleWithCharts({Difficulty::Easy, Difficulty::Hard});
    // Normal belongs between the two, so Hard has to move from TrackData_1 to TrackData_2 and take
    // its content along. The new chart has no mark until MarkChart runs.
    file->AddTrackData(Difficulty::Normal);
    MarkChart(*file, Difficulty::Normal);
    EXPECT_EQ(ChartLines(*file), (std::vector<std::string>{"TrackData_0 Easy content of Easy",
                                                            "TrackData_1 Normal content of Normal",
                                                            "TrackData_2 Hard content of Hard"}));

    // Both remaining charts move down by one: Normal from 1 to 0 and Hard from 2 to 1. The record
    // TrackData_2 must then be gone, or a chart that no difficulty refers to would stay in the
    // file.
    file->RemoveTrackData(Difficulty::Easy);
    EXPECT_EQ(ChartLines(*file), (std::vector<std::string>{"TrackData_0 Normal content of Normal",
                                                            "TrackData_1 Hard content of Hard"}));
    EXPECT_FALSE(file->HasEngineObjectValueForKey("TrackData_2"));
    // The new chart takes the name TrackData_2 that the removal set free.
    file->AddTrackData(Difficulty::Expert);
    MarkChart(*file, Difficulty::Expert);
    EXPECT_EQ(ChartLines(*file), (std::vector<std::string>{"TrackData_0 Normal content of Normal",
                                                            "TrackData_1 Hard content of Hard",
                                                            "TrackData_2 Expert content of Expert"}));

    // Written and read back, the charts are where their names say.
    ASSERT_TRUE(file->WriteToDiskIfDirty(true));
    // Reading into a second object compares what was written, not what the first object still
    // holds in memory.
    auto read = CustomTrackBundleSaveFile::Open(file->FilePath(), false);
    EXPECT_EQ(ChartLines(*read), ChartLines(*file));
}

TEST_F(CustomTrackBundleTest, AddingADifficultyThatExistsChangesNothing) {
    auto file = BundleWithCharts({Difficulty::Easy, Difficulty::Hard});
    // The bundle is written first so that it starts out unchanged; without this, the IsDirty check
    // below would prove nothing.
    ASSERT_TRUE(file->WriteToDiskIfDirty(true));
    // This is the stored text of the track info record, which would differ if the list of
    // difficulties had been stored again with a change.
    const std::string stored = file->GetLargeStringOrJson("SO_TrackInfo_TrackInfo")->Value();
    file->AddTrackData(Difficulty::Hard);
    EXPECT_FALSE(file->IsDirty());
    EXPECT_EQ(file->GetLargeStringOrJson("SO_TrackInfo_TrackInfo")->Value(), stored);
    EXPECT_EQ(file->TrackInfo()->difficulties.size(), 2u);
}

TEST_F(CustomTrackBundleTest, WritesShowWhetherTheyHappenedAndChangesAreAutosavedFirst) {
    auto file = BundleWithCharts({Difficulty::Hard});
    ASSERT_TRUE(file->WriteToDiskIfDirty(false));
    const std::string written = ReadText(file->FilePath());
    // Nothing has changed since the write, so the result is false and the notice says the file is
    // up to date.
    EXPECT_FALSE(file->WriteToDiskIfDirty(false));
    EXPECT_EQ(notices->keys, (std::vector<std::string>{"FileSaved", "FileUpToDate"}));

    // A change in the frame of the last write waits unless forced.
    file->TrackInfo()->title = "Changed";
    file->TrackInfo(file->TrackInfo());
    // No frame passes in this test, so the change falls into the frame of the write above. The
    // refusal also returns false, and only the notice tells it from an unchanged file. Passing
    // true, as further down, writes anyway.
    EXPECT_FALSE(file->WriteToDiskIfDirty(false));
    EXPECT_EQ(notices->keys.back(), "FileSaveError");
    EXPECT_EQ(ReadText(file->FilePath()), written);

    // The autosave takes the change; the file itself waits for its write.
    file->AutosaveIfNeeded();
    EXPECT_NE(ReadText(file->AutoSaveFilePath()).find("Changed"), std::string::npos);
    EXPECT_EQ(ReadText(file->FilePath()), written);
    CustomTrackBundleSaveFile::AutoSaveInfo autoSave;
    EXPECT_TRUE(CustomTrackBundleSaveFile::AutoSaveExists(file->FilePath(), autoSave));
    // fileSize is the size of the bundle file and not of its autosave, which has a size of its
    // own.
    EXPECT_EQ(autoSave.fileSize, written.size());
    EXPECT_GT(autoSave.autoSaveSize, 0u);

    EXPECT_TRUE(file->WriteToDiskIfDirty(true));
    EXPECT_EQ(notices->keys.back(), "FileSaved");
    EXPECT_NE(ReadText(file->FilePath()).find("Changed"), std::string::npos);
    // The backup holds the text from before the last write, so it must equal the first version and
    // lack the change.
    EXPECT_EQ(ReadText(BaseSaveDataFile::GetBackupFilePath(file->FilePath())), written);
}

TEST_F(CustomTrackBundleTest, AFailedAutosaveIsTriedAgain) {
    auto file = BundleWithCharts({Difficulty::Hard});
    // A file where the autosave folder belongs blocks it.
    WriteText(folder / "Autosave", "in the way");
    // The folder can't be made while a plain file has its name, so this autosave fails. Nothing is
    // edited before the next try, which can therefore only succeed if the failure left the change
    // waiting.
    file->AutosaveIfNeeded();
    EXPECT_FALSE(fs::exists(file->AutoSaveFilePath()));
    fs::remove(folder / "Autosave");
    file->AutosaveIfNeeded();
    EXPECT_TRUE(fs::exists(file->AutoSaveFilePath()));
    CustomTrackBundleSaveFile::AutoSaveInfo none;
    // The autosave of Song.qvbn must not be reported for another bundle's path.
    EXPECT_FALSE(CustomTrackBundleSaveFile::AutoSaveExists(PathOf("Other.qvbn"), none));
}

TEST_F(CustomTrackBundleTest, AnEmptyFileIsReadFromItsPreviousVersion) {
    auto file = BundleWithCharts({Difficulty::Hard});
    ASSERT_TRUE(file->WriteToDiskIfDirty(true));
    // The second write moves the first version into the backup. After the file is emptied, a title
    // other than "Second" shows that the backup was read. The write is forced because it falls
    // into the same frame as the first.
    file->TrackInfo()->title = "Second";
    file->TrackInfo(file->TrackInfo());
    ASSERT_TRUE(file->WriteToDiskIfDirty(true));
    WriteText(file->FilePath(), "");

    auto read = CustomTrackBundleSaveFile::Open(file->FilePath(), false);
    ASSERT_NE(read->TrackInfo(), nullptr);
    EXPECT_NE(read->TrackInfo()->title, "Second");
    EXPECT_EQ(read->TrackInfo()->difficulties.size(), 1u);

    // With both versions empty, opening still gives an object, but one without records or track
    // info.
    WriteText(BaseSaveDataFile::GetBackupFilePath(file->FilePath()), "");
    auto empty = CustomTrackBundleSaveFile::Open(file->FilePath(), false);
    EXPECT_TRUE(empty->AllEngineObjects().empty());
    EXPECT_EQ(empty->TrackInfo(), nullptr);
}

TEST_F(CustomTrackBundleTest, BadTextGivesNoObjectOneLineAndLeavesTheFileAsItWas) {
    fs::create_directories(folder);
    WriteText(PathOf("Broken.qvbn"), "not json at all");
    // The log is cleared so that the count below covers this open alone.
    log.Clear();
    auto broken = CustomTrackBundleSaveFile::Open(PathOf("Broken.qvbn"), false);
    EXPECT_EQ(broken->TrackInfo(), nullptr);
    // The two levels are added up, so the one line may be either a warning or an error.
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error) + log.CountLevel(engine::LogLevel::Warning), 1);
    EXPECT_EQ(ReadText(PathOf("Broken.qvbn")), "not json at all");
    std::vector<std::string> names;
    // Folders count here too: reading bad text must leave no backup or autosave folder beside the
    // file.
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"Broken.qvbn"});

    // A record naming a type other than the bundle's three builds nothing.
    auto made = CustomAssetLoadingHelper::CreateCustomTrackBundle("Typed");
    ASSERT_TRUE(made.Ok());
    std::string text = ReadText(PathOf("Typed.qvbn"));
    const std::string record = R"("key":"TrackInfo","jsonKey":"SO_TrackInfo_TrackInfo","fullType":"TrackInfo")";
    // The replacement below needs the record to be found: with npos as its position, replace would
    // throw.
    ASSERT_NE(text.find(record), std::string::npos);
    // Only fullType changes, from "TrackInfo" to "vurn::TrackInfo". The name has to match exactly,
    // so even the qualified name of the right type builds nothing.
    text.replace(text.find(record), record.size(),
                 R"("key":"TrackInfo","jsonKey":"SO_TrackInfo_TrackInfo","fullType":"vurn::TrackInfo")");
    WriteText(PathOf("Typed.qvbn"), text);
    log.Clear();
    auto typed = CustomTrackBundleSaveFile::Open(PathOf("Typed.qvbn"), false);
    EXPECT_EQ(typed->TrackInfo(), nullptr);
    // One refused record does not stop the others: the charts still load.
    EXPECT_NE(typed->GetAsset<TrackData>("TrackData_2"), nullptr);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error) + log.CountLevel(engine::LogLevel::Warning), 1);
}

TEST_F(CustomTrackBundleTest, AWriteOrRenameThatChangesTheFilesIdentityIsAnnounced) {
    auto file = BundleWithCharts({Difficulty::Hard});
    std::vector<std::string> announced;
    // The handler gets the old name and hash as arguments and reads the new ones from the file, so
    // the file must already have its new identity when the event is raised.
    const engine::EventToken token = IMultiAssetSaveFile::OnIdentityChanged.Subscribe(
        [&](IMultiAssetSaveFile& changed, const std::string& oldName, std::int32_t oldHash) {
            announced.push_back(oldName + "@" + std::to_string(oldHash) + " -> " + changed.FileNameNoExtension() + "@" +
                                std::to_string(changed.FileHash()));
        });
    ASSERT_TRUE(file->WriteToDiskIfDirty(true));
    ASSERT_EQ(announced.size(), 1u);
    const int hash = file->FileHash();
    // The hash is 0 until the first write, so that write changes the hash and leaves the name.
    EXPECT_EQ(announced[0], "Song@0 -> Song@" + std::to_string(hash));

    auto renamed = file->Rename("Other");
    ASSERT_TRUE(renamed.Ok());
    EXPECT_EQ(renamed.value, "Other");
    ASSERT_EQ(announced.size(), 2u);
    // A rename leaves the content alone, so the name changes and the hash stays.
    EXPECT_EQ(announced[1], "Song@" + std::to_string(hash) + " -> Other@" + std::to_string(hash));
    // The event is shared by all files and outlives this test, while the handler refers to a local
    // list.
    IMultiAssetSaveFile::OnIdentityChanged.Unsubscribe(token);
}

} // namespace
} // namespace vurn
