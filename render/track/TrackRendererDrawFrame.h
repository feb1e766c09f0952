#pragma once
// The quantities one track-texture draw shares between its steps (texture space: one pixel per unit).
#include "engine/math/Color.h"

namespace engine {
class CommandBuffer;
class Material;
}

namespace vurn {

class PlayState;
class PlayableTrackData;
class TrackRenderSetupAndState;
class Wheel;

struct TrackDrawFrame {
    TrackRenderSetupAndState* render = nullptr;
    engine::CommandBuffer* cmd = nullptr;
    const PlayableTrackData* chart = nullptr;
    PlayState* playState = nullptr;
    const Wheel* wheel = nullptr;
    float W = 256.0f, H = 1024.0f;
    float pxPerDeg = 0.0f, halfWidth = 0.0f;
    float trackWpx = 0.0f, leftX = 0.0f, rightX = 0.0f, bandW = 0.0f;
    float pxPerTime = 0.0f, bottomTime = 0.0f, leadIn = 0.0f, bottomY = 0.0f, visibleEnd = 0.0f;
    float now = 0.0f, alpha = 1.0f;
    int lastNote = -1;
    float spinTint = 0.0f, scratchTint = 0.0f;
    engine::Color spinColour, heatColour;

    // The entry of a note-to-section table for lastNote; 0 outside the table, never negative.
    template <class Table>
    int FirstSection(const Table& table) const {
        const int found = lastNote >= 0 && lastNote < static_cast<int>(table.size())
                              ? table[static_cast<std::size_t>(lastNote)]
                              : 0;
        return found > 0 ? found : 0;
    }
};

// The section walks of the draw, in TrackRendererDrawSections.cpp.
namespace track_draw {
void DrawSpinSections(TrackDrawFrame& f);
void DrawScratchSectionBacking(TrackDrawFrame& f);
void DrawTutorialSections(TrackDrawFrame& f);
void DrawFreestyleSections(TrackDrawFrame& f, engine::Material* material);
// The fill of a tutorial section: `done` of `required`, where nothing required counts as full.
float TutorialFill(float done, float required);
// The next tick mark, an eighth of a tick length on; false (the walk ends) for a length that is not positive.
bool StepTick(float& tick, float tickLength);
// A wheel line's colour: its own band's colour turning up to half-way into its neighbour's on the border
// (p from -0.5 to 0.5 across the band), then towards the spin and heat colours by their tints.
engine::Color WheelLineColor(float p, engine::Color own, engine::Color neighbour, engine::Color spin, float spinTint,
                             engine::Color heat, float scratchTint);
} // namespace track_draw

} // namespace vurn
