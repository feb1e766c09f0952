#pragma once
// Adds the standard game systems to the game in their fixed order, and the
// seams through which the text layer above the framework adds its own.

#include "engine/Fwd.h"
#include "engine/SeamRegistry.h"

namespace vurn {

class Game;

// The text layer's translation system, which the framework cannot name: it
// is added in its place, third, through this, installed by that layer
// through engine::ProcessInstance.
class ITranslationSystemAdder {
public:
    virtual ~ITranslationSystemAdder() = default;
    virtual void AddTranslationSystem(Game& game) = 0;
};

inline const bool kTranslationSystemAdderSeam = engine::RegisterSeam<ITranslationSystemAdder>(
    "ITranslationSystemAdder", "framework/game/StandardGameSystems.h", "the text layer's translation system",
    "the start-up list has no translation system (fifteen systems), so no text is translated");

// The text layer's render-to-texture system, last in the list, installed by
// that layer through engine::ProcessInstance. The font system hands it the
// rendered-objects sprite asset at its start through the same seam.
class ISceneObjectsToRenderTextureAdder {
public:
    virtual ~ISceneObjectsToRenderTextureAdder() = default;
    virtual void AddSceneObjectsToRenderTexture(Game& game) = 0;
    virtual void SetSpriteAsset(engine::RichTextSpriteAsset* spriteAsset) = 0;
};

inline const bool kSceneObjectsToRenderTextureAdderSeam = engine::RegisterSeam<ISceneObjectsToRenderTextureAdder>(
    "ISceneObjectsToRenderTextureAdder", "framework/game/StandardGameSystems.h",
    "the text layer's render-to-texture system",
    "the start-up list has no render-to-texture system, so no object is rendered into the shared texture");

// Adds the sixteen game systems in their fixed order (fourteen while the text
// layer cannot add its translation and render-to-texture systems).
void AddStandardGameSystemsTo(Game& game);

} // namespace vurn
