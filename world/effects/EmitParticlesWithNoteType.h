#pragma once
// Bursts of particles when notes of chosen kinds are met (cleared, spun,
// entered) during play: each note at most once per play, several notes of one
// kind in a frame counting once.

#include <string>
#include <vector>

#include "core/collections/GrowingList.h"
#include "core/collections/IntRange.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Component.h"

namespace vurn {

class PlayableTrackData;
class PlayState;
struct BackgroundLayerTrackView;

class EmitParticlesWithNoteType : public engine::MonoBehaviour {
public:
    static void DescribeFields(engine::FieldList<EmitParticlesWithNoteType>& f);

    struct SpawnSystemWithNoteType {
        std::string name;
        std::vector<engine::Handle<engine::ParticleSystem>> particleSystems;
        // Counts drawn from the minimum inclusive to the maximum exclusive.
        IntRange spawnCountWithBlueNotes;
        IntRange spawnCountWithRedNotes;
        IntRange spawnCountWithLeftSpins;
        IntRange spawnCountWithRightSpins;
        IntRange spawnCountWithBeats;

        static void DescribeFields(engine::FieldList<SpawnSystemWithNoteType>& f) {
            f.Add("name", &SpawnSystemWithNoteType::name);
            f.Add("particleSystems", &SpawnSystemWithNoteType::particleSystems);
            f.Add("spawnCountWithBlueNotes", &SpawnSystemWithNoteType::spawnCountWithBlueNotes);
            f.Add("spawnCountWithRedNotes", &SpawnSystemWithNoteType::spawnCountWithRedNotes);
            f.Add("spawnCountWithLeftSpins", &SpawnSystemWithNoteType::spawnCountWithLeftSpins);
            f.Add("spawnCountWithRightSpins", &SpawnSystemWithNoteType::spawnCountWithRightSpins);
            f.Add("spawnCountWithBeats", &SpawnSystemWithNoteType::spawnCountWithBeats);
        }
    };
    struct State {
        GrowingList<bool> hasProcessedNote;
        const PlayState* forPlayState = nullptr;  // compared only, never read
    };

    std::vector<SpawnSystemWithNoteType> systems;
    bool disableEmissionOnAwake = true;
    State state;

    // On each activation of its background asset: forgets the notes and clears the particles.
    void OnActivatingBackgroundAsset();
    // The notes looked at around the view's time: from the last note half a
    // second back to the one after the last note half a second ahead, inside
    // the background's notes and never past its last one.
    static IntRange NoteWindow(const PlayableTrackData& trackData, float time, IntRange noteRange);
    // One frame's bursts for the layer's view (the pause and camera checks done).
    void ProcessNotes(const BackgroundLayerTrackView& view);
    // Whether the note is met; `ignore` is set for one that bursts nothing.
    static bool CanProcessParticleForNote(const PlayableTrackData& trackData, const PlayState* playState,
                                          float currentTime, int noteIndex, bool& ignore);

protected:
    void Awake() override;
    void LateUpdate() override;
};

namespace detail {
inline const engine::RegisterType<EmitParticlesWithNoteType, engine::MonoBehaviour> emitParticlesWithNoteTypeType{"vurn::EmitParticlesWithNoteType"};
} // namespace detail

} // namespace vurn
