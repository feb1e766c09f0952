#pragma once
// The reward cards of one level: a card per grant of the level table, made
// from a template on demand and reused across levels; the cards a level does
// not need are hidden and moved to the end. Changing level behind a fade of
// the whole list blocks its input while the fade runs.

#include <vector>

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "progression/LevelUnlockSettings.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}

namespace vurn {

class LevelUpUnlockManager;
class UnlockItemObject;

class UnlockRewardContents final : public engine::MonoBehaviour {
public:
    engine::Handle<UnlockItemObject> unlockItemUITemplate;
    engine::Handle<engine::RectTransform> contentRectTransform;
    int unlockItemStartNum = 3;
    int currentLevel = -1;
    LevelUpUnlockManager* levelUpUnlockManager = nullptr;
    std::vector<engine::Handle<UnlockItemObject>> UnlockItemObjectList;
    engine::Handle<engine::CanvasGroup> contentCanvasGroup;
    float fadeDuration = 0.08f;
    float unlockTitleAppareTime = 0.0f;
    LevelUnlockSettings currentSettings;
    bool tweening = false;
    bool isPerformingLevelUp = false;

    // Shows the level's grants at once.
    void SetLevel(int level);
    // The same behind a fade out and in of the whole list; ignored for the
    // shown level and while a fade runs. A level outside start..end plays
    // the level-reward change sound.
    void LoadUnlockItemInformations(int level, int startLevel, int endLevel);
    // Alpha 0, then 1 over `duration` after `delay`, on unscaled time.
    static void PlayCanvasGroupFadeAnimation(engine::CanvasGroup* group, float duration, float delay);

    static void DescribeFields(engine::FieldList<UnlockRewardContents>& f);

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    void LoadLevel(int level, int startLevel, int endLevel);
    UnlockItemObject* CreateItem();
    void HideItemsFrom(std::size_t count);
};

namespace detail {
inline const engine::RegisterType<UnlockRewardContents, engine::MonoBehaviour> unlockRewardContentsType{
    "vurn::UnlockRewardContents"};
} // namespace detail

} // namespace vurn
