#pragma once
// The continue menu of a failed play: a revival by advert or by a revival
// item, offered for a few seconds; when the countdown runs out the revival is
// declined.

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "framework/states/MenuSeams.h"
#include "ui/menus/TourWorldSpaceMenu.h"

namespace engine {
class Button;
class CanvasGroup;
class Image;
class RichTextUI;
}

namespace vurn {

class ContinueMenuInfo : public TourWorldSpaceMenu, public IContinueMenu {
public:
    engine::Handle<engine::RichTextUI> trackDifficulty;
    engine::Handle<engine::RichTextUI> trackProcess;
    engine::Handle<engine::RichTextUI> countDownText;
    engine::Handle<engine::Image> countDownImage;
    engine::Handle<engine::Button> continueByAdButton;
    engine::Handle<engine::Button> continueFree;
    engine::Handle<engine::Button> continueByItemButton;
    engine::Handle<engine::CanvasGroup> canvasGroup;
    float countDownTime = 5.5f;
    float _countTimer = 0.0f;
    bool _isCounting = false;
    bool hidden = true;

    float MenuOutValue() const override { return -1.0f; }
    void OpenMenu(bool immediate) override;
    void CloseMenu(bool immediate) override;
    void UpdateMenu(float amount);

    void ContinueByAdButtonPress();
    void ContinueByHeartButtonPress();
    void ContinueByFreeButtonPress();
    void Refuse();

    // The continue menu in the scene: the registered one, else one made from its resource (its group
    // binds it to the continue state); null when none can be made.
    static ContinueMenuInfo* PlaceContinueMenu();

    static void DescribeFields(engine::FieldList<ContinueMenuInfo>& f);

protected:
    void OnEnable() override;
    void Update() override;

private:
    void ContinueByAd();
    // Bound on the first enable, once the template's fields are in place.
    void BindButtons();
    bool m_bound = false;
    // The shown number; -1 before the first.
    int m_shownCount = -1;
};

namespace detail {
inline const engine::RegisterType<ContinueMenuInfo, TourWorldSpaceMenu> continueMenuInfoRegistration{
    "vurn::ContinueMenuInfo"};
} // namespace detail

} // namespace vurn
