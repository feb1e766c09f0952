#pragma once
// Selection for controller navigation: the shared rule that a modal message
// keeps the selection to itself, and the walk past inactive selectables.

namespace engine {
class GameObject;
}

namespace vurn {

class IVurnMenu;

class EventSystemHelper {
public:
    // Refused while a modal message shows (unless the dialog asks) and for an
    // object not active in the hierarchy; otherwise the object (or none) is selected.
    static bool SetSelectedSceneObject(engine::GameObject* object, const IVurnMenu* caller);
    // The object when it is none, active, or has no selectable; otherwise its
    // selectable's left neighbour, else its upper one, for at most 10 steps.
    static engine::GameObject* FindNextActive(engine::GameObject* object);
};

} // namespace vurn
