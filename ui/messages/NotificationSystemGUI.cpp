// The notices: adding, the start-up wait, stacking, ageing and pooling.
#include "ui/messages/NotificationSystemGUI.h"

#include <algorithm>
#include <cmath>

#include "core/time/Time.h"
#include "engine/Log.h"
#include "engine/ProcessInstance.h"
#include "engine/content/JsonTraits.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextUI.h"
#include "framework/game/BuildSettingsSystem.h"
#include "framework/game/GlobalReferences.h"
#include "framework/states/GameStateManager.h"

namespace vurn {

// Shows short notices in a column, newest at the bottom. A new notice comes from the pool of
// inactive ones or is copied from the template, then waits in a queue while the game initialises
// or becomes active at once. Each Update moves waiting notices over, slides the column into place,
// ages and tints every active notice, and returns expired ones to the pool. A notice therefore
// passes between three lists of handles, and the lists are the record of its state.
const std::string& NotificationMessage::Text() const {
    // The method returns a reference, so the missing-label case needs a string that outlives the
    // call.
    static const std::string none;
    engine::RichTextUI* label = notificationText.Get();
    return label ? label->text() : none;
}

void NotificationMessage::DescribeFields(engine::FieldList<NotificationMessage>& f) {
    f.Add("backingMessageTransform", &NotificationMessage::backingMessageTransform);
    f.Add("backingImage", &NotificationMessage::backingImage);
    f.Add("notificationText", &NotificationMessage::notificationText);
    f.Add("startLifeSpan", &NotificationMessage::startLifeSpan);
}

NotificationSystemGUI::~NotificationSystemGUI() { engine::ProcessInstance<NotificationSystemGUI>::Remove(this); }

// Returns the registered system or makes one from the canvas template. Null when the settings,
// template or component is missing, in which case AddMessage drops the notice silently.
NotificationSystemGUI* NotificationSystemGUI::Instance() {
    if (NotificationSystemGUI* live = engine::ProcessInstance<NotificationSystemGUI>::Get()) return live;
    BuildSettingsAsset* settings = BuildSettingsAsset::Instance();
    if (!settings) return nullptr;
    engine::ObjectTemplate* source = settings->notificationCanvasTemplate.asset();
    if (!source || !source->Root()) return nullptr;
    engine::GameObject* copy = engine::Instantiate(source->Root());
    if (!copy) return nullptr;
    engine::DontDestroyOnLoad(copy);
    // Adds DontSave to the flags the copy already has instead of replacing them; the casts are
    // there to combine the enum values as integers.
    copy->SetHideFlags(static_cast<engine::HideFlags>(static_cast<int>(copy->hideFlags()) |
                                                      static_cast<int>(engine::HideFlags::DontSave)));
    NotificationSystemGUI* system = copy->GetComponentInChildren<NotificationSystemGUI>(true);
    if (system) engine::ProcessInstance<NotificationSystemGUI>::Install(system);
    return system;
}

void NotificationSystemGUI::AddMessage(const std::string& message, float timeAlive, bool forceExtra) {
    if (NotificationSystemGUI* system = Instance()) system->AddMessage_Internal(message, timeAlive, forceExtra);
}

void NotificationSystemGUI::Awake() {
    // Leaves a system that registered earlier in place.
    if (!engine::ProcessInstance<NotificationSystemGUI>::Get())
        engine::ProcessInstance<NotificationSystemGUI>::Install(this);
}

void NotificationSystemGUI::Start() {
    NotificationMessage* source = templateNotification.Get();
    if (!source) return;
    // The template is only a pattern to copy, so it is hidden; copies are switched on by
    // AddMessage_Internal or Update.
    source->gameObject()->SetActive(false);
    startRT = dynamic_cast<engine::RectTransform*>(source->transform());
    // One row's height before scaling, shared by the starting position of new notices and by
    // Stack.
    if (startRT) height = startRT->rect().height;
}

// Unless forceExtra is set, a text already on screen gets its remaining life renewed instead of a
// second row. Otherwise a notice is prepared in full, since a pooled one still carries the text,
// position and life of its last use.
void NotificationSystemGUI::AddMessage_Internal(const std::string& message, float timeAlive, bool forceExtra) {
    if (!forceExtra) {
        bool matched = false;
        for (const auto& handle : activeMessages)
            if (NotificationMessage* notice = handle.Get(); notice && notice->Text() == message) {
                notice->remainingLifeSpan = timeAlive;
                matched = true;
            }
        if (matched) return;
    }
    NotificationMessage* notice = GetOrCreateMessage();
    if (!notice) return;
    notice->startLifeSpan = timeAlive;
    // Starts one scaled row below zero, so Stack slides it up into view: height 40 at scale 2
    // starts at -80 and heads for 0.
    if (engine::RectTransform* backing = notice->backingMessageTransform.Get())
        backing->SetPosition(engine::Vector3(0.0f, 1.0f, 0.0f) * -(height * backing->lossyScale().y));
    if (engine::RichTextUI* label = notice->notificationText.Get()) label->SetText(message);
    notice->remainingLifeSpan = notice->startLifeSpan;
    // Notices added during initialisation stay hidden and do not age, because Update ages active
    // ones only; they get their full time once shown.
    const bool waiting = GameStateManager::IsInitialising();
    (waiting ? queuedMessages : activeMessages).emplace_back(notice);
    notice->gameObject()->SetActive(!waiting);
}

// Reuses the longest-pooled notice first, dropping handles whose object is gone, and copies the
// template when the pool runs out. Null without a template or its component.
NotificationMessage* NotificationSystemGUI::GetOrCreateMessage() {
    while (!inactiveMessages.empty()) {
        engine::Handle<NotificationMessage> first = inactiveMessages.front();
        inactiveMessages.erase(inactiveMessages.begin());
        if (first) return first.Get();
    }
    NotificationMessage* source = templateNotification.Get();
    engine::GameObject* copy = source ? engine::Instantiate(source->gameObject(), transform()) : nullptr;
    return copy ? copy->GetComponent<NotificationMessage>() : nullptr;
}

void NotificationSystemGUI::Update() {
    // Waiting notices go to the back of the active list in the order they were added, so the last
    // one added takes the bottom row.
    if (!GameStateManager::IsInitialising() && !queuedMessages.empty()) {
        for (const auto& handle : queuedMessages)
            if (NotificationMessage* notice = handle.Get()) {
                activeMessages.push_back(handle);
                notice->gameObject()->SetActive(true);
            }
        queuedMessages.clear();
    }
    const float dt = Time::unscaledDeltaTime();
    // Positions are set before ageing and removal, so an expiring notice holds its row for this
    // frame and the others close the gap from the next.
    Stack(dt);
    for (const auto& handle : activeMessages)
        if (NotificationMessage* notice = handle.Get()) Age(*notice, dt);
    // Removal is a separate pass because erasing would invalidate the iterators of the ageing
    // loop. Destroyed notices are erased without being pooled. A remaining life of exactly 0 stays
    // for one more frame.
    for (auto it = activeMessages.begin(); it != activeMessages.end();) {
        NotificationMessage* notice = it->Get();
        if (notice && notice->remainingLifeSpan >= 0.0f) {
            ++it;
            continue;
        }
        if (notice) {
            inactiveMessages.push_back(*it);
            notice->gameObject()->SetActive(false);
        }
        it = activeMessages.erase(it);
    }
}

// Eases each notice towards its row, walking from the newest at the back so that it gets the
// lowest one. With height 40 and scale 1 the target starts at -40, and the rows come out at 0, 40,
// 80.
void NotificationSystemGUI::Stack(float dt) {
    float target = -(height * (startRT ? startRT->lossyScale().y : 1.0f));
    // The share of the remaining distance kept this frame, made independent of the frame rate:
    // 0.75 at 60 frames a second, and 0.75 squared, about 0.56, at 30. A notice 40 away is 30 away
    // after one frame at 60.
    const float keep = std::pow(0.75f, dt * 60.0f);
    for (auto it = activeMessages.rbegin(); it != activeMessages.rend(); ++it) {
        NotificationMessage* notice = it->Get();
        engine::RectTransform* backing = notice ? notice->backingMessageTransform.Get() : nullptr;
        // Added before the test below, so a notice without a backing still takes up a row.
        target += height * (backing ? backing->lossyScale().y : 1.0f);
        if (!backing) continue;
        const float y = target + (backing->position().y - target) * keep;
        backing->SetPosition({0.0f, y, 0.0f});
    }
}

// Lowers the remaining life and recolours the notice. The impulse curve takes elapsed seconds and
// the fade curve the used share of the life: with 4 seconds given and 1 left, they are read at 3
// and 0.75.
void NotificationSystemGUI::Age(NotificationMessage& notice, float dt) {
    notice.remainingLifeSpan -= dt;
    // A notice given no life goes at once rather than dividing by it.
    if (notice.startLifeSpan <= 0.0f) {
        // Any negative value makes the removal pass of the same Update take it out.
        notice.remainingLifeSpan = -1.0f;
        return;
    }
    const GlobalReferences* references = GlobalReferences::Instance();
    const float impulse =
        references ? references->messageImpulseCurve.Evaluate(notice.startLifeSpan - notice.remainingLifeSpan) : 0.0f;
    const float alpha = fadeCurve.Evaluate(1.0f - notice.remainingLifeSpan / notice.startLifeSpan);
    // The impulse sets the tint, white at 0 and yellow at 1; it is clamped because a curve may
    // overshoot. Without global references it is 0 and the notice stays white.
    engine::Color colour = engine::Color::Lerp(engine::Color::white, engine::Color::yellow, std::clamp(impulse, 0.0f, 1.0f));
    // Set after the blend, which would otherwise overwrite the fade with the alpha of the two
    // colours.
    colour.a = alpha;
    std::vector<engine::CanvasRenderer*> renderers;
    notice.GetComponentsInChildren<engine::CanvasRenderer>(renderers, true);
    for (engine::CanvasRenderer* renderer : renderers) renderer->SetColor(colour);
}

void NotificationSystemGUI::DescribeFields(engine::FieldList<NotificationSystemGUI>& f) {
    f.Add("templateNotification", &NotificationSystemGUI::templateNotification);
    f.Add("fadeCurve", &NotificationSystemGUI::fadeCurve);
}

} // namespace vurn
