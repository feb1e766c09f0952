#pragma once
// What a level takes: the level to reach (with the crystals still missing)
// and, for a locked level with a price, the gold to pay; each condition
// shows a lock or a check and the tour's locked or unlocked colours, kept up
// to date every frame.

#include <vector>

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "progression/LevelUnlockSettings.h"

namespace engine {
class Image;
class RichTextUI;
}

namespace vurn {

class GradientMeshEffect;
class TranslatedRichTextUI;

class LevelUnlockConditionsDisplay final : public engine::MonoBehaviour {
public:
    engine::Handle<engine::GameObject> levelConditionGroup;
    engine::Handle<engine::GameObject> coinConditionGroup;
    engine::Handle<engine::GameObject> levelTextGroup;
    engine::Handle<engine::GameObject> crystalsTextGroup;
    engine::Handle<GradientMeshEffect> levelConditionBacking;
    engine::Handle<GradientMeshEffect> coinConditionBacking;
    engine::Handle<TranslatedRichTextUI> levelUnlockCondition;
    engine::Handle<TranslatedRichTextUI> crystalsRequiredCondition;
    engine::Handle<TranslatedRichTextUI> coinUnlockCondition;
    engine::Handle<engine::Image> levelUnlockStateIcon;
    engine::Handle<engine::Image> coinUnlockStateIcon;
    std::vector<engine::Handle<engine::RichTextUI>> levelTexts;
    std::vector<engine::Handle<engine::RichTextUI>> coinTexts;
    LevelUnlockSettings unlockSetting;

    // Shows this level's conditions from now on.
    void UpdateUnlockSetting(const LevelUnlockSettings& setting);
    bool HasUnlockSetting() const { return m_hasSetting; }

    static void DescribeFields(engine::FieldList<LevelUnlockConditionsDisplay>& f);

protected:
    void Update() override;

private:
    void UpdateLevelCondition(bool locked);
    void UpdateCoinCondition(bool locked);

    bool m_hasSetting = false;
};

namespace detail {
inline const engine::RegisterType<LevelUnlockConditionsDisplay, engine::MonoBehaviour>
    levelUnlockConditionsDisplayType{"vurn::LevelUnlockConditionsDisplay"};
} // namespace detail

} // namespace vurn
