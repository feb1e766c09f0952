// FileUtils: safe file names, paths, free file names, the command-line tokeniser and CSV reading.
#include "core/files/FileUtils.h"

#include "core/text/Utf8.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Regex.h"

#include <filesystem>

#include <zip.h>

namespace vurn {
namespace {

// The cast matters for UTF-8: where char is signed, bytes from 0x80 up would be negative, compare
// below 0x20 and be dropped from every non-ASCII name.
bool EscapesFolder(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code < 0x20 || code == 0x7F || c == '/' || c == '\\';
}

// What the platform itself refuses in a file name.
bool InvalidInFileName(char32_t c) { return c == 0 || c == U'/'; }

} // namespace

std::string FileUtils::GetSafeFileName(std::string_view name) {
    std::string safe;
    safe.reserve(name.size());
    for (char c : name)
        if (!EscapesFolder(c)) safe += c;
    // Has to follow the filter, since dropping separators can leave bare dots: "./." has become
    // ".." by now. A name with any other character, such as "..a", is kept.
    if (safe.find_first_not_of('.') == std::string::npos) safe.clear();
    return safe;
}

bool FileUtils::IsPlainFileName(std::string_view name) {
    // The explicit length 3 brings the NUL into the searched set; built from the bare literal, the
    // view would end before it.
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::string FileUtils::GetParentDirectoryAndFile(const std::string& filePath) {
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(filePath, error);
    if (error) return filePath;
    // Normalising folds ".." by text alone, without asking the disk: "/a/b/../c/d.txt" becomes
    // "/a/c/d.txt", which then yields "c/d.txt".
    const std::string text = full.lexically_normal().string();
    // The last two parts: everything after the second-to-last "/".
    const std::size_t last = text.rfind('/');
    // A slash at index 0 means a file directly under the root, with no parent to name. The test
    // also keeps last - 1 below from wrapping round.
    if (last == std::string::npos || last == 0) return filePath;
    const std::size_t previous = text.rfind('/', last - 1);
    if (previous == std::string::npos) return filePath;
    return text.substr(previous + 1);
}

std::string FileUtils::GetNextAvailableFileName(const std::string& path) {
    if (path.empty() || !engine::FileSystem::FileExists(path)) return path;
    const std::filesystem::path original(path);
    const std::filesystem::path folder = original.parent_path();
    // Only the last extension is split off, so a taken "a.tar.gz" is followed by "a.tar_0.gz".
    const std::string stem = original.stem().string();
    const std::string extension = original.extension().string();
    // Nothing is created here: a caller that needs two names must create the first file before
    // asking again, or it gets the same name twice.
    for (unsigned long long i = 0;; ++i) {
        std::string candidate = (folder / (stem + "_" + std::to_string(i) + extension)).string();
        if (!engine::FileSystem::FileExists(candidate)) return candidate;
    }
}

// Judges the added character alone; the text so far and the position play no part. A backslash
// passes here, though GetSafeFileName drops it.
char32_t FileUtils::HandleFileInputValidation(std::string_view, int, char32_t addedChar) {
    return InvalidInFileName(addedChar) ? U'\0' : addedChar;
}

std::vector<std::string> FileUtils::TokenizeCommandlineString(std::string_view commandline) {
    // The quoted form is tried first and ends at the nearest quote of the same kind. Without a
    // closing quote \S+ takes over and the quote stays as text, so an unclosed quote no longer
    // holds blanks together. A quote in the middle of a token opens nothing, because \S+ is
    // already consuming it.
    static const engine::Regex tokens(R"((?<token>(?<quote>["']).*?\k<quote>|\S+))");
    std::vector<std::string> result;
    for (const engine::RegexMatch& match : tokens.Matches(commandline)) {
        auto token = match.Group("token");
        if (!token) continue;
        std::string_view text = *token;
        // The quote group is set only when the quoted form matched, so quotes picked up by \S+ are
        // left alone. A token of just two quotes shrinks to an empty text and is still added,
        // which lets a caller pass an empty argument.
        if (auto quote = match.Group("quote")) {
            const char q = quote->front();
            while (!text.empty() && text.front() == q) text.remove_prefix(1);
            while (!text.empty() && text.back() == q) text.remove_suffix(1);
        }
        result.emplace_back(text);
    }
    return result;
}

// Reads the text once, one code point at a time; field, row and inQuotes are the whole state.
// Bytes are copied from the input by position, so multi-byte characters pass through unchanged.
std::vector<std::vector<std::string>> FileUtils::ParseCSV(std::string_view content) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    bool inQuotes = false;
    auto endField = [&] {
        row.emplace_back(utf8::TrimEnd(field));
        field.clear();
        inQuotes = false;
    };
    auto endRow = [&] {
        endField();
        rows.push_back(std::move(row));
        // A moved-from vector has unspecified contents; clearing it gives the next row a known
        // empty start.
        row.clear();
    };
    std::size_t i = 0;
    while (i < content.size()) {
        const std::size_t at = i;
        const char32_t c = utf8::Next(content, i);
        const bool crlf = c == U'\r' && i < content.size() && content[i] == '\n';
        if (c == U'\n' || crlf) {
            if (crlf) ++i;
            // Inside quotes a line break is data. The index is already past both bytes of a CRLF,
            // so the break is copied just as it was written.
            if (inQuotes)
                field.append(content.substr(at, i - at));
            else
                endRow();
            continue;
        }
        // Start of a field: blanks before the first character are skipped, and only here can a
        // quote open a quoted field. In `a, "b"` the blank after the comma therefore doesn't stop
        // the quote from opening.
        if (field.empty() && !inQuotes) {
            if (utf8::IsWhiteSpace(c)) continue;
            if (c == U'"') {
                inQuotes = true;
                continue;
            }
            if (c == U',') {
                endField();
                continue;
            }
            field.append(content.substr(at, i - at));
            continue;
        }
        if (c == U'"') {
            // A quote met after other text in an unquoted field is literal: a"b stays a"b.
            if (!inQuotes) {
                field += '"';
            } else if (i < content.size() && content[i] == '"') {
                field += '"';
                ++i;
            } else {
                // Closing the quotes doesn't end the field; what follows up to the comma is
                // appended, so "q"tail reads as qtail.
                inQuotes = false;
            }
            continue;
        }
        if (c == U',' && !inQuotes) {
            endField();
            continue;
        }
        field.append(content.substr(at, i - at));
    }
    // The last row has no line break to end it. As a result empty content gives one row with one
    // empty field, and "x,y\n" gives a second such row after x and y.
    endRow();
    return rows;
}

std::string FileUtils::MakeMacPathSafeWithSpaces(std::string_view unsanitizedString) {
    std::string out;
    out.reserve(unsanitizedString.size());
    for (char c : unsanitizedString) {
        if (c == ' ') out += '\\';
        out += c;
    }
    return out;
}

std::string FileUtils::MakeMacPathSafeWithSingleQuote(std::string_view unsanitizedString) {
    std::string out;
    out.reserve(unsanitizedString.size() + 2);
    out += '\'';
    out += unsanitizedString;
    out += '\'';
    return out;
}

engine::Status FileUtils::CompressFilesToZip(const std::string& pathToZipFile,
                                             const std::vector<std::string>& pathsForFilesToCompress,
                                             const std::vector<std::string>& pathsToUseInZip) {
    if (pathsForFilesToCompress.size() != pathsToUseInZip.size())
        return engine::Status::Failure(engine::ErrorCode::InvalidArgument, "each file needs one entry name");
    // All inputs are checked before anything is written, so a missing file leaves the target
    // folder untouched.
    for (const std::string& path : pathsForFilesToCompress) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec))
            return engine::Status::Failure(engine::ErrorCode::NotFound, "no file to archive at " + path);
    }
    // Written beside the target and renamed over it, so a failed archive never
    // replaces a good one.
    const std::string temporary = pathToZipFile + ".tmp";
    std::error_code ec;
    // Clears a leftover from an interrupted run; a file that isn't there is no error.
    std::filesystem::remove(temporary, ec);
    int error = 0;
    zip_t* archive = zip_open(temporary.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) {
        zip_error_t zipError;
        zip_error_init_with_code(&zipError, error);
        std::string message = "cannot create " + pathToZipFile + ": " + zip_error_strerror(&zipError);
        zip_error_fini(&zipError);
        return engine::Status::Failure(engine::ErrorCode::IoError, message);
    }
    for (std::size_t i = 0; i < pathsForFilesToCompress.size(); ++i) {
        zip_source_t* source = zip_source_file(archive, pathsForFilesToCompress[i].c_str(), 0, -1);
        // With the overwrite flag a repeated entry name replaces the earlier entry instead of
        // failing. On success the archive owns the source, so it may be freed here only when the
        // add failed.
        if (!source || zip_file_add(archive, pathsToUseInZip[i].c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            if (source) zip_source_free(source);
            std::string message = "cannot add " + pathsForFilesToCompress[i] + ": " + zip_strerror(archive);
            zip_discard(archive);
            std::filesystem::remove(temporary, ec);
            return engine::Status::Failure(engine::ErrorCode::IoError, message);
        }
    }
    // libzip reads the source files and writes the archive at this point, so the inputs must still
    // exist and read errors can surface here. A failed close leaves the archive open, hence the
    // discard.
    if (zip_close(archive) != 0) {
        std::string message = "cannot write " + pathToZipFile + ": " + zip_strerror(archive);
        zip_discard(archive);
        std::filesystem::remove(temporary, ec);
        return engine::Status::Failure(engine::ErrorCode::IoError, message);
    }
    // The temporary file sits in the target's folder, so this is a rename within one folder and
    // replaces an existing archive in one step.
    std::filesystem::rename(temporary, pathToZipFile, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        return engine::Status::Failure(engine::ErrorCode::IoError, "cannot move the archive to " + pathToZipFile);
    }
    return {};
}
void FileUtils::ShowInExplorer(const std::string&) {}
void FileUtils::WrappedEngineSetDirty(const engine::Object*) {}
void FileUtils::WrappedEngineSaveAssets() {}
void FileUtils::WrappedEngineRefereshAssetDatabase() {}

// Copies everything inside strings untouched and adds line breaks and blanks only around
// structural characters outside them. White space already in the text is copied too, so input that
// is already indented gains more.
std::string JsonHelper::FormatJson(std::string_view str) {
    std::string sb;
    sb.reserve(str.size() * 2);
    int indent = 0;
    bool quoted = false;
    std::size_t backslashes = 0;
    for (char ch : str) {
        // A quote is escaped only after an odd run of backslashes: in "v\\" the two form one
        // escaped backslash and the quote ends the string. The run must be read before this
        // character updates it.
        const bool escaped = backslashes % 2 == 1;
        backslashes = ch == '\\' ? backslashes + 1 : 0;
        if (ch == '"') {
            sb += ch;
            if (!escaped) quoted = !quoted;
            continue;
        }
        if (quoted) {
            sb += ch;
            continue;
        }
        switch (ch) {
        case '{':
        case '[':
            sb += ch;
            sb += '\n';
            Indent(sb, ++indent);
            break;
        case '}':
        case ']':
            sb += '\n';
            // The level drops before the bracket is written, lining it up with the line that
            // opened it. Surplus closing brackets make it negative, for which Indent writes
            // nothing.
            Indent(sb, --indent);
            sb += ch;
            break;
        case ',':
            sb += ch;
            sb += '\n';
            Indent(sb, indent);
            break;
        case ':':
            sb += ch;
            sb += ' ';
            break;
        default: sb += ch; break;
        }
    }
    return sb;
}

void JsonHelper::Indent(std::string& sb, int indent) {
    for (int i = 0; i < indent; ++i) sb += "    ";
}

} // namespace vurn
