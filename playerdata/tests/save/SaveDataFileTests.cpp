// Tests of save data files: the text hash, compact writes, kept versions and unreadable files.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include "engine/content/Json.h"
#include "engine/platform/BackgroundWriter.h"
#include "engine/testing/DeepJson.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/SceneTest.h"
#include "playerdata/PlayerServiceManager.h"
#include "playerdata/tests/save/SaveTestSupport.h"

namespace vurn::testing {
namespace {

using engine::LogLevel;

// Each test works on one save file in its own folder, with the generation fixed and the log
// captured. Opening the path again stands for a restart, so a check on a newly opened file shows
// what really reached the disk.
class SaveDataFileTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        generation = PlayerServiceManager::CurrentGenerationId();
        // Records are written with their generation id, so it is fixed at 1 to make the expected
        // text the same whichever tests ran before.
        PlayerServiceManager::CurrentGenerationId(1);
        // Only SavedThing is listed. UnlistedThing is left out on purpose, for the tests of
        // refused types.
        SaveDataFileCommon::SaveableEngineObjectTypes().Allow<SavedThing>();
    }
    void TearDown() override {
        // The generation is shared by the process, so the value found in SetUp is put back.
        PlayerServiceManager::CurrentGenerationId(generation);
        SceneTest::TearDown();
    }

    // Constructing the file reads what is on disk, so changes an earlier object has not written
    // are not seen.
    std::unique_ptr<TestSaveFile> Open() { return std::make_unique<TestSaveFile>(path); }

    // Writes one text per call as its own frame.
    void WriteText(TestSaveFile& file, const std::string& key, const std::string& text) {
        // The step comes before the write because an unforced write is allowed once per frame;
        // without it, a second call in the same frame would fail.
        file.GetLargeStringOrJson(key)->Value(text);
        Step();
        ASSERT_TRUE(file.WriteToDiskIfDirty(false));
    }

    // path and backup are built from folder, so it has to stay declared above them.
    TempFolder folder;
    std::string path = folder.File("offline_save_data.sav");
    std::string backup = folder.File("Previous Saves/offline_save_data.sav");
    engine::testing::LogCapture log;
    int generation = 1;
};

TEST(SaveDataFileHash, HashesTheTextAsUtf16UnitPairs) {
    // The empty text has a hash other than 0, so it differs from the 0 reported when no file was
    // read. The explicit length of 4 keeps the NUL inside its string.
    const std::vector<std::pair<std::string, int>> cases{
        {"abc", 1099313834},          {"", 371857150},
        {"\u00e9\u4e2d", 2122500596}, {"\U0001F600x", 1131360249},  // surrogate pair
        {std::string("a\0bc", 4), 372029373},                       // stops at a zero unit
    };
    for (const auto& [text, hash] : cases) EXPECT_EQ(BaseSaveDataFile::TextHash(text), hash) << text;
}

TEST_F(SaveDataFileTest, WritesTheCompactLayoutOnlyOnceSomethingChanged) {
    auto file = Open();
    // An empty key creates no record and gives null.
    EXPECT_EQ(file->GetLargeStringOrJson(""), nullptr);
    EXPECT_EQ(file->GetEngineObject("", typeid(SavedThing)), nullptr);
    auto stats = file->GetLargeStringOrJson("Song_Stats");
    ASSERT_NE(stats, nullptr);
    // Asking for a missing key gives an empty record but does not mark the file dirty, so looking
    // a value up never causes a write.
    EXPECT_EQ(stats->Value(), "");
    EXPECT_FALSE(file->IsDirty());
    // Forcing lifts the limit per frame, not the need for a change. The refused call does not use
    // up the frame either: the write below succeeds without a step.
    EXPECT_FALSE(file->WriteToDiskIfDirty(true));
    EXPECT_FALSE(engine::FileSystem::FileExists(path));

    stats->Value(R"({"plays":2})");
    ASSERT_TRUE(file->WriteToDiskIfDirty(false));
    // All five containers are written in this order, even when empty. The value is text, not
    // nested JSON, so its quotes are escaped.
    const std::string expected =
        R"({"playerValuesContainer":{"values":[]},"deviceValuesContainer":{"values":[]},)"
        R"("stringValuesContainer":{"values":[]},"largeStringValuesContainer":{"values":[)"
        R"({"key":"Song_Stats","val":"{\"plays\":2}","loadedGenerationId":1}]},)"
        R"("engineObjectValuesContainer":{"values":[]}})";
    EXPECT_EQ(ReadText(path), expected);
    EXPECT_EQ(file->FileHash(), BaseSaveDataFile::TextHash(expected));
    EXPECT_FALSE(engine::FileSystem::FileExists(backup));  // a first write keeps no backup
    // The text goes through a temporary file, which must be gone once the write has succeeded.
    EXPECT_FALSE(engine::FileSystem::FileExists(path + ".tmp"));
}

TEST_F(SaveDataFileTest, EachWriteKeepsThePreviousVersionAndTheNewestIsRead) {
    auto file = Open();
    WriteText(*file, "k", "one");
    const std::string first = ReadText(path);
    WriteText(*file, "k", "two");
    EXPECT_EQ(ReadText(backup), first);
    const std::string second = ReadText(path);
    WriteText(*file, "k", "three");
    // Only one earlier version is kept: after the third write the main file holds "three" and the
    // backup "two", and "one" is gone.
    EXPECT_EQ(ReadText(backup), second);

    file = Open();
    EXPECT_EQ(file->GetLargeStringOrJson("k")->Value(), "three");
    EXPECT_EQ(file->FileHash(), BaseSaveDataFile::TextHash(ReadText(path)));
    // Reading an intact file logs neither a warning nor an error.
    EXPECT_EQ(log.CountLevel(LogLevel::Error) + log.CountLevel(LogLevel::Warning), 0);
}

TEST_F(SaveDataFileTest, AnUnreadableMainFileFallsBackToThePreviousVersionOrToEmpty) {
    struct Case {
        const char* name;
        std::string content;
    };
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string noise(4096, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    // The cases break at different stages: some are not JSON, some have the wrong shape, and some
    // hold a value that does not fit. 4294967296, for example, is one more than 32 bits can hold.
    const std::vector<Case> cases{
        {"truncated", "{\"playerValuesContainer\":{\"values\":[]},\"largeStringValuesContainer\":{\"values\":[{\"k"},
        {"random bytes", noise},
        {"empty", ""},
        {"not an object", "[1,2,3]"},
        {"values not a list", R"({"largeStringValuesContainer":{"values":{"key":"k"}}})"},
        {"int of the wrong kind", R"({"playerValuesContainer":{"values":[{"key":"a","val":"7"}]}})"},
        {"int out of range", R"({"playerValuesContainer":{"values":[{"key":"a","val":4294967296}]}})"},
        // The parser alone stopped at the NUL and took the file.
        {"NUL then garbage",
         std::string(R"({"largeStringValuesContainer":{"values":[{"key":"k","val":"nul"}]}})") + std::string(1, '\0') +
             "garbage"},
        // Copying the deep member overflowed the stack before the file could be moved aside.
        {"deeply nested", R"({"a":)" + std::string(100000, '[') + std::string(100000, ']') + R"(,"b":0})"},
        // A good container before a bad one: nothing of the file is taken.
        {"partly good", R"({"largeStringValuesContainer":{"values":[{"key":"k","val":"bad"}]},)"
                        R"("engineObjectValuesContainer":{"values":[{"key":1}]}})"},
    };
    for (const bool withBackup : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (withBackup ? " with backup" : " alone"));
            // The folder is emptied for each case; a backup or a file moved aside by the case
            // before would change the outcome.
            std::filesystem::remove_all(folder.path);
            std::filesystem::create_directories(folder.path);
            std::string good;
            if (withBackup) {
                // Two writes are needed, since the first keeps no backup. Afterwards the main file
                // holds "newer" and the backup "good".
                auto writer = Open();
                WriteText(*writer, "k", "good");
                WriteText(*writer, "k", "newer");
                good = ReadText(backup);
            }
            ASSERT_TRUE(engine::FileSystem::WriteAllText(path, c.content));
            // Only what opening the file logs should count below.
            log.Clear();

            auto file = Open();
            EXPECT_GE(log.CountLevel(LogLevel::Error), 1);  // why it was not read
            if (withBackup) {
                // "newer" was lost when the main file was overwritten, so the previous version is
                // the best that can be recovered.
                EXPECT_EQ(file->GetLargeStringOrJson("k")->Value(), "good");
                EXPECT_EQ(file->FileHash(), BaseSaveDataFile::TextHash(good));
            } else {
                // Without a backup the file starts empty. Values such as "bad" and "nul", which
                // could have been read from part of the text, must not appear.
                EXPECT_TRUE(file->AllJsonValues().empty());
                EXPECT_TRUE(file->AllPlayerValues().empty());
                EXPECT_EQ(file->FileHash(), 0);
            }
            // Falling back is not a change, so opening the file does not cause a write.
            EXPECT_FALSE(file->IsDirty());
            // The unreadable text is kept aside, never written over the good backup.
            EXPECT_EQ(ReadText(folder.File("offline_save_data_unreadable.sav")), c.content);
            file->GetLargeStringOrJson("k")->Value("after");
            Step();
            ASSERT_TRUE(file->WriteToDiskIfDirty(false));
            if (withBackup) {
                // The bad file was moved aside, so this write finds no main file to turn into a
                // backup and the good one stays.
                EXPECT_EQ(ReadText(backup), good);
            }
            EXPECT_EQ(Open()->GetLargeStringOrJson("k")->Value(), "after");
        }
    }
}

TEST_F(SaveDataFileTest, WritesAtMostOncePerFrameUnlessForced) {
    auto file = Open();
    auto a = file->GetLargeStringOrJson("a");
    auto b = file->GetLargeStringOrJson("b");
    Step();
    a->Value("1");
    b->Value("1");
    // One write carries every change made so far, which leaves nothing for the second call.
    EXPECT_TRUE(file->WriteToDiskIfDirty(false));
    EXPECT_FALSE(file->WriteToDiskIfDirty(false));  // nothing left to write
    b->Value("2");
    EXPECT_FALSE(file->WriteToDiskIfDirty(false));  // already written this frame
    // The refused change is not lost: the file stays dirty until a later frame or a forced write.
    EXPECT_TRUE(file->IsDirty());
    EXPECT_TRUE(file->WriteToDiskIfDirty(true));
    EXPECT_EQ(Open()->GetLargeStringOrJson("b")->Value(), "2");
    b->Value("3");
    Step();
    // A new frame allows an unforced write again, even after a forced one in the frame before.
    EXPECT_TRUE(file->WriteToDiskIfDirty(false));
}

TEST_F(SaveDataFileTest, AGoodWriteWhoseTextHashesToZeroCountsAsWritten) {
    auto file = Open();
    // With this text under key "z" the whole file hashes to 0.
    file->GetLargeStringOrJson("z")->Value("\u6080\u4e1e\u7574\u4e2b");
    ASSERT_TRUE(file->WriteToDiskIfDirty(false));
    // Checks the premise first: if the layout of the file ever changes, this text no longer hashes
    // to 0 and a new one is needed.
    ASSERT_EQ(BaseSaveDataFile::TextHash(ReadText(path)), 0);
    // A hash of 0 is also what a file that was never read reports, so it cannot serve as a sign of
    // failure. If it did, this file would stay dirty and be written again and again.
    EXPECT_FALSE(file->IsDirty());
    EXPECT_EQ(file->FileHash(), 0);
    EXPECT_FALSE(file->WriteToDiskIfDirty(true));
}

TEST_F(SaveDataFileTest, AFailedWriteKeepsTheFileRetriesOnTheNextDirtyFrameAndLogsOnce) {
    auto file = Open();
    WriteText(*file, "k", "kept");
    const std::string kept = ReadText(path);
    // A folder where the temporary file goes makes every write fail.
    std::filesystem::create_directories(path + ".tmp");
    // The change stays in memory through all the failures below and is what the last write finally
    // stores.
    file->GetLargeStringOrJson("k")->Value("new");
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Each attempt needs its own frame, or the limit per frame could be what refuses it.
        Step();
        EXPECT_FALSE(file->WriteToDiskIfDirty(false));
    }
    EXPECT_TRUE(file->IsDirty());
    EXPECT_EQ(file->Failures(), 3);
    // Three failures give one error, so a lasting fault does not fill the log on every frame.
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "will retry"), 1);
    // The main file is replaced only after the temporary one has been written, so its old text is
    // still whole.
    EXPECT_EQ(ReadText(path), kept);

    // Removes the empty folder, so the temporary file can be created again.
    std::filesystem::remove(path + ".tmp");
    Step();
    EXPECT_TRUE(file->WriteToDiskIfDirty(false));
    EXPECT_EQ(log.CountContaining(LogLevel::Info, "after 3 failed attempts"), 1);
    EXPECT_EQ(Open()->GetLargeStringOrJson("k")->Value(), "new");
    // The failed attempts did not touch the backup, which now holds the version from before the
    // successful write.
    EXPECT_EQ(ReadText(backup), kept);
}

TEST_F(SaveDataFileTest, ABackgroundWriteLandsTheTextOfTheFrameItWasQueuedIn) {
    auto file = Open();
    // One value of each kind, so four of the five containers take part in the comparison below.
    file->GetValue("coins")->Value(3);
    file->GetDeviceSpecificValue("volume")->Value(7);
    file->GetStringValue("name")->Value("Ada");
    file->GetLargeStringOrJson("stats")->Value(R"({"plays":2})");
    Step();
    ASSERT_TRUE(file->WriteToDiskInBackgroundIfDirty());
    // The file counts as clean once the write is queued, before anything has reached the disk.
    EXPECT_FALSE(file->IsDirty());
    // Changed after the snapshot: not in this write, and not written again this frame.
    file->GetStringValue("name")->Value("Bea");
    // Refused because this frame has already queued a write. The change to "Bea" stays in memory.
    EXPECT_FALSE(file->WriteToDiskInBackgroundIfDirty());
    // The queued write runs elsewhere, so the disk may be read only after waiting for it.
    engine::BackgroundWriter::Flush();
    const std::string queued = ReadText(path);
    EXPECT_NE(queued.find(R"("val":"Ada")"), std::string::npos);
    EXPECT_EQ(Open()->GetStringValue("name")->Value(), "Ada");

    // The same records written at once give the same text.
    file->GetStringValue("name")->Value("Ada");
    file->MarkDirty();
    // Forced, because no frame has passed since the queued write.
    ASSERT_TRUE(file->WriteToDiskIfDirty(true));
    // Both ways of writing must give the same text byte for byte, or the hash would depend on
    // which one was used.
    EXPECT_EQ(ReadText(path), queued);
    EXPECT_EQ(file->FileHash(), BaseSaveDataFile::TextHash(queued));
}

TEST_F(SaveDataFileTest, AQueuedWriteThatFailsLeavesTheFileDirtyAndNeverLandsOverANewerOne) {
    auto file = Open();
    WriteText(*file, "k", "kept");
    std::filesystem::create_directories(path + ".tmp");
    file->GetLargeStringOrJson("k")->Value("new");
    Step();
    // True means that the write was queued, not that it succeeded; this one fails because of the
    // folder in its way.
    ASSERT_TRUE(file->WriteToDiskInBackgroundIfDirty());
    engine::BackgroundWriter::Flush();
    Step();
    // The failure is taken by the next call, which queues the write again.
    EXPECT_TRUE(file->WriteToDiskInBackgroundIfDirty());
    engine::BackgroundWriter::Flush();
    // The folder still blocks the second attempt, so two failures are counted but only one error
    // is logged.
    EXPECT_EQ(file->Failures(), 2);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "will retry"), 1);
    EXPECT_EQ(Open()->GetLargeStringOrJson("k")->Value(), "kept");

    std::filesystem::remove(path + ".tmp");
    Step();
    // This queued write carries "new" and can now succeed.
    ASSERT_TRUE(file->WriteToDiskInBackgroundIfDirty());
    // A write at once waits for the queued one, so the older text cannot land after it.
    file->GetLargeStringOrJson("k")->Value("newest");
    ASSERT_TRUE(file->WriteToDiskIfDirty(true));
    EXPECT_EQ(Open()->GetLargeStringOrJson("k")->Value(), "newest");
    // The queued "new" landed first and became the backup when "newest" replaced it. This check
    // has to accompany the next one, since searching for "new" would also find "newest".
    EXPECT_EQ(ReadText(backup).find("newest"), std::string::npos);
    EXPECT_NE(ReadText(backup).find("new"), std::string::npos);
}

TEST_F(SaveDataFileTest, ARemovedRecordStaysRemovedAfterARestart) {
    auto file = Open();
    // Set before the helper runs, so that both records reach the disk in one write and the removal
    // has something stored to remove.
    file->GetLargeStringOrJson("gone")->Value("x");
    WriteText(*file, "stays", "y");
    file->RemoveJsonValue("gone");
    // A removal must mark the file dirty by itself; otherwise the record would be back after a
    // restart.
    EXPECT_TRUE(file->IsDirty());
    Step();
    ASSERT_TRUE(file->WriteToDiskIfDirty(false));
    file = Open();
    EXPECT_FALSE(file->HasJsonValueForKey("gone"));
    EXPECT_TRUE(file->HasJsonValueForKey("stays"));
}

TEST_F(SaveDataFileTest, AChangedKeyIsKeptAfterARestart) {
    auto file = Open();
    WriteText(*file, "old", "text");
    // Only the key changes; the text moves along with its record.
    file->ChangeStringValueKey("old", "new");
    EXPECT_TRUE(file->IsDirty());
    // Forced, because the helper has already used this frame's write.
    ASSERT_TRUE(file->WriteToDiskIfDirty(true));
    file = Open();
    EXPECT_FALSE(file->HasJsonValueForKey("old"));
    ASSERT_TRUE(file->HasJsonValueForKey("new"));
    EXPECT_EQ(file->GetLargeStringOrJson("new")->Value(), "text");
}

TEST_F(SaveDataFileTest, IntsAndStringsWrittenAfterACacheClearReadAsWrittenAfterARestart) {
    auto file = Open();
    // The values are written after the clear and read back under generation 1, so a stored value
    // must not depend on the generation it was written in.
    PlayerServiceManager::ClearCache();
    file->GetValue("Coins")->Value(7);
    file->GetDeviceSpecificValue("Quality")->Value(3);
    file->GetStringValue("Name")->Value("Ana");
    ASSERT_TRUE(file->WriteToDiskIfDirty(true));

    PlayerServiceManager::CurrentGenerationId(1);  // a new run
    file = Open();
    EXPECT_EQ(file->GetValue("Coins")->Value(), 7);
    EXPECT_EQ(file->GetDeviceSpecificValue("Quality")->Value(), 3);
    EXPECT_EQ(file->GetStringValue("Name")->Value(), "Ana");
    // Reading the values back changes nothing, so a new run does not begin with a write.
    EXPECT_FALSE(file->IsDirty());
}

TEST_F(SaveDataFileTest, ARenameThatClashesTakesTheNextFreeNameAndTheBackupFollows) {
    // Takes the name "song" before either file asks for it.
    ASSERT_TRUE(engine::FileSystem::WriteAllText(folder.File("song.sav"), "{}"));
    auto first = std::make_unique<TestSaveFile>(folder.File("a.sav"));
    // Two writes are needed to have a backup that can follow the rename.
    WriteText(*first, "k", "a1");
    WriteText(*first, "k", "a2");
    const std::string firstBackup = ReadText(folder.File("Previous Saves/a.sav"));
    // The result is the name actually taken, which may differ from the one asked for.
    EXPECT_EQ(first->Rename("song").value, "song_0");
    EXPECT_EQ(first->FilePath(), folder.File("song_0.sav"));
    EXPECT_EQ(ReadText(folder.File("Previous Saves/song_0.sav")), firstBackup);
    // Both files are moved, not copied, so nothing remains under the old name.
    EXPECT_FALSE(engine::FileSystem::FileExists(folder.File("a.sav")));
    EXPECT_FALSE(engine::FileSystem::FileExists(folder.File("Previous Saves/a.sav")));

    auto second = std::make_unique<TestSaveFile>(folder.File("b.sav"));
    WriteText(*second, "k", "b1");
    // "song" and "song_0" are both taken by now, so the next number is used.
    EXPECT_EQ(second->Rename("song").value, "song_1");
    // A name cannot lead out of the folder.
    EXPECT_EQ(second->Rename("../escape").value, "..escape");
    EXPECT_EQ(second->FilePath(), folder.File("..escape.sav"));
    // Without its separator nothing is left of this name, so the rename is refused.
    EXPECT_FALSE(second->Rename("/").Ok());
}

TEST_F(SaveDataFileTest, DeeplyNestedFilesAndSavedObjectsAreRefusedWithTheBound) {
    const std::string refusal = engine::testing::DeepJsonRefusal();
    // Beside the containers, and in a value's record (four levels in).
    const std::pair<int, std::string (*)(const std::string&)> places[] = {
        {1, [](const std::string& deep) {
             // The ordinary record beside the deep member shows whether the file was taken: it
             // reads "v" or, after a refusal, is empty.
             return R"({"deep":)" + deep + R"(,"largeStringValuesContainer":{"values":[{"key":"k","val":"v"}]}})";
         }},
        {4, [](const std::string& deep) {
             // Four levels surround the deep value here: the file's object, the container, its
             // list and the record. They count towards the bound, which is why the number is
             // passed to the cases.
             return R"({"largeStringValuesContainer":{"values":[{"deep":)" + deep + R"(,"key":"k","val":"v"}]}})";
         }},
    };
    for (const auto& [levels, text] : places) {
        // The cases come with the answer expected for this many surrounding levels.
        for (const auto& c : engine::testing::DeepJsonCases(levels)) {
            SCOPED_TRACE(c.label + " at level " + std::to_string(levels));
            std::filesystem::remove_all(folder.path);
            std::filesystem::create_directories(folder.path);
            ASSERT_TRUE(engine::FileSystem::WriteAllText(path, text(c.value)));
            log.Clear();
            auto file = Open();
            // A single deep member refuses the whole file, and the emptied folder holds no backup
            // to fall back on.
            EXPECT_EQ(file->GetLargeStringOrJson("k")->Value(), c.accepted ? "v" : "");
            EXPECT_EQ(log.CountContaining(LogLevel::Error, refusal), c.accepted ? 0 : 1);
        }
    }
    // A saved object's text, read when the object is first asked for.
    for (const auto& c : engine::testing::DeepJsonCases(1)) {
        SCOPED_TRACE(c.label + " in a saved object");
        const std::string stored = R"({"deep":)" + c.value + R"(,"count":3})";
        // The object's text is stored as an escaped string, so the file itself is shallow and
        // opens normally. The bound applies only when that string is parsed as an object.
        ASSERT_TRUE(engine::FileSystem::WriteAllText(
            path, R"({"largeStringValuesContainer":{"values":[{"key":"SO_T_a","val":)" + engine::DumpJson(stored) +
                      R"(}]},"engineObjectValuesContainer":{"values":[{"key":"a","jsonKey":"SO_T_a",)"
                      R"("fullType":"vurn::testing::SavedThing"}]}})"));
        auto file = Open();
        // Cleared after opening, so the count below covers only the loading of the object.
        log.Clear();
        auto* loaded = dynamic_cast<SavedThing*>(file->GetEngineObject("a", typeid(SavedThing))->Value());
        EXPECT_EQ(loaded != nullptr, c.accepted);
        if (loaded) {
            EXPECT_EQ(loaded->count, 3);
        }
        // One object that cannot be read gives a warning and a null value; the rest of the file
        // stays in use.
        EXPECT_EQ(log.CountContaining(LogLevel::Warning, "could not be read: " + refusal), c.accepted ? 0 : 1);
    }
}

TEST_F(SaveDataFileTest, SavedObjectsRoundTripOnlyForListedTypesAndNeverFromAPartialRead) {
    auto file = Open();
    auto record = file->GetEngineObject("A", typeid(SavedThing));
    ASSERT_NE(record, nullptr);
    // The text of an object is kept as a large string under "SO_", the full type name and the
    // object's key.
    const std::string jsonKey = "SO_vurn::testing::SavedThing_A";
    // Asking for the object record has already created the record that will hold its text.
    EXPECT_TRUE(file->HasJsonValueForKey(jsonKey));
    EXPECT_EQ(file->GetEngineObject("A", typeid(UnlistedThing)), record);  // found by key
    // A new record needs a listed type, while the lookup above found an existing one by key alone.
    // That is why only one error is logged.
    EXPECT_EQ(file->GetEngineObject("B", typeid(UnlistedThing)), nullptr);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "not a saveable type"), 1);

    SavedThing thing;
    thing.count = 5;
    thing.label = "five";
    // The record refers to the object and reads it at each write, so the object has to live until
    // then.
    record->Value(&thing);
    thing.count = 6;  // the object's state at the write is what is kept
    ASSERT_TRUE(file->WriteToDiskIfDirty(true));
    EXPECT_NE(ReadText(path).find(R"("engineObjectValuesContainer":{"values":[{"key":"A","jsonKey":")" + jsonKey +
                                  R"(","fullType":"vurn::testing::SavedThing"}]})"),
              std::string::npos);

    file = Open();
    auto* loaded = dynamic_cast<SavedThing*>(file->GetEngineObject("A", typeid(SavedThing))->Value());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->count, 6);
    EXPECT_EQ(loaded->label, "five");
    file->ChangeEngineObjectKey("A", "C");
    // The text moves to a key made from the new name, so none is left under the old one.
    EXPECT_FALSE(file->HasJsonValueForKey(jsonKey));
    // The object already loaded stays attached to its record through the key change.
    EXPECT_EQ(file->GetEngineObject("C", typeid(SavedThing))->Value(), loaded);
    EXPECT_EQ(file->GetEngineObject("A", typeid(SavedThing))->Value(), nullptr);  // a freed key starts empty

    // A stored text of the wrong shape builds nothing and stays as it was.
    const std::string badText = R"({"count":"many","label":"x"})";
    const std::string unlistedText = R"({"count":1})";
    // Two object records point by jsonKey at texts that must not be built: one of the wrong shape
    // for a listed type, one well formed but of an unlisted type.
    const std::string forged =
        R"({"largeStringValuesContainer":{"values":[{"key":"SO_T_bad","val":)" + engine::DumpJson(badText) +
        R"(},{"key":"SO_U_u","val":)" + engine::DumpJson(unlistedText) +
        R"(}]},"engineObjectValuesContainer":{"values":[{"key":"bad","jsonKey":"SO_T_bad",)"
        R"("fullType":"vurn::testing::SavedThing"},{"key":"u","jsonKey":"SO_U_u",)"
        R"("fullType":"vurn::testing::UnlistedThing"}]}})";
    // The old file object is gone before its path is overwritten, so it cannot write over the new
    // text.
    file.reset();
    ASSERT_TRUE(engine::FileSystem::WriteAllText(path, forged));
    file = Open();
    log.Clear();
    EXPECT_EQ(file->GetEngineObject("bad", typeid(SavedThing))->Value(), nullptr);
    // The record is found by its key, but its type is not listed, so no object is made.
    EXPECT_EQ(file->GetEngineObject("u", typeid(UnlistedThing))->Value(), nullptr);
    // One warning for each of the two records.
    EXPECT_EQ(log.CountContaining(LogLevel::Warning, "could not be read"), 2);
    // An unrelated change gives the file a reason to be written in full. The rewrite must carry
    // both unread texts over unchanged, not replace them with empty ones.
    file->GetLargeStringOrJson("other")->Value("x");
    ASSERT_TRUE(file->WriteToDiskIfDirty(true));
    file = Open();
    EXPECT_EQ(file->GetLargeStringOrJson("SO_T_bad")->Value(), badText);
    EXPECT_EQ(file->GetLargeStringOrJson("SO_U_u")->Value(), unlistedText);

    // Removing the object record removes its text.
    file->RemoveEngineObject("bad");
    // The object record owns its text: left behind, the text would stay in the file with nothing
    // pointing to it.
    EXPECT_FALSE(file->HasJsonValueForKey("SO_T_bad"));
}

} // namespace
} // namespace vurn::testing
