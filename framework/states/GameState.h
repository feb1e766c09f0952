#pragma once
// One node of the game-state tree. A state is requested, never set:
// BecomeActive asks each parent for the child on the path; the hooks run
// parent first; among the children, those being left before those being entered.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "framework/states/MenuSeams.h"

namespace vurn {

class GameState : public engine::MonoBehaviour {
public:
    ~GameState() override;

    enum class GameStateActivationAbility : std::int32_t {
        NotReady = 0,  // not yet; ask again
        Unable = 1,    // cannot become active now
        Ready = 2,
    };

    // A state became active while it has no active child (it is the deepest of the active path).
    static engine::Event<GameState*>& OnAnyStateChanged();
    // After this state became active (true) or inactive (false).
    engine::Event<bool> OnActiveChanged;

    // The scene object's name, cached on first use.
    const std::string& Name();
    GameState* parent() const { return parentState.Get(); }
    int childCount() const { return static_cast<int>(childStates.size()); }
    // Null when out of range or destroyed.
    GameState* GetChild(int index) const;
    int SiblingIndex() const { return siblingIndex; }
    int ActiveChildIndex() const { return activeChildIndex; }
    int DesiredChildIndex() const { return desiredChildIndex; }
    int activationCount() const { return m_activationCount; }
    IVurnMenuGroup* menuGroup() const { return m_menuGroup.Get(); }
    void SetMenuGroup(IVurnMenuGroup* group) {
        m_menuGroup = group;
        ++s_closedSubtreeChanges;
    }

    // Every state from here up to the root is its parent's active child.
    // The answer is kept until a state anywhere changes its active child,
    // parent or place among its siblings, or is destroyed.
    bool IsActive() const { return m_isActiveAt == s_pathChanges ? m_isActive : FindIsActive(); }
    // Counts the changes that can change any state's IsActive (or which state a
    // well-known field names): an answer read at one count holds while it stays.
    static std::uint64_t PathChanges() { return s_pathChanges; }
    static void NotePathChanged() { ++s_pathChanges; }
    // The same with the desired children.
    bool ShouldBeActive() const;
    int GetIndexOfChild(const GameState* child) const;
    GameState* GetDeepestActiveState();
    IVurnMenu* GetDeepestActiveVurnMenu() const;
    // Depth first over the descendants, each child's name before its subtree.
    GameState* FindChildStateRecursive(const std::string& name) const;

    void BecomeActive();
    // Requests this state from its parent, then the parent up to the root
    // unless the parent is untilState.
    void BecomeActiveUntilGameState(const GameState* untilState);
    // Activates this state a few root steps later.
    void DebugBecomeActive();

    virtual GameStateActivationAbility CanBecomeActive() { return GameStateActivationAbility::Ready; }
    // The load-into-play state, which keeps the screen covered while it is the root's child.
    virtual bool IsLoadIntoPlayingState() const { return false; }
    virtual bool CanBecomeActiveInstantly() { return false; }
    virtual void ChangeDesiredActiveChild(int childIndex);
    // Every frame, parents first; a closed state is told shouldBeOpen false.
    virtual void UpdateGameState(bool shouldBeOpen, bool closeMenusImmediately);
    // True for a state whose UpdateGameState does work of its own, open or
    // closed. A subtree without such a state, a state turning active or
    // inactive, or a menu group has nothing to do, and is skipped until one of
    // those changes (an open one also until any active child changes).
    virtual bool HasUpdateWorkOfItsOwn() const { return false; }
    virtual void OnBecameActive() {}
    virtual void OnBecameInactive() {}
    // Once, when a menu group is registered for the state.
    virtual void SetupMenu() {}

    void CheckIsActiveChanged(bool isActive);
    void CheckIsActiveChangedOnAllChildren();

protected:
    // Called by a state whose HasUpdateWorkOfItsOwn may have turned true, so a
    // subtree found settled is walked again.
    static void NoteUpdateWorkAdded() { ++s_closedSubtreeChanges; }
    // Builds the subtree below currentTransform and binds the named fields.
    static void SetupChildren(GameState* currentState, engine::Transform* currentTransform);
    // The one way the active child is set, so cached IsActive answers follow it.
    void SetActiveChildIndex(int index) {
        activeChildIndex = index;
        ++s_pathChanges;
    }

    std::string _name;
    engine::Handle<GameState> parentState;
    std::vector<engine::Handle<GameState>> childStates;
    int siblingIndex = 0;
    engine::Handle<IVurnMenuGroup> m_menuGroup;
    int activeChildIndex = 0;
    int m_activationCount = 0;
    int desiredChildIndex = 0;
    bool wasActive = false;

private:
    bool FindIsActive() const;
    // Whether this closed subtree was found with nothing to do and nothing changed since.
    bool IsSettledWhileClosed() const { return m_settledAt == s_closedSubtreeChanges; }
    // The same for an open subtree, which also rests only while no active child changed.
    bool IsRestingWhileOpen() const { return m_restingAt == s_closedSubtreeChanges && m_restingPath == s_pathChanges; }
    void RestIfNothingToDo(std::uint64_t changesBefore, std::uint64_t pathBefore);

    // Counts the changes that can change some state's IsActive.
    static inline std::uint64_t s_pathChanges = 1;
    mutable std::uint64_t m_isActiveAt = 0;
    mutable bool m_isActive = false;
    // Counts the changes that can give a closed subtree something to do: a
    // state turning active or inactive, a menu group set, a tree built.
    static inline std::uint64_t s_closedSubtreeChanges = 1;
    std::uint64_t m_settledAt = 0;
    // While open: when every child but the open one was last found settled, and which child was open.
    std::uint64_t m_closedChildrenSettledAt = 0;
    int m_closedChildrenOpenIndex = 0;
    // When this open subtree was last found with nothing to do.
    std::uint64_t m_restingAt = 0;
    std::uint64_t m_restingPath = 0;

    friend class RootGameState;
};

// The root: switches of its own child happen behind the full-screen cover.
class RootGameState : public GameState {
public:
    static inline int debugStateToSetActiveFrameDelay = 0;
    static inline engine::Handle<GameState> debugStateToSetActive;

    // Builds the tree from the object hierarchy below the root.
    void Initialise();
    void UpdateGameStates();
    IVurnMenuGroup* currentMenuGroup();
    const CameraOverride* currentCameraOverride();
    // True when it started a hold for the loading state or completed a switch.
    bool TryAndTransitionToDesiredState();

    void ChangeDesiredActiveChild(int childIndex) override;

private:
    bool ActiveChildIsLoadingState() const;
    // anyGroup tells whether the active path has a menu group at all.
    const CameraOverride* CameraOverrideOnActivePath(bool& anyGroup);
    // Compared by identity only, never read through.
    const CameraOverride* previousCameraOverride = nullptr;
    // When the active path was last found without a menu group.
    std::uint64_t m_grouplessPathAt = 0;
    std::uint64_t m_grouplessPathAtPath = 0;
    bool fallingBackToWorldMenu = false;
};

namespace detail {
inline const engine::RegisterType<GameState, engine::MonoBehaviour> gameStateRegistration{"vurn::GameState"};
inline const engine::RegisterType<RootGameState, GameState> rootGameStateRegistration{"vurn::RootGameState"};
} // namespace detail

} // namespace vurn
