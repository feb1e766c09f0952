// DownloadGoogleSpreadsheet: spreadsheet addresses and column letters.
#include "debug/editor/DownloadGoogleSpreadsheet.h"

#include "playerdata/PlayerServiceManager.h"

namespace vurn {

// Builds sheet addresses, opens them through the player service manager and turns column letters
// into numbers. Key and gid are inserted as given, without escaping.
std::string DownloadGoogleSpreadsheet::SpreadsheetAddress(const std::string& key, const std::string& gid) {
    return serviceAddress + "spreadsheet/ccc?key=" + key + "#gid=" + gid;
}

void DownloadGoogleSpreadsheet::OpenSpreadsheet(const std::string& key, const std::string& gid) {
    if (serviceAddress.empty()) return;
    if (PlayerServiceManager* services = PlayerServiceManager::Instance())
        services->OpenURL(SpreadsheetAddress(key, gid), true);
}

int DownloadGoogleSpreadsheet::CalcStringValue(std::string_view text) {
    // Unsigned, so that a text too long for an int wraps instead of overflowing.
    unsigned value = 0;
    unsigned weight = 1;
    for (std::size_t i = text.size(); i-- > 0;) {
        // The text is read from the right, each place weighing 26 times the one before. For "AB",
        // B adds 2 and A adds 1 × 26, giving 28; an empty text gives 0.
        value += static_cast<unsigned>(static_cast<int>(static_cast<unsigned char>(text[i])) - 64) * weight;
        weight *= 26;
    }
    return static_cast<int>(value);
}

std::string DownloadGoogleSpreadsheet::DownloadSpreadsheetAsCSV(const std::string&, const std::string&, int, int,
                                                                const std::string&, std::string& output) {
    // Clears what the caller's string held, so old content is not taken for a result.
    output.clear();
    return {};
}

} // namespace vurn
