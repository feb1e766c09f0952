// LevelUnlockConditionsDisplay: the level and gold conditions of a level.
#include "progression/cards/LevelUnlockConditionsDisplay.h"

#include <cstdio>

#include "core/scene/SceneObjectUtils.h"
#include "engine/content/JsonTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextUI.h"
#include "framework/game/BuildSettingsSystem.h"
#include "playerdata/PlayerValueHelper.h"
#include "progression/LevelUpUnlockManager.h"
#include "progression/TourData.h"
#include "render/colors/BuildSettingsTourRendering.h"
#include "render/gradients/GradientMeshEffect.h"
#include "text/components/TranslatedRichTextUI.h"

namespace vurn {

namespace {

// Keeps a level's two unlock conditions, level and gold, in step with the tour's stored values.
// UpdateUnlockSetting stores the level's setting and writes the level number once, and from then
// on Update works out the level lock and hands it to both condition methods. Those share
// ConditionTourValue for reading the tour and ShowConditionState for colours and icons. A missing
// tour store reads as 0, so with no store a level of 1 or more shows as locked.
int ConditionTourValue(const PlayerValuePtr TourData::*value) {
    TourData* store = TourData::Instance;
    return store ? PlayerValueHelper::GetValue((store->*value).get(), 0) : 0;
}

// Texts are coloured before the icon is checked, so a condition without an icon still gets its
// text colours. Without the tour settings nothing is touched and the last look stays.
void ShowConditionState(engine::Image* icon, const std::vector<engine::Handle<engine::RichTextUI>>& texts,
                        bool locked, const engine::Color& lockedColor, const engine::Color& unlockedColor) {
    const BuildSettingsTour* settings = BuildSettingsTour::Instance();
    if (!settings) return;
    const engine::Color& color = locked ? lockedColor : unlockedColor;
    for (const auto& text : texts)
        if (engine::RichTextUI* shown = text.Get()) shown->SetColor(color);
    if (!icon) return;
    icon->SetSprite(locked ? settings->lockIcon.Get() : settings->checkIcon.Get());
    icon->SetColor(color);
}

} // namespace

// The number is written here alone, because it changes only with the setting; the lock state, the
// crystals and the cost are refreshed by Update.
void LevelUnlockConditionsDisplay::UpdateUnlockSetting(const LevelUnlockSettings& setting) {
    unlockSetting = setting;
    m_hasSetting = true;
    if (TranslatedRichTextUI* condition = levelUnlockCondition.Get()) {
        char twoDigits[16];
        // Pads to at least two digits: 7 gives "07", 12 stays "12" and 123 stays "123". Sixteen
        // chars hold the longest 32-bit int with its sign and terminator.
        std::snprintf(twoDigits, sizeof twoDigits, "%02d", setting.level);
        condition->stringParam1 = twoDigits;
        condition->intParam1 = setting.level;
    }
}

// Does nothing until a setting arrives, since the default unlockSetting describes no chosen level.
// Reaching the level exactly unlocks it: with level 5 required, 4 is locked and 5 is not.
void LevelUnlockConditionsDisplay::Update() {
    if (!m_hasSetting) return;
    const bool locked = ConditionTourValue(&TourData::Level) < unlockSetting.level;
    UpdateLevelCondition(locked);
    UpdateCoinCondition(locked);
}

void LevelUnlockConditionsDisplay::UpdateLevelCondition(bool locked) {
    const BuildSettingsTour* settings = BuildSettingsTour::Instance();
    if (settings)
        ShowConditionState(levelUnlockStateIcon.Get(), levelTexts, locked, settings->unlockLevelConditionColorLocked,
                           settings->unlockLevelConditionColorUnlocked);
    if (GradientMeshEffect* backing = levelConditionBacking.Get(); backing && settings)
        backing->ApplyColors(BuildSettingsTourRendering::Gradient(locked ? settings->unlockLevelLockedGradientColor
                                                                         : settings->unlockLevelUnlockedGradientColor));
    // The crystals still missing are the table's total for the level less what the tour holds: 500
    // needed and 320 held gives 180. Without the table the total counts as 0.
    if (TranslatedRichTextUI* crystals = crystalsRequiredCondition.Get()) {
        const LevelUpUnlockManager* table = LevelUpUnlockManager::Instance;
        const int needed = table ? table->GetTotalCrystalsNeededByLevel(unlockSetting.level) : 0;
        crystals->intParam1 = needed - ConditionTourValue(&TourData::Crystal);
    }
    // The level text is the form on show and the crystal text stays hidden, though its number is
    // still kept current above.
    SceneObjectUtils::SetActiveIfNeeded(levelTextGroup, true);
    SceneObjectUtils::SetActiveIfNeeded(crystalsTextGroup, false);
}

void LevelUnlockConditionsDisplay::UpdateCoinCondition(bool locked) {
    const int cost = unlockSetting.PurchaseCost();
    // Gold is offered only as a way round a level not yet reached. At level 3, a level 5 priced at
    // 200 shows this group; at level 5, or with a price of 0, it is hidden.
    SceneObjectUtils::SetActiveIfNeeded(coinConditionGroup, locked && cost > 0);
    if (TranslatedRichTextUI* coins = coinUnlockCondition.Get()) coins->intParam1 = cost;
    // This lock is about gold alone and is separate from the level lock passed in: with a cost of
    // 200, 150 gold shows the lock and 200 shows the check.
    const bool coinLocked = ConditionTourValue(&TourData::Gold) < cost;
    const BuildSettingsTour* settings = BuildSettingsTour::Instance();
    if (settings)
        ShowConditionState(coinUnlockStateIcon.Get(), coinTexts, coinLocked,
                           settings->unlockWithCoinConditionColorLocked, settings->unlockWithCoinConditionColorUnlocked);
    if (GradientMeshEffect* backing = coinConditionBacking.Get(); backing && settings)
        backing->ApplyColors(BuildSettingsTourRendering::Gradient(coinLocked ? settings->unlockCoinLockedGradientColor
                                                                             : settings->unlockCoinUnlockedGradientColor));
}

// Only the handles to scene parts are listed. The setting and its flag are left out, so they have
// to come from UpdateUnlockSetting at run time.
void LevelUnlockConditionsDisplay::DescribeFields(engine::FieldList<LevelUnlockConditionsDisplay>& f) {
    f.Add("levelConditionGroup", &LevelUnlockConditionsDisplay::levelConditionGroup);
    f.Add("coinConditionGroup", &LevelUnlockConditionsDisplay::coinConditionGroup);
    f.Add("levelTextGroup", &LevelUnlockConditionsDisplay::levelTextGroup);
    f.Add("crystalsTextGroup", &LevelUnlockConditionsDisplay::crystalsTextGroup);
    f.Add("levelConditionBacking", &LevelUnlockConditionsDisplay::levelConditionBacking);
    f.Add("coinConditionBacking", &LevelUnlockConditionsDisplay::coinConditionBacking);
    f.Add("levelUnlockCondition", &LevelUnlockConditionsDisplay::levelUnlockCondition);
    f.Add("crystalsRequiredCondition", &LevelUnlockConditionsDisplay::crystalsRequiredCondition);
    f.Add("coinUnlockCondition", &LevelUnlockConditionsDisplay::coinUnlockCondition);
    f.Add("levelUnlockStateIcon", &LevelUnlockConditionsDisplay::levelUnlockStateIcon);
    f.Add("coinUnlockStateIcon", &LevelUnlockConditionsDisplay::coinUnlockStateIcon);
    f.Add("levelTexts", &LevelUnlockConditionsDisplay::levelTexts);
    f.Add("coinTexts", &LevelUnlockConditionsDisplay::coinTexts);
}

} // namespace vurn
