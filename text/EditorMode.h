#pragma once
// The track editor's modes (the editor's TrackEditorGUI.EditorMode), declared
// below the editor because their texts are translated here.

#include <cstdint>

#include "engine/EnumNames.h"

namespace vurn {

enum class EditorMode : std::int32_t {
    NoteEditor = 0,
    TrackTurnEditor = 1,
    VisualEditor = 2,
    ClipSectionEditor = 3,
    ClipInfoEditor = 4,
    FeverTimeEditor = 5,
};

} // namespace vurn

template <>
struct engine::EnumNames<vurn::EditorMode> {
    using M = vurn::EditorMode;
    static constexpr EnumEntry<M> table[] = {
        {M::NoteEditor, "NoteEditor"},
        {M::TrackTurnEditor, "TrackTurnEditor"},
        {M::VisualEditor, "VisualEditor"},
        {M::ClipSectionEditor, "ClipSectionEditor"},
        {M::ClipInfoEditor, "ClipInfoEditor"},
        {M::FeverTimeEditor, "FeverTimeEditor"},
    };
};
