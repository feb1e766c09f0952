// The overlay message and busy indicator.
#include "ui/messages/OverlayMessage.h"

#include <deque>

#include "core/time/Time.h"
#include "engine/ProcessInstance.h"
#include "engine/content/JsonTraits.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RichTextUI.h"

namespace vurn {

namespace {

// A function-local static is built on first use, so a message can be queued before any overlay
// exists, even during static initialisation.
std::deque<OverlayMessage::QueuedMessage>& Messages() {
    static std::deque<OverlayMessage::QueuedMessage> queue;
    return queue;
}

// An empty handle is skipped, so a layer that lacks one of its parts still switches the other.
void SetOverlayShown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* go = object.Get()) go->SetActive(shown);
}

} // namespace

OverlayMessage::~OverlayMessage() { engine::ProcessInstance<OverlayMessage>::Remove(this); }

OverlayMessage* OverlayMessage::Instance() { return engine::ProcessInstance<OverlayMessage>::Get(); }

// Installing comes before hiding, so the static calls can still find the overlay while its object
// is inactive.
void OverlayMessage::Awake() {
    engine::ProcessInstance<OverlayMessage>::Install(this);
    gameObject()->SetActive(false);
}

void OverlayMessage::Update() {
    engine::Transform* indicator = indicatorImage.Get();
    // Unscaled time keeps the indicator turning when game time is paused. It makes a quarter turn
    // a second: a frame of 0.02 s turns it by -1.8 degrees.
    if (indicator && indicator->gameObject()->activeInHierarchy())
        indicator->Rotate(engine::Vector3(0.0f, 0.0f, -90.0f * Time::unscaledDeltaTime()));
}

// With an overlay present the text replaces whatever is showing at once; the queue is used only
// when there is none.
void OverlayMessage::ShowOverlayMessage(const std::string& text) {
    if (OverlayMessage* overlay = Instance())
        overlay->ShowMessage(text);
    else
        Messages().push_back({text});
}

void OverlayMessage::ShowNextMessageIfPossible() {
    OverlayMessage* overlay = Instance();
    // An active overlay, whether it shows a text or the indicator, holds the queue back. Each call
    // shows one message at most, so draining the queue takes a call after each hide.
    if (!overlay || Messages().empty() || overlay->gameObject()->activeSelf()) return;
    // The message is moved out first because pop_front destroys the element.
    QueuedMessage next = std::move(Messages().front());
    Messages().pop_front();
    overlay->ShowMessage(next.message);
}

void OverlayMessage::ShowIndicator() {
    OverlayMessage* overlay = Instance();
    if (!overlay) return;
    overlay->gameObject()->SetActive(true);
    SetOverlayShown(overlay->indicatorTransform, true);
    SetOverlayShown(overlay->messageTransform, false);
}

void OverlayMessage::HideIndicator() {
    OverlayMessage* overlay = Instance();
    if (!overlay) return;
    overlay->gameObject()->SetActive(false);
    SetOverlayShown(overlay->indicatorTransform, false);
}

int OverlayMessage::QueuedCount() { return static_cast<int>(Messages().size()); }

void OverlayMessage::ResetStatics() { Messages().clear(); }

// Sets both parts explicitly, since the indicator may have been left on by ShowIndicator.
void OverlayMessage::ShowMessage(const std::string& message) {
    if (engine::RichTextUI* label = messageText.Get()) label->SetText(message);
    gameObject()->SetActive(true);
    SetOverlayShown(indicatorTransform, false);
    SetOverlayShown(messageTransform, true);
}

void OverlayMessage::HideOverlayMessage() {
    gameObject()->SetActive(false);
    SetOverlayShown(messageTransform, false);
}

void OverlayMessage::DescribeFields(engine::FieldList<OverlayMessage>& f) {
    f.Add("indicatorImage", &OverlayMessage::indicatorImage);
    f.Add("indicatorTransform", &OverlayMessage::indicatorTransform);
    f.Add("messageText", &OverlayMessage::messageText);
    f.Add("messageTransform", &OverlayMessage::messageTransform);
}

} // namespace vurn
