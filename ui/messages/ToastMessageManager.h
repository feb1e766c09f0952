#pragma once
// Toasts: a short text that fades in, rises and fades out, started at most
// one a frame and 0.333 s apart; requests made meanwhile (or before a manager
// exists) wait in a queue that holds each (text, duration) pair once.

#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class RichTextUI;
}

namespace vurn {

class ToastMessage : public engine::MonoBehaviour {
public:
    engine::Handle<engine::RectTransform> rectTransform;
    engine::Handle<engine::RichTextUI> text;
    engine::Handle<engine::CanvasGroup> canvasGroup;

    void Show(const std::string& messageText, engine::Vector2 showPosition, float duration,
              engine::Vector2 tipsUpAmount);

    static void DescribeFields(engine::FieldList<ToastMessage>& f);

protected:
    void Awake() override;
};

class ToastMessageManager : public engine::MonoBehaviour {
public:
    static constexpr float MinimumToastWait = 0.333f;

    engine::Handle<ToastMessage> toastMessageTemplate;
    int startCount = 3;
    engine::Vector2 defaultStartPos{0.0f, -105.0f};
    engine::Vector2 defaultUpAmount{0.0f, 30.0f};
    float lastStartedToastAtTime = -1.0f;

    ~ToastMessageManager() override;

    static ToastMessageManager* Instance();
    static void ShowToast(const std::string& messageText, float duration);
    static void ShowDownloadErrorForTrack(int trackId);
    // True for id 0, which counts as already reported.
    static bool HasShownDownloadErrorForTrack(int trackId);
    static void ClearHasShownDownloadErrorForTrack(int trackId);
    static int QueuedCount();
    // Forgets the queue and the reported ids (a new boot starts from nothing).
    static void ResetStatics();

    void ShowToastInternal(const std::string& messageText, float duration);
    void ShowToastInternal(const std::string& messageText, engine::Vector2 showPosition, float duration,
                           engine::Vector2 tipsUpAmount);
    const std::vector<engine::Handle<ToastMessage>>& toasts() const { return _toastMessageList; }

    static void DescribeFields(engine::FieldList<ToastMessageManager>& f);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool CanStartNow() const;
    std::vector<engine::Handle<ToastMessage>> _toastMessageList;
};

namespace detail {
inline const engine::RegisterType<ToastMessage, engine::MonoBehaviour> toastMessageRegistration{"vurn::ToastMessage"};
inline const engine::RegisterType<ToastMessageManager, engine::MonoBehaviour> toastMessageManagerRegistration{
    "vurn::ToastMessageManager"};
} // namespace detail

} // namespace vurn
