#pragma once
// The older level-up banner: once told a level-up occurred it plays
// "LevelUpIn", then "LevelUpOut", then closes, while the shown level has
// caught up with the level. Nothing in the game tells it yet.

#include <cstdint>

#include "engine/EnumNames.h"
#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {
class Animation;
class RichTextUI;
}

namespace vurn {

class LevelUpDialog final : public engine::MonoBehaviour {
public:
    enum class State : std::int32_t { None = 0, AnimatingIn = 1, In = 2, AnimatingOut = 3 };

    engine::Handle<engine::GameObject> containerObject;
    engine::Handle<engine::Animation> animation;
    engine::Handle<engine::RichTextUI> title;
    State state = State::None;
    bool performLevelUp = false;

    // The dialog of the scene, from its first frame; null before and once it is gone.
    static LevelUpDialog* Instance();

    void LevelUpOccured();
    bool IsBusy() const { return state != State::None || performLevelUp; }
    void OpenLevelUpUnlockMenu() {}

    static void DescribeFields(engine::FieldList<LevelUpDialog>& f);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool AnimationStopped() const;
};

namespace detail {
inline const engine::RegisterType<LevelUpDialog, engine::MonoBehaviour> levelUpDialogType{"vurn::LevelUpDialog"};
} // namespace detail

} // namespace vurn

template <>
struct engine::EnumNames<vurn::LevelUpDialog::State> {
    using S = vurn::LevelUpDialog::State;
    static constexpr EnumEntry<S> table[] = {
        {S::None, "None"}, {S::AnimatingIn, "AnimatingIn"}, {S::In, "In"}, {S::AnimatingOut, "AnimatingOut"}};
};
