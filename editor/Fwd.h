#pragma once
// Forward declarations of the editor library.

namespace vurn {

// editor/NoteSelectionContext.h
class NoteSelectionContext;
class NoteSelectionContextStore;

// editor/TrackEditorGUI.h
class TrackEditorGUI;

} // namespace vurn
