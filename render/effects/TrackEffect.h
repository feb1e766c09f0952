#pragma once
// Fever-time fog, dust and HUD burst, and the section-change effects of one rendered track.
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class ParticleSystem;
}

namespace vurn {

class AtmosphereController;
class PlayableTrackData;
struct PlayableTrackDataSection;
class Track;

// Plays a particle system and every system under it.
void PlayWithChildren(engine::ParticleSystem* system);
// Plays or stops it (children included) only when its state differs.
void PlayOrStopParticle(engine::ParticleSystem* system, bool play);

// One per render state of the track renderer, on the track canvases template.
class TrackEffect : public engine::MonoBehaviour {
public:
    engine::Handle<engine::ParticleSystem> feverTimeEffect_strap;
    engine::Handle<engine::ParticleSystem> feverTimeEffect_halo;
    std::string feverTimeEffect_halo_name;
    float feverTimeEffect_halo_speed_current = 1.0f;
    float feverTimeEffect_halo_speed_target = 1.0f;
    float feverTimeEffect_halo_speed_changeTime = 1.0f;
    std::vector<engine::Handle<engine::ParticleSystem>> sectionChangeEffectsList;
    float scEffectInterval = 0.0f;
    float scEffectTimer = 0.0f;
    int currentScEffectIndex = -1;
    float sceUnlockTime = 0.0f;
    float sceUnlockTimer = 0.0f;
    float trackBackgroundChangeDuration = 0.9f;

    static bool IsInFeverTime() { return _isInFeverTime; }
    static const std::string& CurrentTrackCustomName() { return _currentTrackCustomName; }
    // While a track plays: the custom name of the chart segment of the last
    // living play state's current section.
    static void UpdateCurrentTrackCustomName(const Track* track);

    // What one rendered frame of a track shows.
    struct Frame {
        // The chart's section at the time; none without a chart.
        const PlayableTrackDataSection* section = nullptr;
        float currentTime = 0.0f;
        bool playingTrackContainer = false;
        int firstPlayStateCheckpoint = 0;
    };
    void UpdateTrackEffect(const Frame& frame);
    // The renderer's call for one render state.
    void UpdateTrackEffect(const PlayableTrackData* trackData, float currentTime, const Track* track);
    void ChangeTrackSideColor();
    void PlaySectionChangeEffect();

    // Where the atmosphere and the HUD's burst come from; the game scene's own while none is set.
    engine::Handle<AtmosphereController> atmosphere;
    engine::Handle<engine::ParticleSystem> hudFeverTimeExplosion;

    static void DescribeFields(engine::FieldList<TrackEffect>& f);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    static inline bool _isInFeverTime = false;
    static inline std::string _currentTrackCustomName;
};

inline const engine::RegisterType<TrackEffect, engine::MonoBehaviour> trackEffectRegistration{"vurn::TrackEffect"};

} // namespace vurn
