// EventSystemHelper: the selection rule and the walk to an active neighbour.
#include "text/widgets/EventSystemHelper.h"

#include "engine/ProcessInstance.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Selectable.h"
#include "ui/menus/MenuTextSeams.h"

namespace vurn {

// Passes selection requests on to the menu services, and finds an object to select by following
// neighbour links away from inactive ones.
bool EventSystemHelper::SetSelectedSceneObject(engine::GameObject* object, const IVurnMenu* caller) {
    return engine::ProcessInstance<IMenuTextServices>::GetOrBase().SetSelectedSceneObject(object, caller);
}

engine::GameObject* EventSystemHelper::FindNextActive(engine::GameObject* object) {
    for (int step = 0; step < 10; ++step) {
        if (!object || object->activeInHierarchy()) return object;
        engine::Selectable* selectable = object->GetComponentInChildren<engine::Selectable>(true);
        if (!selectable) return object;
        const engine::Navigation& navigation = selectable->navigation();
        engine::Selectable* next = navigation.selectOnLeft.Get();
        // The upper neighbour replaces a left one that is missing or switched off itself. Without
        // an upper one, an inactive left neighbour is kept and walked on from.
        if ((!next || !next->gameObject()->activeSelf()) && navigation.selectOnUp) next = navigation.selectOnUp.Get();
        object = next ? next->gameObject() : nullptr;
    }
    // The step limit ends loops of inactive neighbours; the object reached may still be inactive.
    return object;
}

} // namespace vurn
