// The modal message dialog: its queue, buttons, delayed close and triple-click reveal.
#include "ui/messages/ModalMessageDialog.h"

#include <utility>

#include "core/time/Time.h"
#include "engine/Log.h"
#include "engine/ProcessInstance.h"
#include "engine/content/JsonTraits.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RichTextUI.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "framework/game/BuildSettingsSystem.h"

namespace vurn {

namespace {

// Shows queued messages one at a time on a single dialog object. AddMessage only appends; Update
// opens the front message when none is current, counts down its time-out or fixed delay, and lets
// presses go through PressWith. Closing takes two steps: CloseMenu(false) shrinks the mover, and
// its completion calls CloseMenu(true), which frees the message so that a later Update can open
// the next. The m_closing flag covers the time between, blocking further presses and timers.
void SetShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* go = object.Get()) go->SetActive(shown);
}

void SetLabel(const engine::Handle<engine::RichTextUI>& label, std::string_view value) {
    if (engine::RichTextUI* l = label.Get()) l->SetText(value);
}

} // namespace

ModalMessageDialog::~ModalMessageDialog() {
    engine::ProcessInstance<IModalMessageDialogState>::Remove(this);
}

// Returns the registered dialog if there is one, else builds a copy from the canvas in the build
// settings. Every failure returns null without registering anything, so a later call tries again.
ModalMessageDialog* ModalMessageDialog::Instance() {
    if (ModalMessageDialog* live = engine::ProcessInstance<ModalMessageDialog>::Get()) return live;
    BuildSettingsAsset* settings = BuildSettingsAsset::Instance();
    if (!settings) return nullptr;
    SceneObjectAssetReference& reference = settings->modalMessageDialogCanvas;
    // The asset is read on the very next step, so a load is attempted first if none has finished.
    if (!reference.isDoneLoading()) reference.AttemptLoad();
    engine::ObjectTemplate* source = reference.asset();
    if (!source || !source->Root()) {
        engine::Log::Warning("Modal message dialog: the build settings name no loaded dialog canvas");
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(source->Root());
    ModalMessageDialog* dialog = copy ? copy->GetComponentInChildren<ModalMessageDialog>(true) : nullptr;
    if (!dialog) {
        engine::Log::Warning("Modal message dialog: the dialog canvas holds no dialog");
        engine::Destroy(copy);
        return nullptr;
    }
    // The whole canvas copy is kept across scene loads, not just the dialog component, which may
    // sit on a child.
    engine::DontDestroyOnLoad(copy);
    engine::ProcessInstance<ModalMessageDialog>::Install(dialog);
    return dialog;
}

void ModalMessageDialog::Awake() {
    VurnMenu::Awake();
    SetShown(container, false);
    SetShown(blocker, false);
    // Remembers the navigation type set up for the dialog, because OpenNextMessage overwrites
    // supportedNavigationType with None for messages without buttons.
    definedNavigationType = supportedNavigationType;
    // The open tween grows back to this scale, so it has to be read before the first OpenMenu sets
    // the mover to zero.
    if (engine::Transform* m = mover.Get()) _originScale = m->localScale();
    // A dialog placed in a scene registers itself here, which keeps Instance from making a second
    // one; one registered earlier keeps its place.
    if (!engine::ProcessInstance<ModalMessageDialog>::Get()) engine::ProcessInstance<ModalMessageDialog>::Install(this);
    engine::ProcessInstance<IModalMessageDialogState>::InstallSelf(this);
}

// Looks at waiting messages only; the current one has already left the queue, so AddMessage
// compares it separately.
bool ModalMessageDialog::IsMessageQueued(const std::string& message) const {
    for (const auto& queued : queuedMessages)
        if (queued->message == message) return true;
    return false;
}

bool ModalMessageDialog::AddMessage(const std::string& title, const std::string& message,
                                    NullCallback affirmativeCallback, TranslationReference affirmative,
                                    NullCallback cancelCallback, TranslationReference cancel,
                                    const std::string& nonTranslatedMessage, const std::string& hiddenMessage,
                                    float timeOut) {
    // Only the message text is compared, so the same text under another title is refused too. A
    // message that is still shrinking away counts as current.
    if ((currentMessage && currentMessage->message == message) || IsMessageQueued(message)) return false;
    // The alt callback, alt caption and spinner keep their defaults here; a message that needs
    // them goes through the ModalMessage overload.
    auto made = std::make_unique<ModalMessage>();
    made->tittle = title;
    made->message = message;
    made->affirmativeCallback = std::move(affirmativeCallback);
    made->affirmativeText = std::move(affirmative);
    made->cancelCallback = std::move(cancelCallback);
    made->cancelText = std::move(cancel);
    made->untranslatedMessage = nonTranslatedMessage;
    made->hiddenMessage = hiddenMessage;
    // Only a positive value starts a countdown: 5 gives a five-second limit, while the default of
    // -1 leaves timesOut false and the timer unused.
    if (timeOut > 0.0f) {
        made->timesOut = true;
        made->timeOutTimer = timeOut;
    }
    queuedMessages.push_back(std::move(made));
    return true;
}

bool ModalMessageDialog::AddMessage(const std::string& message, NullCallback affirmativeCallback,
                                    TranslationReference affirmative, NullCallback cancelCallback,
                                    TranslationReference cancel, const std::string& nonTranslatedMessage,
                                    const std::string& hiddenMessage, float timeOut) {
    return AddMessage(std::string(), message, std::move(affirmativeCallback), std::move(affirmative),
                      std::move(cancelCallback), std::move(cancel), nonTranslatedMessage, hiddenMessage, timeOut);
}

// The caller fills in everything, including timesOut: setting timeOutTimer alone starts no
// countdown.
void ModalMessageDialog::AddMessage(ModalMessage message) {
    queuedMessages.push_back(std::make_unique<ModalMessage>(std::move(message)));
}

// Shared path of the three buttons and the time-out. The member pointer picks the callback;
// needsCancelCaption adds the rule that a cancel callback runs only if its caption has text. The
// message closes whether or not a callback ran.
void ModalMessageDialog::PressWith(NullCallback ModalMessage::*callback, bool needsCancelCaption) {
    // A message closing already ran its callback; a press now must not run one again.
    if (!currentMessage || m_closing) return;
    const ModalMessage* pressed = currentMessage.get();
    // Set before the callback runs, so a press or CloseMessage made from inside it returns at once
    // instead of starting a second close.
    m_closing = true;
    if ((pressed->*callback) && (!needsCancelCaption || pressed->cancelText.HasText())) {
        // Copied: the callback may queue or close messages.
        NullCallback run = pressed->*callback;
        run();
    }
    // The callback may have closed the message at once with CloseMenu(true); then it is no longer
    // current and there is nothing left to close.
    if (currentMessage.get() == pressed) CloseMenu(false);
}

void ModalMessageDialog::AffirmativePressed() { PressWith(&ModalMessage::affirmativeCallback, false); }

void ModalMessageDialog::AltPressed() { PressWith(&ModalMessage::altCallback, false); }

void ModalMessageDialog::CancelPressed() { PressWith(&ModalMessage::cancelCallback, true); }

void ModalMessageDialog::CloseMessage() {
    if (currentMessage && !m_closing) CloseMenu(false);
}

// Three clicks inside the window replace the text with the hidden message. The window runs from
// the first click, not between clicks: clicks at 10.0, 10.2 and 10.4 reveal it, but with a third
// at 10.6 the 0.6 seconds exceed 0.5 and the count restarts at 1.
void ModalMessageDialog::SecretButtonPress() {
    if (!currentMessage || displayingSecretMessage) return;
    const float now = Time::unscaledTime();
    if (now - timeFirstSecretClick > timeToSecretTripleClick) {
        timeFirstSecretClick = now;
        secretClickCount = 1;
        return;
    }
    ++secretClickCount;
    // Without a hidden text the clicks are counted but nothing changes on screen.
    if (secretClickCount >= 3 && !currentMessage->hiddenMessage.empty()) {
        displayingSecretMessage = true;
        SetLabel(text, "<size=50%>" + currentMessage->hiddenMessage);
    }
}

void ModalMessageDialog::Update() {
    if (DesiredInAmount() > 0.0f) VurnMenu::Update();
    // Sampled before the time-out and close steps below, so a message that ends in this Update
    // still marks the frame as active.
    m_wasActiveThisFrame = IsActive();
    if (currentMessage) {
        // While the closing tween runs, the time-out must not fire again and no other message may
        // open.
        if (m_closing) return;
        if (currentMessage->timesOut) {
            // Unscaled time keeps the countdown going when the game's time scale is zero. It
            // starts once the message is current, so waiting in the queue costs it nothing.
            currentMessage->timeOutTimer -= Time::unscaledDeltaTime();
            if (currentMessage->timeOutTimer < 0.0f) {
                // Running out counts as a cancel press: the cancel callback runs if it has a
                // caption, then the dialog closes.
                CancelPressed();
                return;
            }
        }
        // The delayed close belongs to the message it was started for.
        if (m_invokeDelayFor == currentMessage.get() &&
            Time::unscaledTime() - m_invokeDelayStart >= InvokeDelaySeconds) {
            // Cleared first so that the delay fires once.
            m_invokeDelayFor = nullptr;
            CloseMessage();
        }
        return;
    }
    // Reached only with no current message, so messages open in the order they were queued, at
    // most one per Update.
    if (!queuedMessages.empty()) OpenNextMessage();
}

// Needs a non-empty queue, which Update checks. Resets the per-message state, fills the labels,
// picks buttons or the fixed delay, and opens the menu last because OpenMenu reads the navigation
// type chosen here.
void ModalMessageDialog::OpenNextMessage() {
    currentMessage = std::move(queuedMessages.front());
    queuedMessages.pop_front();
    m_closing = false;
    const ModalMessage& message = *currentMessage;
    SetLabel(tittle, message.tittle);
    // The break and size tag go in even without an untranslated text.
    SetLabel(text, message.message + "<br><size=50%>" + message.untranslatedMessage);
    SetShown(spinner, message.displaySpinner);
    // The reveal state belongs to one message; left over, it would block the hidden text of the
    // next or count old clicks towards it.
    displayingSecretMessage = false;
    timeFirstSecretClick = 0.0f;
    secretClickCount = 0;
    if (message.Mode() == ModalMessageMode::ButtonDialog) {
        // Restores the type saved in Awake, since a message without buttons may have set it to
        // None before.
        supportedNavigationType = definedNavigationType;
        SetUpButtons(message);
    } else {
        supportedNavigationType = NavigationType::None;
        // The pointer serves as an identity for the comparison in Update and is not dereferenced;
        // CloseMenu(true) clears it when the message is freed.
        m_invokeDelayFor = currentMessage.get();
        m_invokeDelayStart = Time::unscaledTime();
        // Buttons shown for an earlier message would otherwise remain visible on this one.
        for (const auto* button : {&affirmativeButton, &altButton, &cancelButton})
            if (engine::Button* b = button->Get()) b->gameObject()->SetActive(false);
    }
    OpenMenu(false);
}

// Shows a button only if its message part has both a callback and a caption, and connects it to
// the matching press method.
void ModalMessageDialog::SetUpButtons(const ModalMessage& message) {
    struct Slot {
        engine::Button* button;
        engine::RichTextUI* label;
        bool shown;
        TranslationReference caption;
        void (ModalMessageDialog::*press)();
    };
    Slot slots[] = {
        {affirmativeButton.Get(), affirmativeText.Get(),
         message.affirmativeCallback && message.affirmativeText.HasText(), message.affirmativeText,
         &ModalMessageDialog::AffirmativePressed},
        {altButton.Get(), altButtonText.Get(), message.altCallback && message.altText.HasText(), message.altText,
         &ModalMessageDialog::AltPressed},
        {cancelButton.Get(), cancelText.Get(), message.cancelCallback && message.cancelText.HasText(),
         message.cancelText, &ModalMessageDialog::CancelPressed},
    };
    // The buttons are reused from message to message, so old subscriptions must go or one click
    // would call a press method several times. Hidden buttons are cleared too.
    for (Slot& slot : slots)
        if (slot.button) slot.button->onClick.Clear();
    engine::Handle<ModalMessageDialog> self(this);
    for (Slot& slot : slots) {
        if (!slot.button) continue;
        slot.button->gameObject()->SetActive(slot.shown);
        if (!slot.shown) continue;
        if (slot.label) slot.label->SetText(slot.caption.Translation());
        // The button holds a handle rather than a bare pointer, so a click after the dialog is
        // gone does nothing.
        slot.button->onClick.Subscribe([self, press = slot.press] {
            if (ModalMessageDialog* dialog = self.Get()) (dialog->*press)();
        });
        // Each shown slot overwrites the one before, so the last one wins: with affirmative and
        // cancel shown, the selection starts on cancel.
        lastSelectedSceneObject = slot.button->gameObject();
    }
}

// Replaces the base opening entirely and ignores the flag, so the dialog grows in every time.
void ModalMessageDialog::OpenMenu(bool) {
    ChangeInputContext();
    SetShown(container, true);
    SetShown(blocker, true);
    if (engine::GameObject* indicator = indicatorSymbol.Get())
        indicator->SetActive(supportedNavigationType != NavigationType::None);
    SetDesiredInAmount(1.0f);
    UpdateAnimateInOut();
    if (engine::Transform* m = mover.Get()) {
        // Stops a tween still running on the mover before the new one starts; two would fight over
        // the scale.
        engine::Tween::Kill(m);
        m->SetLocalScale(engine::Vector3::zero);
        engine::Tween::DOScale(*m, _originScale, TweenSeconds)->SetEase(engine::Ease::OutBack).SetUpdate(true).SetTarget(m);
    }
}

// With true, or without a mover to animate, ends the message now. With false, starts the shrink
// and leaves the message current until the tween completes, so CurrentMessage and IsActive still
// report it meanwhile.
void ModalMessageDialog::CloseMenu(bool immediate) {
    engine::Transform* m = mover.Get();
    if (immediate || !m) {
        if (m) engine::Tween::Kill(m);
        // Frees the message, so pointers from CurrentMessage end here. Messages still queued are
        // kept, and the next opens from Update.
        currentMessage = nullptr;
        m_closing = false;
        m_invokeDelayFor = nullptr;
        SetShown(container, false);
        SetShown(blocker, false);
        SetDesiredInAmount(0.0f);
        return;
    }
    // Also set here because CloseMessage reaches this point without going through PressWith.
    m_closing = true;
    engine::Tween::Kill(m);
    engine::Handle<ModalMessageDialog> self(this);
    engine::Tween::DOScale(*m, engine::Vector3::zero, TweenSeconds)
        ->SetEase(engine::Ease::InBack)
        .SetUpdate(true)
        .SetTarget(m)
        .OnComplete([self] {
            // The tween may outlive the dialog, hence the handle. Calling with true takes the
            // immediate branch, so the shrink is not started again.
            if (ModalMessageDialog* dialog = self.Get()) dialog->CloseMenu(true);
        });
}

void ModalMessageDialog::DescribeFields(engine::FieldList<ModalMessageDialog>& f) {
    f.Base<VurnMenu>();
    f.Add("mover", &ModalMessageDialog::mover);
    f.Add("container", &ModalMessageDialog::container);
    f.Add("blocker", &ModalMessageDialog::blocker);
    f.Add("tittle", &ModalMessageDialog::tittle);
    f.Add("text", &ModalMessageDialog::text);
    f.Add("spinner", &ModalMessageDialog::spinner);
    f.Add("affirmativeButton", &ModalMessageDialog::affirmativeButton);
    f.Add("affirmativeText", &ModalMessageDialog::affirmativeText);
    f.Add("altButton", &ModalMessageDialog::altButton);
    f.Add("altButtonText", &ModalMessageDialog::altButtonText);
    f.Add("cancelButton", &ModalMessageDialog::cancelButton);
    f.Add("cancelText", &ModalMessageDialog::cancelText);
}

} // namespace vurn
