#pragma once
// One item toggle of the item select menu: the items the player owns (a
// player value), or one earned for this play by a rewarded advert; spent when
// the play starts.

#include <cstdint>
#include <string>

#include "engine/EnumNames.h"
#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/ui/EventInterfaces.h"
#include "playerdata/PlayerValues.h"
#include "ui/tutorials/UITutorialManager.h"

namespace engine {
class Image;
class RichTextUI;
class Toggle;
}

namespace vurn {

class PlayState;

enum class ItemSelectorType : std::int32_t { None = 0, Shield = 1 };

class ItemSelector : public engine::MonoBehaviour {
public:
    ItemSelectorType itemType = ItemSelectorType::None;
    // The integer player value counting the items owned.
    std::string playerValueKey;
    TutorialHintName tutorialType = TutorialHintName::None;
    bool alwaysShowOnceTutorialIsComplete = false;
    engine::Handle<engine::Toggle> selectorToggle;
    engine::Handle<engine::RichTextUI> amountText;
    engine::Handle<engine::Image> watchAdIcon;
    engine::Event<ItemSelector*> OnValueChange;
    // An item was earned by an advert for this play.
    bool didWatchAd = false;

    bool AdWatching() const { return m_adWatching; }
    PlayerValuePtr ItemPlayerValue() const;
    // 0 when the value is missing.
    int ItemAmount() const;
    bool IsOn() const;

    // Readies the selector for a play: visible when items are owned (or its
    // hint is done and it should then always show), never on a tutorial checkpoint.
    void OpenMenu(const PlayState* playState);
    // The toggle on after an advert, interactable only with items and no
    // advert watched or under way; then the visual state.
    void Refresh();
    void UpdateVisualState();
    void ToggleChange(bool isOn);
    // A press on the toggle while it cannot take one: no items, so offer the advert.
    void OnTogglePressedWithNoItemAmount();
    void WatchAdAndGetItem();
    void EarnItemByAd();
    void AdWatchEnd() { m_adWatching = false; }
    // Whether the selector grants its item for the play; `itemCountUsed` is
    // the owned items spent (an advert's item costs none).
    bool RequestItemUseAtGameStart(int& itemCountUsed);

    static void DescribeFields(engine::FieldList<ItemSelector>& f);

protected:
    void Awake() override;
    void Update() override { Refresh(); }

private:
    bool m_adWatching = false;
    engine::EventSubscription m_toggleSubscription;
};

// Added to the toggle's object: a press reaches the selector even while the
// toggle does not take it.
class ItemSelectorPressForwarder : public engine::MonoBehaviour, public engine::IPointerClickHandler {
public:
    engine::Handle<ItemSelector> selector;
    void OnPointerClick(engine::PointerEventData&) override;
    static void DescribeFields(engine::FieldList<ItemSelectorPressForwarder>&) {}
};

namespace detail {
inline const engine::RegisterType<ItemSelector, engine::MonoBehaviour> itemSelectorRegistration{"vurn::ItemSelector"};
inline const engine::RegisterType<ItemSelectorPressForwarder, engine::MonoBehaviour> itemSelectorPressRegistration{
    "vurn::ItemSelectorPressForwarder"};
} // namespace detail

} // namespace vurn

template <>
struct engine::EnumNames<vurn::ItemSelectorType> {
    using E = vurn::ItemSelectorType;
    static constexpr engine::EnumEntry<E> table[] = {{E::None, "None"}, {E::Shield, "Shield"}};
};
