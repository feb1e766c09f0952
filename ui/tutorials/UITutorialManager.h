/*
 * Declares a menu component that dims the screen around one control, shows that control's hint
 * text and answers whether a hint has been completed. The inline button handlers and shortcuts all
 * end in ShowTutorialMask or HideTutorialMask, with the hint or the duration already filled in.
 * LateUpdate hands each frame to UpdateHintTransform, while the raycaster asks
 * IsRaycastLocationValid about touches. These calls share the current hint, center and radius kept
 * as members. The tail registers the component under its type name and gives the hint enum its
 * printable names.
 */
#pragma once
// The menu hint overlay: a dimmed screen with a spotlight on one control, its text, and tutorial completion.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/EnumNames.h"
#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/ui/MeshModifiers.h"

namespace engine {
class Camera;
class GameObject;
class Image;
class Material;
class RectTransform;
class Toggle;
class Transform;
class Tweener;
}

namespace vurn {

class TutorialPopupMenu;

// The values are written out one by one, so inserting a hint does not renumber the others. A new
// hint also needs a row in the EnumNames table at the end of this header, or it has no printable
// name.
enum class TutorialHintName : std::int32_t {
    None = 0,
    CareerMode = 1,
    OpenLevelUpMenu = 2,
    Upgrade = 3,
    Shield = 4,
    CareerBlank = 5,
    UpgradeOnCompleteMenu = 6,
    CareerPerformMix = 7,
};

// Placed on the dimming image's object, so the raycaster asks it whether a touch is caught.
class UITutorialManager : public engine::MonoBehaviour, public engine::ICanvasRaycastFilter {
public:
    static constexpr const char* KEY_CAREER_MODE_TUTORIAL = "TutorialData.CareerMode";
    // The text says Levelup where the constant says UPGRADE, so search for the string as well when
    // tracing this value.
    static constexpr const char* KEY_UPGRADE_TUTORIAL = "TutorialData.Levelup";
    static constexpr const char* KEY_SHIELD_TUTORIAL = "TutorialData.Shield";
    static constexpr const char* CenterProperty = "_Center";
    static constexpr const char* RadiusProperty = "_Radius";

    // One hint's mask settings, tied to its hint by hintType. A default-made entry belongs to None
    // and has zero radius, delay and duration.
    struct HintMaskSettings {
        TutorialHintName hintType = TutorialHintName::None;
        float radius = 0.0f;
        float delay = 0.0f;
        float duration = 0.0f;
        engine::Vector2 extraSize;

        static void DescribeFields(engine::FieldList<HintMaskSettings>& f);
    };

    // Handles do not own their object and can come back null, so go through Get and test the
    // result before use.
    engine::Handle<engine::Image> tutorialMask;
    // Owned by this component, unlike the handles around it, and destroyed with it.
    std::unique_ptr<engine::Material> maskMaterial;
    engine::Handle<engine::RectTransform> calculateRectTransform;
    std::vector<engine::Handle<engine::GameObject>> tutorialHintTextList;
    std::vector<HintMaskSettings> hintMaskSettings;
    engine::Handle<TutorialPopupMenu> careerIntroPanel;
    engine::Handle<TutorialPopupMenu> upgradeIntroPanel;

    engine::Handle<engine::Transform> currentHintTransform;
    TutorialHintName currentlyShowingForHint = TutorialHintName::None;
    TutorialHintName currentHintName = TutorialHintName::None;
    float _maskRadius = 0.0f;
    engine::Vector2 currentCenter;
    float currentRadius = 0.0f;
    // Each event is created separately and owned by the map. Look a hint up with find: operator[]
    // on an absent hint would insert a null pointer, which cannot be raised.
    std::map<TutorialHintName, std::unique_ptr<engine::Event<>>> OnTutorialMaskExit;
    bool isReplayStop = false;

    UITutorialManager();
    // Declared here and defined elsewhere because maskMaterial is a unique_ptr to a type that is
    // only forward declared in this header. Deleting it needs the complete type, so defaulting the
    // destructor inline would not compile for includers that lack it.
    ~UITutorialManager() override;

    static UITutorialManager* Instance();

    // The hint's player value, or none (null) for hints without one.
    static std::shared_ptr<class IPlayerValue> GetCompleteTutorialValueForHintType(TutorialHintName hintType);
    static bool IsTutorialCompleted(TutorialHintName hint);
    static void CompleteTutorial(TutorialHintName hint);
    // The distance from p to a box of half size b.
    static float udRoundBox(engine::Vector2 p, engine::Vector2 b);

    void ShowTutorialMask(TutorialHintName hintName);
    void HideTutorialMask(float duration);
    void CheckAnyTutorialsWanted(bool isGameStateChange, bool isLevelCompleteButtonsAppeared);
    bool ShouldShowTutorial(TutorialHintName tutorialHintName, bool isGameStateChange,
                            bool isLevelCompleteButtonsAppeared);
    void ChangeHintText(TutorialHintName hintName);
    void UpdateHintTransform();
    engine::Transform* GetTransformForHintType(TutorialHintName hintType) const;
    engine::Toggle* GetShieldToggle() const;
    // Returns a copy, so editing the result leaves hintMaskSettings as it was; changes go back
    // through SetHintMaskSetting.
    HintMaskSettings GetHintMaskSettings(TutorialHintName hintName) const;
    void SetHintMaskSetting(TutorialHintName hintName, const HintMaskSettings& settings);
    void AddOnMaskExitEvent(TutorialHintName hintName, std::function<void()> action);
    engine::Vector2 GetRectPosition(engine::Vector3 worldPosition) const;

    // Passes the same 0.1 duration as ClosePopupPanel; change both if the two ways of closing are
    // to keep matching.
    void HintButtonPressed() { HideTutorialMask(0.1f); }
    void HintToggleChangled(bool isOn);
    void LetsGoButtonPressed();
    void ClosePopupPanel() { HideTutorialMask(0.1f); }
    void GoToUpgrade();
    void ShowUpgradeTutorialMask() { ShowTutorialMask(TutorialHintName::Upgrade); }
    void ShowPerformMixTutorial() { ShowTutorialMask(TutorialHintName::CareerPerformMix); }

    // The dimming layer catches the touch at this screen point.
    bool IsRaycastLocationValid(engine::Vector2 screenPoint, engine::Camera* eventCamera) override;

    void Awake() override;
    void Start() override;
    void LateUpdate() override { UpdateHintTransform(); }
    void OnDestroy() override;

    static void DescribeFields(engine::FieldList<UITutorialManager>& f);

private:
    void Subscribe();
    void SetMaskRadius(float radius);
    // Radius and fade have separate tweens, so one can be replaced without the other. Ownership is
    // shared: resetting a pointer here destroys the tween only if nobody else holds it.
    std::shared_ptr<engine::Tweener> m_radiusTween;
    std::shared_ptr<engine::Tweener> m_fadeTween;
    // Subscriptions that pile up and live as long as the list does. The button and toggle
    // listeners below are single slots instead, so assigning a new one drops the listener of the
    // previous hint.
    std::vector<engine::EventSubscription> m_subscriptions;
    engine::EventSubscription m_buttonListener;
    engine::EventSubscription m_toggleListener;
};

// An inline variable is one object for the whole program, however many sources include this
// header, so the type registers once, during static initialization.
inline const engine::RegisterType<UITutorialManager, engine::MonoBehaviour> uiTutorialManagerType{
    "vurn::UITutorialManager"};

} // namespace vurn

// The specialization has to be visible before any code uses EnumNames with this enum, which is why
// it sits in the same header as the enum.
template <>
struct engine::EnumNames<vurn::TutorialHintName> {
    static constexpr EnumEntry<vurn::TutorialHintName> table[] = {
        {vurn::TutorialHintName::None, "None"},
        {vurn::TutorialHintName::CareerMode, "CareerMode"},
        {vurn::TutorialHintName::OpenLevelUpMenu, "OpenLevelUpMenu"},
        {vurn::TutorialHintName::Upgrade, "Upgrade"},
        {vurn::TutorialHintName::Shield, "Shield"},
        {vurn::TutorialHintName::CareerBlank, "CareerBlank"},
        {vurn::TutorialHintName::UpgradeOnCompleteMenu, "UpgradeOnCompleteMenu"},
        {vurn::TutorialHintName::CareerPerformMix, "CareerPerformMix"}};
};
