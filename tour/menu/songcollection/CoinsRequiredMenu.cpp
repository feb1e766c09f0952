// CoinsRequiredMenu and ColorGraphicsWithLighting.
#include "tour/menu/songcollection/CoinsRequiredMenu.h"

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "framework/states/GameState.h"
#include "framework/states/GameStates.h"
#include "progression/TourData.h"
#include "ui/messages/ToastMessageManager.h"
#include "world/background/BackgroundActiveLayer.h"
#include "world/lighting/BackgroundLayerLighting.h"

namespace vurn {

// Leads a player short of gold to the shop or the career, and tints interface graphics with the
// world's fog colour. Awake ties both buttons to handlers that activate a game state and then
// close the menu. The tint is independent of the menu and is applied again on each LateUpdate.
void CoinsRequiredMenu::DescribeFields(engine::FieldList<CoinsRequiredMenu>& f) {
    f.Base<OtherPurchaseItemMenu>();
    f.Add("openCareerButton", &CoinsRequiredMenu::openCareerButton);
    f.Add("openShopButton", &CoinsRequiredMenu::openShopButton);
    f.Add("careerLockedTranslation", &CoinsRequiredMenu::careerLockedTranslation);
}

void CoinsRequiredMenu::Awake() {
    // Captured in place of this, so a press after the menu is destroyed is ignored.
    const engine::Handle<CoinsRequiredMenu> self(this);
    if (engine::Button* career = openCareerButton.Get())
        (void)career->onClick.Subscribe([self] {
            if (CoinsRequiredMenu* menu = self.Get()) menu->OpenCareerPressed();
        });
    if (engine::Button* shop = openShopButton.Get())
        (void)shop->onClick.Subscribe([self] {
            if (CoinsRequiredMenu* menu = self.Get()) menu->OpenShopPressed();
        });
}

void CoinsRequiredMenu::OpenShopPressed() {
    // The menu closes even when the shop state is not available.
    if (GameState* shop = GameStates::TourShop.Get()) shop->BecomeActive();
    CloseMenu();
}

void CoinsRequiredMenu::OpenCareerPressed() {
    TourData* tour = TourData::Instance;
    // Missing tour data is treated as a locked career. In that case the toast is shown and the
    // menu stays open, so the shop can still be chosen.
    if (tour && tour->IsCareerUnlocked()) {
        if (GameState* career = GameStates::TourCareer.Get()) career->BecomeActive();
        CloseMenu();
        return;
    }
    ToastMessageManager::ShowToast(careerLockedTranslation.Translation(), ToastSeconds);
}

void ColorGraphicsWithLighting::DescribeFields(engine::FieldList<ColorGraphicsWithLighting>& f) {
    f.Add("graphics", &ColorGraphicsWithLighting::graphics);
}

void ColorGraphicsWithLighting::LateUpdate() {
    const BackgroundActiveLayer* layer = BackgroundActiveLayer::MainActive();
    const BackgroundLayerLighting* lighting = layer ? BackgroundLayerLighting::Of(*layer) : nullptr;
    // Without an active layer or its lighting the graphics keep the colour they were last given.
    if (!lighting) return;
    const engine::Color fog = lighting->currentLightingSettings.fogColor;
    for (const engine::Handle<engine::Graphic>& graphic : graphics)
        if (engine::Graphic* g = graphic.Get()) g->SetColor(fog);
}

} // namespace vurn
