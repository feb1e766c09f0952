/*
 * Pins down the edge behaviour of the file-name, path, tokeniser, CSV and JSON helpers, mostly
 * through tables of input and expected output run in a loop. Where a table is used, the input is
 * printed on failure to show which case broke. Two tests work in the system's temporary folder
 * under names carrying the process id, so runs at the same time don't collide; the other checks
 * work on text alone.
 */
#include "core/files/FileUtils.h"
#include "engine/platform/FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {
using vurn::FileUtils;
using vurn::JsonHelper;
using Rows = std::vector<std::vector<std::string>>;
using Tokens = std::vector<std::string>;

TEST(FileUtils, SafeFileNamesCannotLeaveTheirFolder) {
    // The NUL case is built with its length, 3 + 1 + 3 = 7, because a plain literal would end at
    // the NUL and never test its removal.
    const std::pair<std::string, std::string> cases[] = {
        {"a/b", "ab"},
        {"dir/file", "dirfile"},
        {"..", ""},
        {".", ""},
        {"../../etc/passwd", "....etcpasswd"},
        {"..\\..\\x", "....x"},
        {std::string("nul\0led", 7), "nulled"},
        {"tab\tand\nline\x7f", "tabandline"},
        {"My Song (remix) \xe6\x97\xa5.qvbn", "My Song (remix) \xe6\x97\xa5.qvbn"},
        {"...", ""},
        {"..a", "..a"},
    };
    const std::filesystem::path folder = "/data/custom";
    for (const auto& [title, safe] : cases) {
        const std::string cleaned = FileUtils::GetSafeFileName(title);
        EXPECT_EQ(cleaned, safe) << title;
        EXPECT_EQ(FileUtils::GetSafeFilePath(title), safe);
        if (!cleaned.empty()) {
            // Joining and normalising resolves any ".." left in the name, so a name that climbed
            // out would show a different parent. This is text only; the folder needn't exist.
            const auto joined = (folder / cleaned).lexically_normal();
            EXPECT_EQ(joined.parent_path(), folder) << title;
        }
    }
}

TEST(FileUtils, NextAvailableFileName) {
    const auto folder = std::filesystem::temp_directory_path() / ("vurn_free_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string save = (folder / "save.json").string();
    EXPECT_EQ(FileUtils::GetNextAvailableFileName(save), save);
    // ASSERT rather than EXPECT: the numbered result below means nothing unless both files were
    // really written.
    ASSERT_TRUE(engine::FileSystem::WriteAllText(save, "{}"));
    ASSERT_TRUE(engine::FileSystem::WriteAllText((folder / "save_0.json").string(), "{}"));
    // Folders do not count as taken.
    std::filesystem::create_directories(folder / "save_1.json");
    std::filesystem::remove(folder / "save_1.json");
    // save.json and save_0.json are taken, so the search passes i = 0 and stops at i = 1.
    EXPECT_EQ(FileUtils::GetNextAvailableFileName(save), (folder / "save_1.json").string());
    EXPECT_EQ(FileUtils::GetNextAvailableFileName(""), "");
    std::filesystem::remove_all(folder);
}

TEST(FileUtils, ParentDirectoryAndFile) {
    EXPECT_EQ(FileUtils::GetParentDirectoryAndFile("/data/custom/song.qvbn"), "custom/song.qvbn");
    // With a single part there is no parent to show, and the path comes back as given, leading
    // slash included.
    EXPECT_EQ(FileUtils::GetParentDirectoryAndFile("/song.qvbn"), "/song.qvbn");
    EXPECT_EQ(FileUtils::GetParentDirectoryAndFile("/a/b/../c/d.txt"), "c/d.txt");
}

TEST(FileUtils, InputValidationRejectsOnlyTheSeparator) {
    EXPECT_EQ(FileUtils::HandleFileInputValidation("x", 0, U'/'), U'\0');
    // Covers the printable ASCII characters 0x20 to 0x7E, the backslash among them.
    for (char32_t c = 0x20; c < 0x7F; ++c) {
        if (c != U'/') {
            EXPECT_EQ(FileUtils::HandleFileInputValidation("", 0, c), c);
        }
    }
}

TEST(FileUtils, TokenizeCommandLine) {
    // Adjacent quoted parts become separate tokens, 'it''s' giving it and s. In --path="a b" the
    // quote isn't at the token's start, so the blank splits it and both quotes stay.
    const std::pair<const char*, Tokens> cases[] = {
        {R"(custom_path "/sd card/x")", {"custom_path", "/sd card/x"}},
        {R"(a "b c" d)", {"a", "b c", "d"}},
        {R"("")", {""}},
        {R"('it''s')", {"it", "s"}},
        {R"(--path="a b")", {"--path=\"a", "b\""}},
        {R"(open "unclosed rest)", {"open", "\"unclosed", "rest"}},
        {"", {}},
        {"  \t ", {}},
    };
    for (const auto& [line, tokens] : cases) EXPECT_EQ(FileUtils::TokenizeCommandlineString(line), tokens) << line;
}

TEST(FileUtils, ParseCsv) {
    // Two commas make three fields, the last one closed by the end of the content. The CRLF case
    // also shows blanks before a comma being trimmed.
    const std::pair<const char*, Rows> cases[] = {
        {R"(a, "b, c""d")", {{"a", "b, c\"d"}}},
        {"x,y\n", {{"x", "y"}, {""}}},
        {"", {{""}}},
        {"a ,b\r\nc", {{"a", "b"}, {"c"}}},
        {"\"multi\nline\",2", {{"multi\nline", "2"}}},
        {",,", {{"", "", ""}}},
        {"a\"b,\"q\"tail", {{"a\"b", "qtail"}}},
    };
    for (const auto& [content, rows] : cases) EXPECT_EQ(FileUtils::ParseCSV(content), rows) << content;
}

TEST(FileUtils, MacQuotingAndNoOps) {
    EXPECT_EQ(FileUtils::MakeMacPathSafeWithSpaces("a b c"), "a\\ b\\ c");
    EXPECT_EQ(FileUtils::MakeMacPathSafeWithSingleQuote(""), "''");
    EXPECT_FALSE(FileUtils::GetPathToLogFile().has_value());
    const auto zip = std::filesystem::temp_directory_path() / ("vurn_nozip_" + std::to_string(::getpid()) + ".zip");
    // The counts match, so the call gets as far as looking for "a" in the working directory and
    // gives up there. The test relies on no such file existing.
    FileUtils::CompressFilesToZip(zip.string(), {"a"}, {"a"});
    EXPECT_FALSE(std::filesystem::exists(zip));
}

TEST(JsonHelper, FormatJson) {
    // Each opening bracket adds a level, so the numbers stand at eight blanks, and the closing
    // brackets step back to four and then none.
    EXPECT_EQ(JsonHelper::FormatJson(R"({"a":[1,2]})"), "{\n    \"a\": [\n        1,\n        2\n    ]\n}");
    // Brackets, commas and colons inside strings stay put, escaped quotes included.
    EXPECT_EQ(JsonHelper::FormatJson(R"({"k\"{,":"v\\"})"), "{\n    \"k\\\"{,\": \"v\\\\\"\n}");
    // Unbalanced input only stops indenting.
    EXPECT_EQ(JsonHelper::FormatJson("]]"), "\n]\n]");
    std::string sb = "x";
    // A negative level adds nothing, so the eight blanks expected below come from level 2 alone.
    JsonHelper::Indent(sb, -1);
    JsonHelper::Indent(sb, 2);
    EXPECT_EQ(sb, "x        ");
}

} // namespace
