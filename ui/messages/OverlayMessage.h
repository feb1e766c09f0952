#pragma once
// A full-screen layer that shows either a message text or a rotating busy
// indicator; messages asked for before an overlay exists wait in a queue.

#include <string>

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {
class GameObject;
class RichTextUI;
class Transform;
}

namespace vurn {

class OverlayMessage : public engine::MonoBehaviour {
public:
    struct QueuedMessage {
        std::string message;
    };

    engine::Handle<engine::Transform> indicatorImage;
    engine::Handle<engine::GameObject> indicatorTransform;
    engine::Handle<engine::RichTextUI> messageText;
    engine::Handle<engine::GameObject> messageTransform;

    ~OverlayMessage() override;

    static OverlayMessage* Instance();
    static void ShowOverlayMessage(const std::string& text);
    static void ShowNextMessageIfPossible();
    static void ShowIndicator();
    static void HideIndicator();
    static int QueuedCount();
    static void ResetStatics();

    void ShowMessage(const std::string& message);
    void HideOverlayMessage();

    static void DescribeFields(engine::FieldList<OverlayMessage>& f);

protected:
    void Awake() override;
    void Update() override;
};

namespace detail {
inline const engine::RegisterType<OverlayMessage, engine::MonoBehaviour> overlayMessageRegistration{
    "vurn::OverlayMessage"};
} // namespace detail

} // namespace vurn
