#pragma once
// Forward declarations of the editor library.

namespace vurn {

// editor/AudioSpectrumTextureGenerator.h
class AudioSpectrumTextureGenerator;

// editor/BPMTapper.h
class BPMTapper;

// editor/DragResponsiveRectTransform.h
class DragResponsiveRectTransform;

// editor/NoteSelectionContext.h
class NoteSelectionContext;
class NoteSelectionContextStore;

// editor/PeakAmplitudeJobs.h
struct AudioDataRange;
struct CalculateClipPeakAmplitudesJob;
struct CalculateTrackPeakAmplitudesJob;

// editor/PointerResponsiveRectTransform.h
class PointerResponsiveRectTransform;

// editor/TrackEditorGUI.h
class TrackEditorGUI;

} // namespace vurn
