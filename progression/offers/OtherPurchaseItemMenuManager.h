#pragma once
// The offer pop-ups of the tour scene: registers and hides them on its first
// frame, keeps whether the player turned the temporary extra-health offer
// down, and opens the extra-energy offer when a play finds no battery.

#include <vector>

#include "core/singletons/SingletonScript.h"
#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"

namespace vurn {

class ExtraRewardMenu;
class OtherPurchaseItemMenu;

class OtherPurchaseItemMenuManager final : public SingletonScript<OtherPurchaseItemMenuManager> {
public:
    static constexpr int kTempMaxHpInterval = 2;
    static constexpr int kTempMaxHpIgnoredInterval = 4;
    static constexpr float kTempMaxHpMenuDelay = 0.8f;

    engine::Handle<OtherPurchaseItemMenu> tempMaxHpMenu;
    engine::Handle<OtherPurchaseItemMenu> energy5;
    engine::Handle<ExtraRewardMenu> extraRewardMenu;
    engine::Handle<OtherPurchaseItemMenu> coinsRequiredMenu;
    std::vector<engine::Handle<engine::GameObject>> menuSceneObjects;
    // For this run only: the player closed the temporary extra-health offer without taking it.
    bool TempMaxHpIgnored = false;

    // The manager of the tour scene, without making one.
    static OtherPurchaseItemMenuManager* Existing();

    // Starts of the same song between two temporary extra-health offers.
    int TempMaxHpMenuDisplayInterval() const { return TempMaxHpIgnored ? kTempMaxHpIgnoredInterval : kTempMaxHpInterval; }
    // Opens the extra-energy offer when the batteries do not suffice; true when it did.
    bool TryToDisplayExtraEnergyMenu();
    bool AnyMenusOpen() const;
    void ShowTempMaxHpMenu(float delay);
    // The coins-required pop-up of the live manager, when there are both (no manager is made for it).
    static void ShowCoinsRequiredMenu();

    static void DescribeFields(engine::FieldList<OtherPurchaseItemMenuManager>& f);

protected:
    void Start() override;

private:
    // The first-frame set-up, also run by a call that comes before that frame.
    void RegisterMenus();

    bool _registered = false;
};

inline const engine::RegisterType<OtherPurchaseItemMenuManager, engine::MonoBehaviour> otherPurchaseItemMenuManagerType{
    "vurn::OtherPurchaseItemMenuManager"};

} // namespace vurn
