#pragma once
// File-name and path helpers, the command-line tokeniser and a small CSV reader.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Status.h"

namespace engine {
class Object;
}

namespace vurn {

// File-name and path helpers, the command-line tokeniser and a small CSV
// reader. Texts are UTF-8. Nothing is kept between calls; any thread may use them.
class FileUtils {
public:
    // The name with every character removed that could reach outside the folder
    // it is joined to: NUL, "/" and "\" and the other control characters. A name
    // left with only dots ("." or "..") becomes empty.
    static std::string GetSafeFileName(std::string_view name);
    // Whether the name, joined to a folder, names a file in that folder: not
    // empty, not "." or "..", no separator and no NUL.
    static bool IsPlainFileName(std::string_view name);
    // Exactly GetSafeFileName: separators are removed too.
    static std::string GetSafeFilePath(std::string_view path) { return GetSafeFileName(path); }

    // "parent/file" of the full form of the path; the path itself when it has fewer parts.
    static std::string GetParentDirectoryAndFile(const std::string& filePath);

    // `path` when no file exists there, else folder/name_<i>.ext for the first
    // i = 0, 1, ... at which none does. Empty for an empty path.
    static std::string GetNextAvailableFileName(const std::string& path);

    // The validator of a file-name input field: addedChar, or 0 to reject it.
    static char32_t HandleFileInputValidation(std::string_view text, int charIndex, char32_t addedChar);

    // Blank-separated tokens; a token between matching double or single quotes
    // may hold blanks and loses its quotes.
    static std::vector<std::string> TokenizeCommandlineString(std::string_view commandline);

    // Rows of fields: comma-separated, double quotes around a field that holds
    // commas or line breaks, "" for a quote inside one.
    static std::vector<std::vector<std::string>> ParseCSV(std::string_view content);

    static std::string MakeMacPathSafeWithSpaces(std::string_view unsanitizedString);
    static std::string MakeMacPathSafeWithSingleQuote(std::string_view unsanitizedString);

    // There is no log file on this platform.
    static std::optional<std::string> GetPathToLogFile() { return std::nullopt; }

    // Writes the files into a new zip archive under the entry names (same
    // count), replacing any archive at that path. On failure no archive is left
    // behind and the status says why (a missing file, an unwritable folder).
    static engine::Status CompressFilesToZip(const std::string& pathToZipFile,
                                             const std::vector<std::string>& pathsForFilesToCompress,
                                             const std::vector<std::string>& pathsToUseInZip);
    // Revealing files and the editor's asset bookkeeping do nothing on this
    // platform; callers carry on without them.
    static void ShowInExplorer(const std::string& path);
    static void WrappedEngineSetDirty(const engine::Object* obj);
    static void WrappedEngineSaveAssets();
    static void WrappedEngineRefereshAssetDatabase();
};

// Re-indents compact JSON for reading. The text is not checked.
class JsonHelper {
public:
    static std::string FormatJson(std::string_view str);
    // Four blanks per level; nothing for 0 or less.
    static void Indent(std::string& sb, int indent);
};

} // namespace vurn
