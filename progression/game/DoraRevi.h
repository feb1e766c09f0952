#pragma once
// The game scene's owner of the level-up overlay and the top bar's item
// counters (the scene's `ItemAmountDisplayManager`, one made on the game
// scene when it has none). The overlay is a tour menu, above progression: it is
// placed in the scene through `ILevelUpOverlayPlacement` and answers as an
// `ILevelUpOverlay`; without one nothing is displayed.

#include "engine/Object.h"
#include "engine/SeamRegistry.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace vurn {

// What the tour game asks of the level-up overlay (filled by the tour menus).
class ILevelUpOverlay {
public:
    virtual ~ILevelUpOverlay() = default;
    virtual void GameSceneInstantiated() {}
    virtual void DisplayLevelUp() {}
    // The overlay's object is active in the hierarchy.
    virtual bool IsDisplayed() const { return false; }
    virtual bool IsPerformingLevelUp() const { return false; }
    virtual void AnimateOut() {}
    // The server facade's level upgrade failed.
    virtual void UpgradeFailure() {}
};

// Places the tour menus' level-up overlay in a newly made game scene (filled
// by the tour menus, which sit above progression).
class ILevelUpOverlayPlacement {
public:
    virtual ~ILevelUpOverlayPlacement() = default;
    // The overlay made under the scene; null when none can be made.
    virtual ILevelUpOverlay* PlaceLevelUpOverlay(engine::GameObject& gameScene) = 0;
};

inline const bool kLevelUpOverlayPlacementSeam = engine::RegisterSeam<ILevelUpOverlayPlacement>(
    "ILevelUpOverlayPlacement", "progression/game/DoraRevi.h", "the tour menus' level-up overlay",
    "the game scene has no level-up overlay: no level-up is displayed");

class ItemAmountDisplayManager;

class DoraRevi final : public engine::MonoBehaviour {
public:
    // The component of the game scene; null before it is instantiated.
    static DoraRevi* Instance();
    // Takes the scene's DoraRevi as the instance (a scene without one gets one:
    // the game scene template is read by the framework, which does not know this type).
    static void GameSceneInstantiated(engine::GameObject* gameSceneInstance);

    ILevelUpOverlay* levelUpOverlayMenu = nullptr;
    engine::Handle<ItemAmountDisplayManager> itemAmountDisplayManager;

    void DisplayLevelUp();
    bool IsDisplayingLevelUp() const;
    bool IsPerformingLevelUp() const;
    void AnimateOutLevelUpOverlay();
    // While the loading state attempts to load into a level or the overlay is displayed.
    bool AnyBlockingMenusUp() const;

    static void DescribeFields(engine::FieldList<DoraRevi>&) {}

protected:
    void OnDestroy() override;
};

inline const engine::RegisterType<DoraRevi, engine::MonoBehaviour> doraReviType{"vurn::DoraRevi"};

} // namespace vurn
