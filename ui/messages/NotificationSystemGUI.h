/*
 * Declares two components for on-screen notices and registers both types by name. One component is
 * a single notice, holding handles to its transform, image and text next to two life counters. The
 * other holds the template, the fade curve and three lists that sort notices into active, queued
 * and inactive. Adding a notice has a static entry and a member counterpart with the same
 * arguments, while the stacking and ageing steps are private and take the frame time as dt.
 */
#pragma once
// Notices: stacked texts, newest lowest, whose alpha follows their age and
// which go when their life ends. Those added during start-up wait hidden.

#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class RectTransform;
class RichTextUI;
}

namespace vurn {

class NotificationMessage : public engine::MonoBehaviour {
public:
    engine::Handle<engine::RectTransform> backingMessageTransform;
    engine::Handle<engine::Image> backingImage;
    engine::Handle<engine::RichTextUI> notificationText;
    float startLifeSpan = 5.0f;
    float remainingLifeSpan = 0.0f;

    const std::string& Text() const;

    static void DescribeFields(engine::FieldList<NotificationMessage>& f);
};

class NotificationSystemGUI : public engine::MonoBehaviour {
public:
    engine::Handle<NotificationMessage> templateNotification;
    // The default curve is the identity between 0 and 1, so an input of 0.25 gives 0.25.
    engine::AnimationCurve fadeCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    std::vector<engine::Handle<NotificationMessage>> activeMessages;
    std::vector<engine::Handle<NotificationMessage>> queuedMessages;
    std::vector<engine::Handle<NotificationMessage>> inactiveMessages;
    float height = 0.0f;

    ~NotificationSystemGUI() override;

    // Made from the build settings' notification canvas on first use; null without one.
    static NotificationSystemGUI* Instance();
    static void AddMessage(const std::string& message, float timeAlive, bool forceExtraMessageIfDuplicate = false);
    void AddMessage_Internal(const std::string& message, float timeAlive, bool forceExtraMessageIfDuplicate);
    NotificationMessage* GetOrCreateMessage();

    static void DescribeFields(engine::FieldList<NotificationSystemGUI>& f);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Stack(float dt);
    void Age(NotificationMessage& notice, float dt);
    engine::Handle<engine::RectTransform> startRT;
};

namespace detail {
// Constructing this object is what registers the type, under the quoted name. Being inline, it
// exists once in the program however many sources include the header.
inline const engine::RegisterType<NotificationMessage, engine::MonoBehaviour> notificationMessageRegistration{
    "vurn::NotificationMessage"};
inline const engine::RegisterType<NotificationSystemGUI, engine::MonoBehaviour> notificationSystemRegistration{
    "vurn::NotificationSystemGUI"};
} // namespace detail

} // namespace vurn
