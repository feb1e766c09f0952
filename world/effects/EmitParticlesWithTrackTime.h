#pragma once
// Bursts of particles every so many bars, beats or seconds of track time.

#include <vector>

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"
#include "render/track/TrackAnimationTimeScale.h"

namespace vurn {

class EmitParticlesWithTrackTime : public engine::MonoBehaviour {
public:
    static void DescribeFields(engine::FieldList<EmitParticlesWithTrackTime>& f);

    struct SpawnSystemAtInterval {
        engine::Handle<engine::ParticleSystem> particleSystem;
        TrackAnimationTimeScale timeScaleType = TrackAnimationTimeScale::Beat;
        float interval = 1.0f;
        int spawnCount = 1;

        static void DescribeFields(engine::FieldList<SpawnSystemAtInterval>& f) {
            f.Add("particleSystem", &SpawnSystemAtInterval::particleSystem);
            f.Add("timeScaleType", &SpawnSystemAtInterval::timeScaleType);
            f.Add("interval", &SpawnSystemAtInterval::interval);
            f.Add("spawnCount", &SpawnSystemAtInterval::spawnCount);
        }
    };

    std::vector<SpawnSystemAtInterval> systems;
    float timeLastFrame = 0.0f;

    // One frame at track time t with its bar and beat, under the game's time
    // scale: a system whose spawn index stepped up since the last frame emits.
    void Advance(float time, float beat, float bar, float timeScale);

protected:
    void Update() override;

private:
    float m_beatLastFrame = 0.0f;
    float m_barLastFrame = 0.0f;
};

namespace detail {
inline const engine::RegisterType<EmitParticlesWithTrackTime, engine::MonoBehaviour> emitParticlesWithTrackTimeType{"vurn::EmitParticlesWithTrackTime"};
} // namespace detail

} // namespace vurn
