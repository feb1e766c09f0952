#pragma once
// The pop-up shown when the gold does not cover a track's price: it offers
// the shop, or the career to earn gold (a toast while the career is locked).
// And the tint that gives interface graphics the world's fog colour.

#include <vector>

#include "chart/TranslationReference.h"
#include "engine/Object.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "progression/offers/OtherPurchaseItemMenu.h"

namespace engine {
class Button;
class Graphic;
}

namespace vurn {

class CoinsRequiredMenu : public OtherPurchaseItemMenu {
public:
    static constexpr float ToastSeconds = 1.0f;

    engine::Handle<engine::Button> openCareerButton;
    engine::Handle<engine::Button> openShopButton;
    TranslationReference careerLockedTranslation;

    void OpenShopPressed();
    void OpenCareerPressed();

    static void DescribeFields(engine::FieldList<CoinsRequiredMenu>& f);

protected:
    void Awake() override;
};

class ColorGraphicsWithLighting : public engine::MonoBehaviour {
public:
    std::vector<engine::Handle<engine::Graphic>> graphics;

    static void DescribeFields(engine::FieldList<ColorGraphicsWithLighting>& f);

protected:
    // After the frame's updates, so the layer's lighting of this frame is read.
    void LateUpdate() override;
};

namespace detail {
inline const engine::RegisterType<CoinsRequiredMenu, OtherPurchaseItemMenu> coinsRequiredMenuRegistration{
    "vurn::CoinsRequiredMenu"};
inline const engine::RegisterType<ColorGraphicsWithLighting, engine::MonoBehaviour> colorGraphicsWithLightingRegistration{
    "vurn::ColorGraphicsWithLighting"};
} // namespace detail

} // namespace vurn
