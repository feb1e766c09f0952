#pragma once
// Small lookups and particle spawns the section visual states share.
#include <vector>

#include "chart/Note.h"
#include "engine/math/Color.h"
#include "render/colors/GameplayColorTypes.h"
#include "render/particles/ActiveParticle.h"
#include "render/particles/ParticleReferences.h"

namespace vurn {

class PlayState;

namespace visuals {

// The table's entry for the note, -1 outside it.
inline int TableEntry(const std::vector<int>& table, int index) {
    return index >= 0 && index < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(index)] : -1;
}

template <class T>
const T* At(const std::vector<T>& records, int index) {
    return index >= 0 && index < static_cast<int>(records.size()) ? &records[static_cast<std::size_t>(index)]
                                                                    : nullptr;
}

// The colour slot of a kind's blend; white without a colour table.
engine::Color Color(NoteColorType type, GameplayColorType slot);

using Effect = ParticleAssetReference ParticleReferences::*;

// An effect placed under the player's wheel at an angle around it (degrees
// from the top, on the unit circle) and shown; the empty handle when
// particles are not allowed or there is no pool, reference or wheel.
ActiveParticle SpawnAtWheel(PlayState& playState, Effect effect, NoteColorType color, float angle,
                            float killAfterTime = 0.0f);

// Turns every system of the effect's emission off.
void StopEmission(const ActiveParticle& particle);

} // namespace visuals
} // namespace vurn
