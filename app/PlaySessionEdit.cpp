// PlaySession: a chart opened in the track editor.
#include <string>

#include "app/PlaySession.h"
#include "editor/TrackEditorGUI.h"
#include "engine/EnumNames.h"
#include "engine/ProcessInstance.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "framework/states/GameStates.h"
#include "play/PlayState.h"
#include "play/Track.h"

namespace vurn {

namespace {

// Runs an editing session as a frame loop and reports where it stands. RunEditing starts the
// session, steps frames and returns the snapshot that Editing reads afresh from the track, the
// editor and the frame counter; ToJsonLine makes one line of JSON of it. EditorRunning and
// PauseEditorAtStart accept that the play may not exist yet: the first answers false, the second
// does nothing.
const char* EditJsonBool(bool value) { return value ? "true" : "false"; }

} // namespace

std::string PlaySession::EditingState::ToJsonLine() const {
    return std::string("{\"result\":\"editing\",\"editing\":") + EditJsonBool(editing) + ",\"editorMode\":\"" +
           editorMode + "\",\"editorShown\":" + EditJsonBool(editorShown) + ",\"musicPaused\":" +
           EditJsonBool(musicPaused) + ",\"frames\":" + std::to_string(frames) + "}";
}

bool PlaySession::EditorRunning() const {
    const PlayState* playState = FirstPlayState();
    return GameStates::IsActive(GameStates::EditingTrack.Get()) && playState && playState->trackData();
}

void PlaySession::PauseEditorAtStart() {
    Track* track = Track::Instance();
    if (!track) return;
    track->RestartGameMusic(0.0, false, true);
    track->SetDebugPaused(true);
}

PlaySession::EditingState PlaySession::Editing() const {
    EditingState state;
    state.editing = Track::IsEditing();
    state.editorMode = std::string(engine::EnumToName(TrackEditorGUI::editorMode()));
    const TrackEditorGUI* editor = engine::ProcessInstance<TrackEditorGUI>::Get();
    const engine::GameObject* object = editor ? editor->gameObject() : nullptr;
    // False for a missing editor, an editor without an object, and an object switched off itself
    // or through a parent.
    state.editorShown = object && object->activeInHierarchy();
    state.musicPaused = TrackEditorGUI::IsDebugPaused();
    state.frames = m_playFrames;
    return state;
}

engine::Result<PlaySession::EditingState> PlaySession::RunEditing(int maxFrames) {
    using R = engine::Result<EditingState>;
    if (engine::Status started = Start(); !started) return R::Failure(started);
    // A negative maxFrames lifts only the frame limit, and 0 steps no frame here. Leaving because
    // the engine stopped or the play ended still counts as success; only Start can fail.
    while ((maxFrames < 0 || m_playFrames < maxFrames) && engine::Engine::IsRunning() && StepFrame()) {
    }
    return R::Success(Editing());
}

} // namespace vurn
