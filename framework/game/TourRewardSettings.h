#pragma once
// The tour build settings' per-reward and mail-reward looks, and the small
// settings records beside them.

#include <cstdint>
#include <string>

#include "engine/content/Fields.h"
#include "engine/math/Color.h"
#include "framework/assets/SceneObjectAssetReference.h"
#include "framework/game/UnlockType.h"

namespace vurn {

// A translation key stored as a translation reference is ({"key": ...}); the
// text layer's reference sits above the framework, so readers make one from it.
struct TranslationKey {
    std::string key;

    static void DescribeFields(engine::FieldList<TranslationKey>& f) { f.Add("key", &TranslationKey::key); }
};

// How one kind of reward looks: its colour, 3D icon, amount format and fixed name.
struct RewardSetting {
    engine::Color iconColor{0.0f, 0.0f, 0.0f, 0.0f};
    SceneObjectAssetReference icon3d;
    TranslationKey itemAmountFormat;
    std::string otherRewardName;

    static void DescribeFields(engine::FieldList<RewardSetting>& f) {
        f.Add("iconColor", &RewardSetting::iconColor);
        f.Add("icon3d", &RewardSetting::icon3d);
        f.Add("itemAmountFormat", &RewardSetting::itemAmountFormat);
        f.Add("otherRewardName", &RewardSetting::otherRewardName);
    }
};

// One setting per unlock kind 1 to 8, in the kinds' order.
struct RewardSettingTypes {
    RewardSetting incHp, incRevialHp, incGoldBonus, getEnergy, getRevialItem, getShieldItem, getGoldItem,
        getCrystalItem;

    // The setting of kinds 1 to 8; null for NEW_TRACK and anything else.
    const RewardSetting* ForType(UnlockType type) const;

    static void DescribeFields(engine::FieldList<RewardSettingTypes>& f) {
        f.Add("incHp", &RewardSettingTypes::incHp);
        f.Add("incRevialHp", &RewardSettingTypes::incRevialHp);
        f.Add("incGoldBonus", &RewardSettingTypes::incGoldBonus);
        f.Add("getEnergy", &RewardSettingTypes::getEnergy);
        f.Add("getRevialItem", &RewardSettingTypes::getRevialItem);
        f.Add("getShieldItem", &RewardSettingTypes::getShieldItem);
        f.Add("getGoldItem", &RewardSettingTypes::getGoldItem);
        f.Add("getCrystalItem", &RewardSettingTypes::getCrystalItem);
    }
};

// The 3D icons of mail rewards.
struct MailRewardIcons {
    SceneObjectAssetReference energy, coin, shield, revival, infinityEnergy, removeAds;

    static void DescribeFields(engine::FieldList<MailRewardIcons>& f) {
        f.Add("energy", &MailRewardIcons::energy);
        f.Add("coin", &MailRewardIcons::coin);
        f.Add("shield", &MailRewardIcons::shield);
        f.Add("revival", &MailRewardIcons::revival);
        f.Add("infinityEnergy", &MailRewardIcons::infinityEnergy);
        f.Add("removeAds", &MailRewardIcons::removeAds);
    }
};

// A haptic effect kind per gameplay event; kept for the content, read by nothing.
struct HapticsSetting {
    std::int32_t note = 0, hold = 0, spin = 0, scratch = 0, miss = 0, checkpoint = 0, failed = 0;

    static void DescribeFields(engine::FieldList<HapticsSetting>& f) {
        f.Add("note", &HapticsSetting::note);
        f.Add("hold", &HapticsSetting::hold);
        f.Add("spin", &HapticsSetting::spin);
        f.Add("scratch", &HapticsSetting::scratch);
        f.Add("miss", &HapticsSetting::miss);
        f.Add("checkpoint", &HapticsSetting::checkpoint);
        f.Add("failed", &HapticsSetting::failed);
    }
};

// Marks int fields that hold track indices, for the inspector; nothing at run time.
struct TrackIndexAttribute {};

} // namespace vurn
