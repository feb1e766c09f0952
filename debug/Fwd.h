#pragma once
// Declarations of the debug library's types, for headers that name them
// only through pointers, references, smart pointers or declarations.
// Each group is defined in the header named above it.

namespace vurn {

// debug/editor/DownloadGoogleSpreadsheet.h
class DownloadGoogleSpreadsheet;

// debug/editor/EditorSpreadsheetDatabase.h
class EditorSpreadsheetDatabase;
class EditorSpreadsheetEntry;

// debug/editor/EditorAttributes.h
class CSVColumnNameAttribute;
class CSVColumnNamesAttribute;
class EnumAsIndexArrayAttribute;
class EnumStringAttribute;

// debug/editor/EditorComponents.h
class ConditionalDestroyOnCreate;
class DspSyncVisual;
class TestPerformance;

} // namespace vurn
