// TimeReactiveObjectSystem: registering objects and sending them the track times each frame.
#include "framework/game/TimeReactiveObjectSystem.h"

#include "core/threading/ProfilerBlock.h"
#include "core/time/Time.h"
#include "framework/states/ITrack.h"

namespace vurn {

void TimeReactiveObjectSystem::Init(IGameSettings* gameSettings) {
    SettingsOnlyGameSystem::Init(gameSettings);
    // Clears the times of an earlier run, so CurrentPayload reads zeros until the first update.
    _timePayload = TimePayload{};
    _timeReactiveObjects = std::make_unique<UnorderedArray<ITimeReactiveObject*>>();
}

void TimeReactiveObjectSystem::UpdateInitialised() {
    {
        auto block = ProfilerBlock::Start("CalculateTime");
        const ITrack* track = ITrack::Instance();
        // Beat and bar are zeroed first because only a track fills them. Without one, all track
        // times are 0 while Time runs on.
        _timePayload.BarTime = 0.0f;
        _timePayload.BeatTime = 0.0f;
        if (track) track->currentRenderingTrackBeatAndBarTime(_timePayload.BeatTime, _timePayload.BarTime);
        _timePayload.TrackTime = track ? track->currentRenderingTrackTime() : 0.0f;
        _timePayload.Time = Time::time();
        _payloadFrame = Time::frameCount();
    }
    auto block = ProfilerBlock::Start("UpdateObjects");
    if (!_timeReactiveObjects) return;
    // By index: an object may add or remove others while it is told.
    for (int i = 0; i < _timeReactiveObjects->Length; ++i) {
        (*_timeReactiveObjects)[i]->UpdateTimeReactiveObject(_timePayload);
    }
}

// Frees the list only: it holds plain pointers and does not own the objects.
void TimeReactiveObjectSystem::Shutdown() { _timeReactiveObjects.reset(); }

void TimeReactiveObjectSystem::AddTimeReactiveObject(ITimeReactiveObject* timeReactiveObject) {
    if (!_timeReactiveObjects || !timeReactiveObject) return;
    _timeReactiveObjects->Add(timeReactiveObject);
    // If frame 120's payload is already made, an object added in frame 120 gets it now. Added
    // earlier in that frame, it is told by the coming loop instead.
    if (_payloadFrame == Time::frameCount()) timeReactiveObject->UpdateTimeReactiveObject(_timePayload);
}

void TimeReactiveObjectSystem::RemoveTimeReactiveObject(ITimeReactiveObject* timeReactiveObject) {
    // Objects may unregister after Shutdown, when the list is gone.
    if (!_timeReactiveObjects) return;
    _timeReactiveObjects->Remove(timeReactiveObject);
}

} // namespace vurn
