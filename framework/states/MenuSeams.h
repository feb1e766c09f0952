#pragma once
// What the game states need of the menu framework: menus, menu groups bound to
// states, and the full-screen transitioner. The menu library derives its
// classes from these; the states see menus only through them.

#include <optional>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
}

namespace vurn {

class IVurnMenuGroup;
class PlayState;
class TrackData;

// A menu as its group and the game states drive it. An in-amount of 0 is out,
// 1 is in; the desired in-amount is where it is going.
class IVurnMenu : public engine::MonoBehaviour {
public:
    virtual bool IsSubMenu() const = 0;
    virtual void OpenMenu(bool immediate) = 0;
    virtual void CloseMenu(bool immediate) = 0;
    virtual float InAmount() const = 0;
    virtual void SetInAmount(float value) = 0;
    virtual float DesiredInAmount() const = 0;
    virtual void SetDesiredInAmount(float value) = 0;
    virtual bool InputIsActive() const = 0;
    // The menu's own rect transform; null on a plain transform.
    virtual engine::RectTransform* rectT() = 0;
    // How far the anchors sit from their place while the menu is out.
    virtual engine::Vector2 MenuTransitionAnchorOffset() const = 0;
    // The group that lists the menu; null outside any group.
    virtual IVurnMenuGroup* MenuGroup() const = 0;
    virtual void SetMenuGroup(IVurnMenuGroup* group) = 0;
    // Called once, when its group registers with the game-state manager.
    virtual void SetupMenu() {}
    virtual void ExitButtonPressed() {}
};

// The kinds of menu the game-state manager keeps at hand once registered.
class IShopMenu {
public:
    virtual ~IShopMenu() = default;
};
class IOptionsMenu {
public:
    virtual ~IOptionsMenu() = default;
};
class IContinueMenu {
public:
    virtual ~IContinueMenu() = default;
};
class IMailboxMenu {
public:
    virtual ~IMailboxMenu() = default;
};

// The results menu, set up with a completed song.
class ISongCompleteMenu {
public:
    virtual ~ISongCompleteMenu() = default;
    virtual void Setup(PlayState* playState, TrackData* trackData) = 0;
};
// A menu told of every completed song.
class ISongCompleteReceiver {
public:
    virtual ~ISongCompleteReceiver() = default;
    virtual void ProcessSongComplete(PlayState* playState, TrackData* trackData) = 0;
};

// The scene camera a menu group shows while its state is on the active path.
struct CameraOverride {
    engine::Handle<engine::Component> camera;
};

class IVurnMenuGroup : public engine::MonoBehaviour {
public:
    // The name of the state the group belongs to.
    virtual std::string gameStateName() const = 0;
    // May hold empty slots.
    virtual const std::vector<engine::Handle<IVurnMenu>>& menus() const = 0;
    virtual bool ShouldBeOpen() const = 0;
    virtual void OpenMenu(bool immediate) = 0;
    virtual void CloseMenu(bool immediate, bool affectCamera) = 0;
    virtual IVurnMenu* MenuWithInputFocus() const = 0;
    // Null for a group without a camera override.
    virtual const CameraOverride* cameraOverride() const { return nullptr; }
};

// How the cover comes in: a sweep from the bottom-right corner, at once, or a fade.
enum class ScreenInType : int { BottomRight = 0, SnapOn = 1, FadeIn = 2 };
// How it goes out: a sweep towards the top-left corner, at once, or a fade.
enum class ScreenOutType : int { TopLeft = 0, SnapOff = 1, FadeOut = 2 };

// Covers the screen, holds it covered and uncovers it once allowed.
class IScreenTransitioner : public engine::MonoBehaviour {
public:
    // Starts a cover: phases reset, screen-out forbidden; SnapOn covers at once.
    // The transitioner's own hold duration applies unless one is given.
    virtual void TransitionInAndOut(ScreenInType screenInType, ScreenOutType screenOutType,
                                    std::optional<float> overrideHoldDuration = std::nullopt) = 0;
    virtual bool IsTransitioning() const = 0;
    virtual bool ScreenInDone() const = 0;
    // The covered hold after the in phase has lasted its duration.
    virtual bool ScreenHoldDone() const = 0;
    virtual bool AllowScreenOut() const = 0;
    virtual void SetAllowScreenOut(bool value) = 0;
    virtual void SetColor(engine::Color colour) = 0;
};

// Cinematic bars; track play switches them on while a tutorial demonstration runs.
class IScreenLetterbox : public engine::MonoBehaviour {
public:
    virtual bool IsOn() const = 0;
    virtual void SetIsOn(bool value) = 0;
};

} // namespace vurn
