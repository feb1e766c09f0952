/*
 * Declares the progression library's types by name, so headers can hold pointers and references to
 * them without including the full definitions. Names are grouped under the header that defines
 * them, and a renamed or moved type must be changed here too. The one enum fixes its underlying
 * type, which makes it usable by value, and its definition must repeat the same type.
 */
#pragma once
// Forward declarations of the progression library.

#include <cstdint>

namespace vurn {

// progression/LevelUnlockSettings.h
struct UnlockSetting;
// Incomplete until its header is included: code that copies it, reads a member or takes its size
// needs the full definition.
struct LevelUnlockSettings;
struct UnlockTypeUtils;

// progression/LevelUpUnlockManager.h
class LevelUpUnlockManager;

// progression/TourData.h
class TourData;

// progression/QelmoGMVurn.h
class IQelmoGMVurn;

// progression/cards/
class IUnlockCardMenus;
class ItemUnlockedDialog;
struct ItemUnlockedInfo;
class LevelRewardHeader;
class LevelUnlockConditionsDisplay;
class LevelUpDialog;
class UnlockItemObject;
class UnlockItemUI_Static;
class UnlockRewardContents;
struct UpgradeItemValues;

// progression/offers/
class ExtraRewardMenu;
class OtherPurchaseItemMenu;
class OtherPurchaseItemMenu_TempHP;
class OtherPurchaseItemMenuManager;
struct ShopGoodsConfig;

// progression/career/OptionPicker.h
template <class T>
class IOptionMatches;
// A default for T may appear in only one declaration, so one added here must not be repeated at
// the definition.
template <class T>
class OptionPicker;

// progression/career/SetList.h
enum class SetListRequirementType : std::int32_t;
class SetListRequirement;
class SetListPlayerValues;
class SetList;
struct SetListHelper;
struct CareerSetLists;

// progression/game/DoraRevi.h
class DoraRevi;
class ILevelUpOverlay;

// progression/game/PreviewTrack.h
class PreviewTrack;

// progression/rewards/RewardsManager.h
struct Reward;
class RewardsManager;

// progression/settings/BuildSettingsTourExtension.h
struct BuildSettingsTourExtension;


// progression/settings/TourSettings.h
class TourSettings;

// progression/setup/TourPlaySetupRules.h
class TourPlaySetupRules;

// progression/topbar/ItemAmountDisplay.h
class ItemAmountDisplay;

// progression/topbar/ItemAmountDisplayManager.h
class ItemAmountDisplayManager;
class RewardItemSource;
class ItemAmountDisplayManagerExtensions;

// progression/topbar/RewardItemBlocker.h
class RewardItemBlocker;

// progression/topbar/OptionsPopupMenu.h
class OptionsPopupMenu;

// progression/topbar/PlayerLevelBar.h
class PlayerLevelBar;
class RewardFlyAnimationIcon;

// progression/topbar/PlayerLevelBarServices.h
class IPlayerLevelBarServices;

// progression/topbar/TopBarServices.h
class TopBarServices;

// progression/ProgressionServices.h
class ProgressionServices;

} // namespace vurn
