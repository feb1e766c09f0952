#pragma once
// The career disc's view of one set list. Here: its animator states, the play
// state of its set list and the rule by which its objects show for a state;
// the view itself comes with the career menu.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/EnumNames.h"
#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "tour/menu/SelectableMenuItem.h"

namespace engine {
class GameObject;
}

namespace vurn {

class SetListMenuItem : public SelectableMenuItem {
public:
    struct AnimationHashes {
        static constexpr std::string_view AnimateIn = "AnimateIn";
        static constexpr std::string_view Idle = "Idle";
        static constexpr std::string_view Out = "Out";
        static constexpr std::string_view DoMix = "DoMix";
        static constexpr std::string_view DoUnlock = "DoUnlock";
    };

    enum class SetListPlayState : std::int32_t { Locked = 0, Unlocked = 1, HasMixed = 2, End = 65536 };

    // Objects shown while the set list's state is above a bound or one of some states.
    struct SceneObjectsWithState {
        SetListPlayState anythingGreaterThan = SetListPlayState::End;
        std::vector<SetListPlayState> withStates;
        std::vector<engine::Handle<engine::GameObject>> sceneObjects;

        bool ShowsFor(SetListPlayState state) const;
        // Every object of every list is shown or hidden for the state; an
        // object that one list shows stays shown though another hides it.
        static void Apply(const std::vector<SceneObjectsWithState>& lists, SetListPlayState state);

        static void DescribeFields(engine::FieldList<SceneObjectsWithState>& f);
    };
};

} // namespace vurn

template <>
struct engine::EnumNames<vurn::SetListMenuItem::SetListPlayState> {
    using E = vurn::SetListMenuItem::SetListPlayState;
    static constexpr EnumEntry<E> table[] = {
        {E::Locked, "Locked"}, {E::Unlocked, "Unlocked"}, {E::HasMixed, "HasMixed"}, {E::End, "End"}};
};
