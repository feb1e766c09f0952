#pragma once
// The authoring tools' spreadsheet helpers. This program carries no
// spreadsheet download: the address is configuration and the download gives
// an empty table.
#include <climits>
#include <string>
#include <string_view>

namespace vurn {

class DownloadGoogleSpreadsheet {
public:
    // One sheet of an online spreadsheet and the part of it a tool reads.
    class SpreadSheetData {
    public:
        std::string key;
        std::string gid;
        std::string startValue;
        int rowOffset = 0;
        int rowLimit = INT_MAX;
        std::string range;
        bool breakOnEmptyRow = true;
    };
    class ISpreadSheetDownloadTableListener {
    public:
        virtual ~ISpreadSheetDownloadTableListener() = default;
    };

    // The spreadsheet service's address; empty until configured.
    static inline std::string serviceAddress;

    // The address OpenSpreadsheet opens: the service address, "spreadsheet/ccc?key=",
    // the key, "#gid=" and the gid.
    static std::string SpreadsheetAddress(const std::string& key, const std::string& gid);
    // Opens it in the device's browser; nothing while no address is configured.
    static void OpenSpreadsheet(const std::string& key, const std::string& gid);
    // Column letters to a 1-based column number: "A" 1, "Z" 26, "AA" 27. Only
    // upper-case letters give meaningful results; the text is not checked.
    static int CalcStringValue(std::string_view text);
    static std::string DownloadSpreadsheetAsCSV(const std::string& key, const std::string& sheetId, int limit,
                                                int offset, const std::string& range, std::string& output);
};

} // namespace vurn
