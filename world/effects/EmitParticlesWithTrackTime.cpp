// Particle bursts at track-time intervals.
#include "world/effects/EmitParticlesWithTrackTime.h"

#include <cmath>

#include "core/time/Time.h"
#include "engine/ProcessInstance.h"
#include "engine/content/JsonTraits.h"
#include "framework/states/ITrack.h"

namespace vurn {
namespace {

// A moment of track time with its beat and bar (the last frame's are kept, not looked up again).
struct Position {
    float time, beat, bar;
};

double SpawnIndex(const Position& at, TrackAnimationTimeScale scale, float interval) {
    float x = at.time;
    if (scale == TrackAnimationTimeScale::Bar) x = at.bar;
    else if (scale == TrackAnimationTimeScale::Beat) x = at.beat;
    return std::floor(static_cast<double>(x) / static_cast<double>(interval));
}

} // namespace

void EmitParticlesWithTrackTime::Advance(float time, float beat, float bar, float timeScale) {
    if (timeScale > 0.0f) {
        const Position now{time, beat, bar};
        const Position before{timeLastFrame, m_beatLastFrame, m_barLastFrame};
        for (SpawnSystemAtInterval& system : systems) {
            if (!system.particleSystem || !(system.interval > 0.0f)) continue;
            if (SpawnIndex(now, system.timeScaleType, system.interval) >
                SpawnIndex(before, system.timeScaleType, system.interval))
                system.particleSystem->Emit(system.spawnCount);
        }
    }
    timeLastFrame = time;  // also while paused, so no burst is owed afterwards
    m_beatLastFrame = beat;
    m_barLastFrame = bar;
}

void EmitParticlesWithTrackTime::Update() {
    float time = 0.0f, beat = 0.0f, bar = 0.0f;
    if (const ITrack* track = engine::ProcessInstance<ITrack>::Get()) {
        time = track->currentRenderingTrackTime();
        track->currentRenderingTrackBeatAndBarTime(beat, bar);
    }
    Advance(time, beat, bar, Time::timeScale());
}

void EmitParticlesWithTrackTime::DescribeFields(engine::FieldList<EmitParticlesWithTrackTime>& f) {
    f.Add("systems", &EmitParticlesWithTrackTime::systems);
}

} // namespace vurn
