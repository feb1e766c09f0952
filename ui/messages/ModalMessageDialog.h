#pragma once
// The game's single modal message box: a menu above every other that shows
// one queued message at a time and either waits for one of up to three
// buttons or closes itself after a fixed delay. Each message runs at most one
// of its callbacks, once.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "chart/TranslationReference.h"
#include "engine/math/Vector3.h"
#include "ui/menus/ModalDialogSeam.h"
#include "ui/menus/VurnMenu.h"

namespace engine {
class Button;
class RichTextUI;
}

namespace vurn {

class ModalMessageDialog : public VurnMenu, public IModalMessageDialogState {
public:
    using NullCallback = std::function<void()>;

    enum class ModalMessageMode : std::int32_t { AnimationDriven = 0, ButtonDialog = 1 };

    struct ModalMessage {
        std::string tittle;
        std::string message;
        NullCallback affirmativeCallback;
        NullCallback altCallback;
        NullCallback cancelCallback;
        // An empty key is no caption.
        TranslationReference affirmativeText;
        TranslationReference altText;
        TranslationReference cancelText;
        std::string untranslatedMessage;
        std::string hiddenMessage;
        float timeOutTimer = 0.0f;
        bool timesOut = false;
        bool displaySpinner = false;

        // An alt callback alone does not make a button dialog.
        ModalMessageMode Mode() const {
            return affirmativeCallback || cancelCallback ? ModalMessageMode::ButtonDialog
                                                         : ModalMessageMode::AnimationDriven;
        }
    };

    static constexpr float timeToSecretTripleClick = 0.5f;
    // How long an animation-driven message shows.
    static constexpr float InvokeDelaySeconds = 3.0f;
    static constexpr float TweenSeconds = 0.3f;

    engine::Handle<engine::Transform> mover;
    engine::Handle<engine::GameObject> container;
    engine::Handle<engine::GameObject> blocker;
    engine::Handle<engine::RichTextUI> tittle;
    engine::Handle<engine::RichTextUI> text;
    engine::Handle<engine::GameObject> spinner;
    engine::Handle<engine::Button> affirmativeButton;
    engine::Handle<engine::RichTextUI> affirmativeText;
    engine::Handle<engine::Button> altButton;
    engine::Handle<engine::RichTextUI> altButtonText;
    engine::Handle<engine::Button> cancelButton;
    engine::Handle<engine::RichTextUI> cancelText;

    ~ModalMessageDialog() override;

    // The dialog, made from the build settings' dialog canvas on first use; null without one.
    static ModalMessageDialog* Instance();

    // IModalMessageDialogState
    bool IsActive() const override { return currentMessage != nullptr || !queuedMessages.empty(); }
    const IVurnMenu* DialogMenu() const override { return this; }

    bool WasActiveThisFrame() const { return m_wasActiveThisFrame; }
    bool IsMessageQueued(const std::string& message) const;
    // Refused (false) when the text equals the current or a queued message's; -1 or 0 is no time-out.
    bool AddMessage(const std::string& tittle, const std::string& message, NullCallback affirmativeCallback,
                    TranslationReference affirmativeText, NullCallback cancelCallback, TranslationReference cancelText,
                    const std::string& nonTranslatedMessage = {}, const std::string& hiddenMessage = {},
                    float timeOut = -1.0f);
    bool AddMessage(const std::string& message, NullCallback affirmativeCallback = {},
                    TranslationReference affirmativeText = {}, NullCallback cancelCallback = {},
                    TranslationReference cancelText = {}, const std::string& nonTranslatedMessage = {},
                    const std::string& hiddenMessage = {}, float timeOut = -1.0f);
    // Appended as it is, without the duplicate rule.
    void AddMessage(ModalMessage message);

    void AffirmativePressed();
    void AltPressed();
    void CancelPressed();
    void SecretButtonPress();
    void CloseMessage();

    const ModalMessage* CurrentMessage() const { return currentMessage.get(); }
    bool IsClosing() const { return m_closing; }
    bool DisplayingSecretMessage() const { return displayingSecretMessage; }

    // VurnMenu
    bool InputIsActive() const override { return true; }
    bool InputInFocus() override { return true; }
    void OpenMenu(bool immediate) override;
    void CloseMenu(bool immediate) override;
    void UpdateAnimateInOut() override {}
    void UpdateInputSelection() override { RecoverInputSelection(); }

    static void DescribeFields(engine::FieldList<ModalMessageDialog>& f);

protected:
    void Awake() override;
    void Update() override;

private:
    void OpenNextMessage();
    void SetUpButtons(const ModalMessage& message);
    // Runs the callback of the current message unless it is already closing, then closes.
    void PressWith(NullCallback ModalMessage::*callback, bool needsCancelCaption);

    bool displayingSecretMessage = false;
    float timeFirstSecretClick = 0.0f;
    int secretClickCount = 0;
    engine::Vector3 _originScale = engine::Vector3::one;
    NavigationType definedNavigationType = NavigationType::None;
    std::deque<std::unique_ptr<ModalMessage>> queuedMessages;
    std::unique_ptr<ModalMessage> currentMessage;
    bool m_wasActiveThisFrame = false;
    // Set from the first press or time-out until the close completes.
    bool m_closing = false;
    // The message the delayed close was started for, and when.
    const ModalMessage* m_invokeDelayFor = nullptr;
    float m_invokeDelayStart = 0.0f;
};

namespace detail {
inline const engine::RegisterType<ModalMessageDialog, VurnMenu> modalMessageDialogRegistration{
    "vurn::ModalMessageDialog"};
} // namespace detail

} // namespace vurn
