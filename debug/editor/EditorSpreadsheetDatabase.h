#pragma once
// The authoring tools' list of spreadsheets and a reference into it.
#include <vector>

#include "debug/editor/DownloadGoogleSpreadsheet.h"
#include "engine/Object.h"

namespace vurn {

// A settings asset of the authoring tools.
class EditorSpreadsheetDatabase : public engine::Object {
public:
    std::vector<DownloadGoogleSpreadsheet::SpreadSheetData> spreadsheetEntries;
};

class EditorSpreadsheetEntry {
public:
    int spreadsheetEntryId = 0;
    // There is no database to look the entry up in: always none.
    const DownloadGoogleSpreadsheet::SpreadSheetData* SpreadsheetData() const { return nullptr; }
};

} // namespace vurn
