// Tests of the file-name, path, tokeniser and CSV helpers and the JSON helper.
#include "core/files/FileUtils.h"
#include "engine/platform/FileSystem.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <fstream>

#include <filesystem>
#include <unistd.h>

namespace {
using vurn::FileUtils;
using vurn::JsonHelper;
using Rows = std::vector<std::vector<std::string>>;
using Tokens = std::vector<std::string>;

// Checks the FileUtils and JsonHelper functions, mostly through tables that pair an input with its
// exact output. The tests that need real files work in a temporary folder whose name holds the
// process id, so two runs at once do not meet, and delete it at the end. The archive is read back
// with libzip itself, so the check does not depend on the code that wrote it.
TEST(FileUtils, SafeFileNamesCannotLeaveTheirFolder) {
    // Separators and control characters are dropped and UTF-8 bytes are kept. A name of nothing
    // but dots becomes empty, while "..a" keeps its dots. The string with a NUL in it needs its
    // explicit length of 7, because construction from a plain literal would stop at the NUL.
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
    // Used only for path arithmetic; nothing is created there.
    const std::filesystem::path folder = "/data/custom";
    for (const auto& [title, safe] : cases) {
        const std::string cleaned = FileUtils::GetSafeFileName(title);
        EXPECT_EQ(cleaned, safe) << title;
        EXPECT_EQ(FileUtils::GetSafeFilePath(title), safe);
        if (!cleaned.empty()) {
            // Normalising resolves any ".." left in the name, so a name that climbed out would
            // show a different parent: "/data/custom/.." would end up under /data.
            const auto joined = (folder / cleaned).lexically_normal();
            EXPECT_EQ(joined.parent_path(), folder) << title;
        }
    }
}

// A free name comes back unchanged. Once it is taken, a counter from 0 goes before the extension:
// with save.json and save_0.json present the answer is save_1.json. An empty name stays empty.
TEST(FileUtils, NextAvailableFileName) {
    const auto folder = std::filesystem::temp_directory_path() / ("vurn_free_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string save = (folder / "save.json").string();
    EXPECT_EQ(FileUtils::GetNextAvailableFileName(save), save);
    ASSERT_TRUE(engine::FileSystem::WriteAllText(save, "{}"));
    ASSERT_TRUE(engine::FileSystem::WriteAllText((folder / "save_0.json").string(), "{}"));
    // Folders do not count as taken.
    std::filesystem::create_directories(folder / "save_1.json");
    std::filesystem::remove(folder / "save_1.json");
    EXPECT_EQ(FileUtils::GetNextAvailableFileName(save), (folder / "save_1.json").string());
    EXPECT_EQ(FileUtils::GetNextAvailableFileName(""), "");
    std::filesystem::remove_all(folder);
}

TEST(FileUtils, ParentDirectoryAndFile) {
    // Keeps the last folder and the file name. A file directly under the root has no folder name
    // to show, so the next case keeps just its slash.
    EXPECT_EQ(FileUtils::GetParentDirectoryAndFile("/data/custom/song.qvbn"), "custom/song.qvbn");
    EXPECT_EQ(FileUtils::GetParentDirectoryAndFile("/song.qvbn"), "/song.qvbn");
    EXPECT_EQ(FileUtils::GetParentDirectoryAndFile("/a/b/../c/d.txt"), "c/d.txt");
}

// A returned NUL means the typed character is refused. The loop covers printable ASCII, 0x20 to
// 0x7E, so the backslash is among the accepted characters.
TEST(FileUtils, InputValidationRejectsOnlyTheSeparator) {
    EXPECT_EQ(FileUtils::HandleFileInputValidation("x", 0, U'/'), U'\0');
    for (char32_t c = 0x20; c < 0x7F; ++c) {
        if (c != U'/') {
            EXPECT_EQ(FileUtils::HandleFileInputValidation("", 0, c), c);
        }
    }
}

TEST(FileUtils, TokenizeCommandLine) {
    // A quote opens a quoted token only at the start of a token, so --path="a b" splits at the
    // space and keeps its quotes. A closing quote ends the token, which turns 'it''s' into two. A
    // quote that is never closed is an ordinary character. A quoted empty string is a token, while
    // a blank line gives none.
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
    // Empty content is still one row with one empty field, and a final newline starts another such
    // row. CRLF counts as a single break. Spaces around an unquoted field are trimmed. A doubled
    // quote inside quotes stands for one quote, a quote in the middle of a plain field is literal,
    // and text after a closing quote joins the field, so "q"tail reads as qtail.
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
    // An empty path still yields a pair of quotes, so a shell sees an empty argument instead of
    // none.
    EXPECT_EQ(FileUtils::MakeMacPathSafeWithSingleQuote(""), "''");
    EXPECT_FALSE(FileUtils::GetPathToLogFile().has_value());
}

TEST(FileUtils, CompressFilesToZipWritesEveryEntryOrNothing) {
    const auto folder = std::filesystem::temp_directory_path() / ("vurn_zip_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto a = folder / "a.txt";
    const auto b = folder / "b.bin";
    { std::ofstream(a) << "alpha"; }
    { std::ofstream(b) << "beta!"; }
    const auto zip = folder / "out.zip";
    // Files and entry names pair up by position, so a.txt is stored as top/a.txt. The output
    // streams above were closed at the end of their blocks, so their bytes are on disk by now.
    ASSERT_TRUE(FileUtils::CompressFilesToZip(zip.string(), {a.string(), b.string()}, {"top/a.txt", "b.bin"}).Ok());
    int error = 0;
    zip_t* archive = zip_open(zip.string().c_str(), ZIP_RDONLY, &error);
    ASSERT_NE(archive, nullptr);
    EXPECT_EQ(zip_get_num_entries(archive, 0), 2);
    zip_stat_t stat;
    ASSERT_EQ(zip_stat(archive, "top/a.txt", 0, &stat), 0);
    // The size before compression: "alpha" has five bytes.
    EXPECT_EQ(stat.size, 5u);
    zip_close(archive);

    // A missing file is refused and the earlier archive stays as it was.
    const engine::Status missing = FileUtils::CompressFilesToZip(zip.string(), {(folder / "none").string()}, {"x"});
    EXPECT_EQ(missing.error, engine::ErrorCode::NotFound);
    EXPECT_TRUE(std::filesystem::exists(zip));
    const auto other = folder / "other.zip";
    // One file but no entry names: the lists differ in length, so the call fails and leaves
    // nothing at the output path.
    EXPECT_FALSE(FileUtils::CompressFilesToZip(other.string(), {a.string()}, {}).Ok());
    EXPECT_FALSE(std::filesystem::exists(other));
    std::filesystem::remove_all(folder);
}

TEST(JsonHelper, FormatJson) {
    EXPECT_EQ(JsonHelper::FormatJson(R"({"a":[1,2]})"), "{\n    \"a\": [\n        1,\n        2\n    ]\n}");
    // Brackets, commas and colons inside strings stay put, escaped quotes included.
    EXPECT_EQ(JsonHelper::FormatJson(R"({"k\"{,":"v\\"})"), "{\n    \"k\\\"{,\": \"v\\\\\"\n}");
    // Unbalanced input only stops indenting.
    EXPECT_EQ(JsonHelper::FormatJson("]]"), "\n]\n]");
    std::string sb = "x";
    JsonHelper::Indent(sb, -1);
    JsonHelper::Indent(sb, 2);
    // The count of -1 added nothing and the count of 2 added eight spaces, four per level.
    EXPECT_EQ(sb, "x        ");
}

} // namespace
