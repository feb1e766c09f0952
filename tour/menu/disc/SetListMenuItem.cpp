// SetListMenuItem: which objects of a set-list view show for its play state.
#include "tour/menu/disc/SetListMenuItem.h"

#include <algorithm>

#include "engine/content/JsonTraits.h"
#include "engine/scene/GameObject.h"

namespace vurn {

// Decides which scene objects a set list's play state shows. Apply asks ShowsFor about each list
// twice, first hiding the objects of lists that do not match and then showing those of lists that
// do.
bool SetListMenuItem::SceneObjectsWithState::ShowsFor(SetListPlayState state) const {
    // The bound itself does not match: with Unlocked (1) as the bound, HasMixed (2) shows but
    // Unlocked needs an entry in withStates. The default bound, End, lets no named state through.
    if (static_cast<std::int32_t>(state) > static_cast<std::int32_t>(anythingGreaterThan)) return true;
    return std::find(withStates.begin(), withStates.end(), state) != withStates.end();
}

void SetListMenuItem::SceneObjectsWithState::Apply(const std::vector<SceneObjectsWithState>& lists,
                                                   SetListPlayState state) {
    // Hidden first, then shown, so showing wins.
    for (bool show : {false, true})
        for (const SceneObjectsWithState& list : lists) {
            if (list.ShowsFor(state) != show) continue;
            for (const auto& object : list.sceneObjects)
                if (engine::GameObject* o = object.Get(); o && o->activeSelf() != show) o->SetActive(show);
        }
}

void SetListMenuItem::SceneObjectsWithState::DescribeFields(engine::FieldList<SceneObjectsWithState>& f) {
    f.Add("anythingGreaterThan", &SceneObjectsWithState::anythingGreaterThan);
    f.Add("withStates", &SceneObjectsWithState::withStates);
    f.Add("sceneObjects", &SceneObjectsWithState::sceneObjects);
}

} // namespace vurn
