#pragma once
// A small offer pop-up over the tour screens: title, message, confirm and
// close buttons, scaling in and out on unscaled time. The offers manager owns
// the pop-ups of the tour scene.

#include <vector>

#include "chart/TranslationReference.h"
#include "core/singletons/SingletonScript.h"
#include "engine/Object.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/math/Vector3.h"

namespace engine {
class Button;
class GameObject;
class RichTextUI;
class Transform;
}

namespace vurn {

class OtherPurchaseItemMenu : public engine::MonoBehaviour {
public:
    static constexpr float AnimationSeconds = 0.3f;

    engine::Handle<engine::Transform> mover;
    engine::Handle<engine::RichTextUI> title;
    engine::Handle<engine::RichTextUI> message;
    TranslationReference titleTranslation;
    TranslationReference messageTranslation;
    engine::Handle<engine::Button> confirmButton;
    engine::Handle<engine::Button> closeButton;
    bool showImmediately = false;
    bool closeImmediately = false;

    engine::Event<> OnConfirm;
    engine::Event<> OnClose;

    // Once: remembers the mover's scale, writes the texts and binds the close button.
    virtual void Init();
    virtual void ShowMenu(float delay);
    virtual void CloseMenu();
    virtual void ConfirmClicked();

    static void DescribeFields(engine::FieldList<OtherPurchaseItemMenu>& f);

protected:
    void WriteTexts();
    // Shrinks the mover away (unless closing at once), then hides and raises `raised`.
    void Close(engine::Event<>& raised);

    engine::Vector3 _originScale = engine::Vector3::one;
    bool _inited = false;
};

// The offer pop-ups of the tour scene. On its first frame it hides and
// initialises the pop-ups it holds.
class OtherPurchaseItemMenuManager : public SingletonScript<OtherPurchaseItemMenuManager> {
public:
    engine::Handle<OtherPurchaseItemMenu> coinsRequiredMenu;
    std::vector<engine::Handle<engine::GameObject>> menuSceneObjects;

    // Any registered pop-up is showing.
    bool AnyMenusOpen() const;
    // The coins-required pop-up of the live manager, when there are both (no manager is made for it).
    static void ShowCoinsRequiredMenu();

    static void DescribeFields(engine::FieldList<OtherPurchaseItemMenuManager>& f);

protected:
    void Start() override;
};

namespace detail {
inline const engine::RegisterType<OtherPurchaseItemMenu, engine::MonoBehaviour> otherPurchaseItemMenuRegistration{
    "vurn::OtherPurchaseItemMenu"};
inline const engine::RegisterType<OtherPurchaseItemMenuManager, engine::MonoBehaviour>
    otherPurchaseItemMenuManagerRegistration{"vurn::OtherPurchaseItemMenuManager"};
} // namespace detail

} // namespace vurn
