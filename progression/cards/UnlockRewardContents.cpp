// UnlockRewardContents: the reward cards of one level.
#include "progression/cards/UnlockRewardContents.h"

#include <string>

#include "engine/Log.h"
#include "engine/content/JsonTraits.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/game/SoundEffectAssets.h"
#include "progression/LevelUpUnlockManager.h"
#include "progression/cards/UnlockItemObject.h"

namespace vurn {

void UnlockRewardContents::Awake() {
    levelUpUnlockManager = LevelUpUnlockManager::Instance;
    // The first rect transform of its hierarchy: its own when it has one.
    auto* own = dynamic_cast<engine::RectTransform*>(transform());
    contentRectTransform = own ? own : gameObject()->GetComponentInChildren<engine::RectTransform>(true);
    contentCanvasGroup = gameObject()->GetComponent<engine::CanvasGroup>();
}

void UnlockRewardContents::Start() {
    for (int i = 0; i < unlockItemStartNum; ++i)
        if (UnlockItemObject* item = CreateItem()) item->gameObject()->SetActive(false);
}

void UnlockRewardContents::OnDisable() {
    currentLevel = -1;
    // A fade cut short would leave the list faded and blocked.
    if (engine::CanvasGroup* group = contentCanvasGroup.Get()) {
        engine::Tween::Kill(group);
        group->SetAlpha(1.0f);
        group->SetInteractable(true);
    }
    tweening = false;
    if (engine::RectTransform* content = contentRectTransform.Get())
        for (int i = 0; i < content->childCount(); ++i) content->GetChild(i)->gameObject()->SetActive(false);
}

UnlockItemObject* UnlockRewardContents::CreateItem() {
    UnlockItemObject* original = unlockItemUITemplate.Get();
    engine::RectTransform* content = contentRectTransform.Get();
    if (!original || !content) return nullptr;
    UnlockItemObject* item = engine::Instantiate(original, content);
    if (item) UnlockItemObjectList.emplace_back(item);
    return item;
}

void UnlockRewardContents::SetLevel(int level) { LoadLevel(level, level, level); }

void UnlockRewardContents::LoadUnlockItemInformations(int level, int startLevel, int endLevel) {
    if (level == currentLevel || tweening) return;
    engine::CanvasGroup* group = contentCanvasGroup.Get();
    if (!group) {
        LoadLevel(level, startLevel, endLevel);
        return;
    }
    engine::Tween::Kill(group);
    group->SetInteractable(false);
    tweening = true;
    const engine::Handle<UnlockRewardContents> self(this);
    engine::Tween::DOFade(*group, 0.0f, fadeDuration)
        ->SetUpdate(true)
        .OnComplete([self, level, startLevel, endLevel] {
            UnlockRewardContents* list = self.Get();
            engine::CanvasGroup* faded = list ? list->contentCanvasGroup.Get() : nullptr;
            if (!faded) return;
            list->LoadLevel(level, startLevel, endLevel);
            engine::Tween::DOFade(*faded, 1.0f, list->fadeDuration)->SetUpdate(true).OnComplete([self] {
                UnlockRewardContents* shown = self.Get();
                if (!shown) return;
                shown->tweening = false;
                if (engine::CanvasGroup* back = shown->contentCanvasGroup.Get()) back->SetInteractable(true);
            });
        });
}

void UnlockRewardContents::PlayCanvasGroupFadeAnimation(engine::CanvasGroup* group, float duration, float delay) {
    if (!group) return;
    group->SetAlpha(0.0f);
    engine::Tween::DOFade(*group, 1.0f, duration)->SetDelay(delay).SetUpdate(true);
}

void UnlockRewardContents::LoadLevel(int level, int startLevel, int endLevel) {
    if (level == currentLevel) return;
    const bool inside = startLevel <= level && level <= endLevel;
    if (!inside)
        if (const SoundEffectAssets* sounds = SoundEffectAssets::Instance()) sounds->levelRewardChangeSound.Play();
    currentLevel = level;
    isPerformingLevelUp = false;
    if (!levelUpUnlockManager) levelUpUnlockManager = LevelUpUnlockManager::Instance;
    if (!levelUpUnlockManager || !levelUpUnlockManager->IsValidLevelNumber(level)) {
        engine::Log::Error("Level rewards: level " + std::to_string(level) + " is not in the level table (" +
                           std::to_string(levelUpUnlockManager ? levelUpUnlockManager->GetFinalLevel() : 0) +
                           " levels); no reward is shown");
        currentSettings = LevelUnlockSettings{};
        HideItemsFrom(0);
        return;
    }
    currentSettings = levelUpUnlockManager->GetUnlockSettingsByLevel(level);
    const std::vector<UnlockSetting>& settings = currentSettings.settings;
    for (std::size_t i = 0; i < settings.size(); ++i) {
        if (i < UnlockItemObjectList.size() && UnlockItemObjectList[i]) {
            UnlockItemObject* item = UnlockItemObjectList[i].Get();
            item->LoadSetting(level, settings[i], static_cast<int>(i), 0.0f);
            if (inside) PlayCanvasGroupFadeAnimation(item->canvasGroup.Get(), 0.5f, 0.0f);
        } else if (UnlockItemObject* item = CreateItem()) {
            item->LoadSetting(level, settings[i], static_cast<int>(i), 0.0f);
        }
    }
    HideItemsFrom(settings.size());
}

void UnlockRewardContents::HideItemsFrom(std::size_t count) {
    for (std::size_t i = UnlockItemObjectList.size(); i > count; --i) {
        UnlockItemObject* item = UnlockItemObjectList[i - 1].Get();
        if (!item) continue;
        item->gameObject()->SetActive(false);
        item->transform()->SetAsLastSibling();
    }
}

void UnlockRewardContents::DescribeFields(engine::FieldList<UnlockRewardContents>& f) {
    f.Add("unlockItemUITemplate", &UnlockRewardContents::unlockItemUITemplate);
    f.Add("contentRectTransform", &UnlockRewardContents::contentRectTransform);
    f.Add("unlockItemStartNum", &UnlockRewardContents::unlockItemStartNum);
    f.Add("contentCanvasGroup", &UnlockRewardContents::contentCanvasGroup);
    f.Add("fadeDuration", &UnlockRewardContents::fadeDuration);
    f.Add("unlockTitleAppareTime", &UnlockRewardContents::unlockTitleAppareTime);
}

} // namespace vurn
