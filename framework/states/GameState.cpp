// GameState: its children, activity, requests and the deepest active state and menu.
#include "framework/states/GameState.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "framework/states/GameStates.h"

namespace vurn {

// A destroyed state reads as missing to its children's parent handles.
GameState::~GameState() { ++s_pathChanges; }

// A local static is created on first use, so subscribers need not care about the order in which
// other static objects are set up.
engine::Event<GameState*>& GameState::OnAnyStateChanged() {
    static engine::Event<GameState*> event;
    return event;
}

// Caches the object's name on first use; renaming the object afterwards does not show here, while
// FindChildStateRecursive compares the current name.
const std::string& GameState::Name() {
    if (_name.empty()) _name = name();
    return _name;
}

// Null stands for an index out of range as well as for a destroyed child, so callers can pass
// activeChildIndex without checking it.
GameState* GameState::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return childStates[static_cast<std::size_t>(index)].Get();
}

// Climbs to the root and requires each ancestor to have this branch selected: under child 0 of a
// root whose activeChildIndex is 1, the answer is false. A state without a parent is active. The
// answer is stored with the s_pathChanges value it was found under, which is why changes to the
// tree must raise that counter.
bool GameState::FindIsActive() const {
    bool active = true;
    const GameState* state = this;
    for (const GameState* up = parent(); up && active; state = up, up = up->parent())
        active = state->siblingIndex == up->activeChildIndex;
    m_isActive = active;
    m_isActiveAt = s_pathChanges;
    return active;
}

// The same climb over the requested indices instead of the active ones, without caching.
bool GameState::ShouldBeActive() const {
    const GameState* state = this;
    for (const GameState* up = parent(); up; state = up, up = up->parent())
        if (state->siblingIndex != up->desiredChildIndex) return false;
    return true;
}

int GameState::GetIndexOfChild(const GameState* child) const {
    for (int i = 0; i < childCount(); ++i)
        if (child && childStates[static_cast<std::size_t>(i)].Get() == child) return i;
    return -1;
}

GameState* GameState::GetDeepestActiveState() {
    GameState* state = this;
    while (GameState* child = state->GetChild(state->activeChildIndex)) state = child;
    return state;
}

// The active child is asked first, so a menu deeper in the branch wins over this state's own. Of a
// group only the first menu is looked at.
IVurnMenu* GameState::GetDeepestActiveVurnMenu() const {
    if (GameState* child = GetChild(activeChildIndex))
        if (IVurnMenu* menu = child->GetDeepestActiveVurnMenu()) return menu;
    if (IVurnMenuGroup* group = menuGroup())
        for (const auto& menu : group->menus()) return menu.Get();
    return nullptr;
}

// Depth first: a match anywhere below the first child is found before a second child of that name.
GameState* GameState::FindChildStateRecursive(const std::string& stateName) const {
    for (const auto& handle : childStates) {
        GameState* child = handle.Get();
        if (!child) continue;
        if (child->name() == stateName) return child;
        if (GameState* found = child->FindChildStateRecursive(stateName)) return found;
    }
    return nullptr;
}

// Works from the bottom up, so the inner choices are already made when an outer ancestor switches
// branches and runs the entry hooks down the new one.
void GameState::BecomeActive() {
    for (GameState* state = this; GameState* parentOfState = state->parent(); state = parentOfState)
        parentOfState->ChangeDesiredActiveChild(state->siblingIndex);
}

void GameState::BecomeActiveUntilGameState(const GameState* untilState) {
    GameState* parentOfState = parent();
    if (!parentOfState) return;
    parentOfState->ChangeDesiredActiveChild(siblingIndex);
    if (parentOfState != untilState) parentOfState->BecomeActive();
}

void GameState::DebugBecomeActive() {
    RootGameState::debugStateToSetActive = this;
    RootGameState::debugStateToSetActiveFrameDelay = 3;
}

void GameState::ChangeDesiredActiveChild(int childIndex) {
    if (childIndex < 0 || childIndex >= childCount() || childIndex == activeChildIndex) return;
    SetActiveChildIndex(childIndex);
    desiredChildIndex = childIndex;
    // A state that was never entered just stores the choice; the hooks run when it is entered
    // itself.
    if (m_activationCount > 0) CheckIsActiveChangedOnAllChildren();
}

// Brings this state, its menu group and its subtree in line with shouldBeOpen, parent before
// children. To keep repeated calls cheap, it notes which parts had nothing to do, stamped with the
// change counters, and skips them while the counters stand still.
void GameState::UpdateGameState(bool shouldBeOpen, bool closeMenusImmediately) {
    const std::uint64_t changesBefore = s_closedSubtreeChanges;
    const std::uint64_t pathBefore = s_pathChanges;
    // Only a change runs hooks, which may destroy this state.
    if (shouldBeOpen != wasActive) {
        engine::Handle<GameState> self(this);
        CheckIsActiveChanged(shouldBeOpen);
        // An own hook destroyed this state, so no member may be touched any more.
        if (!self) return;
    }
    if (IVurnMenuGroup* group = menuGroup(); group && group->ShouldBeOpen() != shouldBeOpen) {
        if (shouldBeOpen)
            group->OpenMenu(closeMenusImmediately);
        else
            group->CloseMenu(closeMenusImmediately, true);
    }
    // Remembered because hooks further down may select another child; the results are only stored
    // if the index is still the same at the end.
    const int openIndex = activeChildIndex;
    int from = 0;
    bool openChildRests = true;
    // Every other child was found settled and nothing changed since (hooks run
    // above included): only the open one has work.
    if (shouldBeOpen && m_closedChildrenSettledAt == s_closedSubtreeChanges && m_closedChildrenOpenIndex == openIndex) {
        if (GameState* child = GetChild(openIndex)) {
            if (!child->IsRestingWhileOpen()) child->UpdateGameState(true, closeMenusImmediately);
            openChildRests = child->IsRestingWhileOpen();
        }
        // The shortcut holds only if updating the open child changed nothing.
        if (s_closedSubtreeChanges == changesBefore && activeChildIndex == openIndex) {
            if (openChildRests) RestIfNothingToDo(changesBefore, pathBefore);
            return;
        }
        // Its hooks changed something: the children after it are walked as usual.
        from = openIndex + 1;
    }
    // A closed state with a menu group or update work of its own never counts as settled, so it
    // keeps being visited.
    bool settled = !shouldBeOpen && !wasActive && !menuGroup() && !HasUpdateWorkOfItsOwn();
    // A walk that starts further on has not looked at the earlier children and cannot vouch for
    // them.
    bool othersSettled = from == 0;
    // A hook may request another state: read the index afresh for each child.
    for (int i = from; i < childCount(); ++i) {
        GameState* child = GetChild(i);
        if (!child) continue;
        const bool childOpen = shouldBeOpen && i == activeChildIndex;
        // A skipped child already meets the condition, so the three flags rightly stay as they
        // are.
        if (childOpen ? child->IsRestingWhileOpen() : child->IsSettledWhileClosed()) continue;
        child->UpdateGameState(childOpen, closeMenusImmediately);
        settled = settled && child->IsSettledWhileClosed();
        othersSettled = othersSettled && (childOpen || child->IsSettledWhileClosed());
        if (childOpen) openChildRests = child->IsRestingWhileOpen();
    }
    // A hook ran during the walk, so what was seen earlier may be outdated; nothing is stored and
    // the next update walks again. Otherwise, with the counter at 7 throughout, the 7 stored below
    // serves until some change makes it 8.
    if (s_closedSubtreeChanges != changesBefore) return;
    if (settled) m_settledAt = changesBefore;
    if (shouldBeOpen && othersSettled && activeChildIndex == openIndex) {
        m_closedChildrenSettledAt = changesBefore;
        m_closedChildrenOpenIndex = openIndex;
        if (openChildRests) RestIfNothingToDo(changesBefore, pathBefore);
    }
}

void GameState::RestIfNothingToDo(std::uint64_t changesBefore, std::uint64_t pathBefore) {
    // Open, with every closed child settled and the open one resting: without a
    // menu group or work of its own nothing is left until something changes.
    if (menuGroup() || HasUpdateWorkOfItsOwn()) return;
    // Checked again here because path changes alone, such as a destroyed state, do not show in the
    // first counter.
    if (s_closedSubtreeChanges != changesBefore || s_pathChanges != pathBefore) return;
    m_restingAt = changesBefore;
    m_restingPath = pathBefore;
}

void GameState::CheckIsActiveChanged(bool isActive) {
    if (isActive == wasActive) return;
    // Set before the hooks, so a hook that leads back here with the same value does not run them
    // twice.
    wasActive = isActive;
    ++s_closedSubtreeChanges;
    if (isActive) {
        ++m_activationCount;
        // Only a state without an active child reports, so entering a branch announces its deepest
        // state and not each ancestor. Listeners hear of it before the state's own entry hook.
        if (!GetChild(activeChildIndex)) OnAnyStateChanged().Raise(this);
        OnBecameActive();
        OnActiveChanged.Raise(true);
    } else {
        OnBecameInactive();
        OnActiveChanged.Raise(false);
    }
}

void GameState::CheckIsActiveChangedOnAllChildren() {
    // Hooks may destroy this state; the loop tests the handle before each access to the children.
    engine::Handle<GameState> self(this);
    // Own hooks run before those of the children, on leaving as well as on entering. IsActive is
    // asked again for each child below, so a switch made by a hook is taken into account.
    CheckIsActiveChanged(IsActive());
    // The branch being left first: its exit hooks let go of what the entered branch's hooks have just
    // taken over (a replay hands the play its own handle again).
    for (const bool active : {false, true})
        for (int i = 0; self && i < childCount(); ++i)
            if (GameState* child = GetChild(i); child && child->IsActive() == active)
                child->CheckIsActiveChangedOnAllChildren();
}

// Mirrors the transform hierarchy as a tree of states, one per child object, and recurses into
// each.
void GameState::SetupChildren(GameState* currentState, engine::Transform* currentTransform) {
    std::vector<engine::Handle<GameState>> collected;
    // Copied: adding components never reorders children, but keep the walk independent of it.
    const std::vector<engine::Transform*> children = currentTransform->Children();
    for (engine::Transform* childTransform : children) {
        engine::GameObject* object = childTransform->gameObject();
        GameState* state = object->GetComponent<GameState>();
        const GameStates::NamedField* field = GameStates::FindField(object->name());
        // An existing component is kept. Otherwise an object whose name has a still empty field
        // gets that field's type, and whatever is left becomes a plain GameState.
        if (field && !state && !field->get()) state = static_cast<GameState*>(object->AddComponent(field->create()));
        if (!state) state = object->AddComponent<GameState>();
        if (!state) continue;
        if (field) field->set(state);
        state->parentState = currentState;
        // Must equal the position in childStates, because the activity checks compare it with the
        // parent's index. Counting collected entries leaves no gap for objects that were passed
        // over.
        state->siblingIndex = static_cast<int>(collected.size());
        // The new parent link makes activity answers cached so far outdated.
        ++s_pathChanges;
        collected.emplace_back(state);
        SetupChildren(state, childTransform);
    }
    currentState->childStates = std::move(collected);
    // The new children have not been looked at yet, so earlier settled marks must not hold.
    ++s_closedSubtreeChanges;
}

} // namespace vurn
