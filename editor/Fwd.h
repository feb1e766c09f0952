#pragma once
// Forward declarations of the editor library.

namespace vurn {

// editor/TrackEditorGUI.h
class TrackEditorGUI;

} // namespace vurn
