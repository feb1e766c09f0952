// Tests of save file recovery: unreadable saves set aside, readable or missing ones kept.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "playerdata/SaveFileRecovery.h"
#include "playerdata/tests/Fixture.h"

namespace vurn::testing {
namespace {

namespace fs = std::filesystem;

// A missing file yields an empty string rather than an error, so a comparison with the expected
// text simply fails.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream is closed at the end of the statement, so the text is written out before
// the next line runs.
void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

fs::path Folder() {
    // The process id keeps test runs going on at the same time out of each other's folder.
    static const fs::path folder = fs::temp_directory_path() / ("playerdata_tests_" + std::to_string(::getpid()));
    return folder;
}

// A data service that keeps its values in a file of "key=value" lines.
class FileProvider final : public TestProvider {
public:
    FileProvider() : TestProvider(0, "File") {}
    void InitDataService() override {
        outcome = SaveFileRecovery::ReadOrSetAside((Folder() / "save.sav").string(),
                                                   [this](const std::string& text) -> engine::Status {
                                                       // With position 0, rfind matches only at the very
                                                       // start. "coins=7" passes and its number is read
                                                       // from index 6 on; "{garbage" fails, with its first
                                                       // eight characters, here the whole text, in the
                                                       // reason.
                                                       if (text.rfind("coins=", 0) != 0)
                                                           return engine::Status::Failure(engine::ErrorCode::BadData,
                                                                                          "not a save: " + text.substr(0, 8));
                                                       Player("Coins")->Value(std::stoi(text.substr(6)));
                                                       return {};
                                                   });
    }
    SaveFileReadOutcome outcome;
};

class SaveFileTest : public PlayerServicesTest {
protected:
    void SetUp() override {
        PlayerServicesTest::SetUp();
        // Leftovers of an earlier run with the same process id would change which set-aside name
        // is free.
        fs::remove_all(Folder());
        fs::create_directories(Folder());
    }
    void TearDown() override {
        PlayerServicesTest::TearDown();
        fs::remove_all(Folder());
    }
};

TEST_F(SaveFileTest, UnreadableSaveKeepsTheServiceWithDefaultsAndTheFileAside) {
    WriteText(Folder() / "save.sav", "{garbage");
    // This copy occupies the first name, which forces the new one to save_unreadable_0.sav.
    WriteText(Folder() / "save_unreadable.sav", "older garbage");
    auto& manager = Start({Type<FileProvider>()});

    auto* service = manager.GetPreferredServiceProvider<ISmallDataService>();
    // A bad save doesn't cost the service its registration: it is still the preferred provider,
    // and Coins reads 0 because the reader failed before storing anything.
    ASSERT_NE(service, nullptr);
    const auto& outcome = dynamic_cast<FileProvider*>(service)->outcome;
    EXPECT_EQ(outcome.result, SaveFileReadResult::Unreadable);
    EXPECT_EQ(manager.GetValue("Coins")->Value(), 0);
    // Nothing is deleted: the earlier copy stays, this one takes the next free name.
    EXPECT_FALSE(fs::exists(Folder() / "save.sav"));
    EXPECT_EQ(outcome.setAsidePath, (Folder() / "save_unreadable_0.sav").string());
    EXPECT_EQ(ReadText(Folder() / "save_unreadable_0.sav"), "{garbage");
    EXPECT_EQ(ReadText(Folder() / "save_unreadable.sav"), "older garbage");
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "not a save: {garbage"), 1);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "removed"), 0);
}

TEST_F(SaveFileTest, ReadableOrMissingSavesAreNotMoved) {
    const auto path = (Folder() / "other.sav").string();
    auto throws = [](const std::string&) -> engine::Status { throw std::runtime_error("bad number"); };
    // Had the reader been called, its exception would have given Unreadable, so Missing also shows
    // that no reading is tried without a file.
    EXPECT_EQ(SaveFileRecovery::ReadOrSetAside(path, throws).result, SaveFileReadResult::Missing);

    WriteText(path, "coins=7");
    auto reads = [](const std::string& text) {
        return text == "coins=7" ? engine::Status{} : engine::Status::Failure("not the save");
    };
    EXPECT_EQ(SaveFileRecovery::ReadOrSetAside(path, reads).result, SaveFileReadResult::Read);
    // The file has to stay in place, as the last step reads it again.
    EXPECT_TRUE(fs::exists(path));

    // A reader that throws counts as an unreadable file.
    const auto outcome = SaveFileRecovery::ReadOrSetAside(path, throws);
    EXPECT_EQ(outcome.result, SaveFileReadResult::Unreadable);
    EXPECT_EQ(outcome.reason, "bad number");
    // The set-aside file keeps its content unchanged, and the reason above is the exception's own
    // message.
    EXPECT_EQ(ReadText(outcome.setAsidePath), "coins=7");
}

} // namespace
} // namespace vurn::testing
