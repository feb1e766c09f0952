// Toasts and their manager, pool and queue.
#include "ui/messages/ToastMessageManager.h"

#include <algorithm>
#include <set>
#include <utility>

#include "chart/TranslationReference.h"
#include "core/time/Time.h"
#include "engine/ProcessInstance.h"
#include "engine/content/JsonTraits.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RichTextUI.h"

namespace vurn {

namespace {

// Kept outside the manager so that requests and reported ids outlive any one manager and can be
// recorded before the first. The front of the vector is the next toast to start.
struct ToastStatics {
    std::vector<std::pair<std::string, float>> queued;
    std::set<int> reportedTracks;
};

ToastStatics& Statics() {
    static ToastStatics statics;
    return statics;
}

} // namespace

// Fills only the handles that were left empty. The canvas group is not looked up, so a toast
// without one moves but does not fade.
void ToastMessage::Awake() {
    if (!rectTransform) rectTransform = dynamic_cast<engine::RectTransform*>(transform());
    if (!text) text = GetComponentInChildren<engine::RichTextUI>(true);
}

void ToastMessage::Show(const std::string& messageText, engine::Vector2 showPosition, float duration,
                        engine::Vector2 tipsUpAmount) {
    // The last sibling is drawn over the others, so the newest toast lies on top.
    transform()->SetAsLastSibling();
    if (engine::RichTextUI* label = text.Get()) label->SetText(messageText);
    gameObject()->SetActive(true);
    engine::CanvasGroup* group = canvasGroup.Get();
    if (group) {
        group->SetAlpha(0.0f);
        // Pooled toasts are reused, so tweens left from an earlier showing are ended before new
        // ones start. Kill finds them by target, which is why each tween below names its target.
        engine::Tween::Kill(group);
    }
    engine::Transform* t = transform();
    engine::Tween::Kill(t);
    t->SetLocalPosition({showPosition.x, showPosition.y, 0.0f});
    if (group) {
        engine::Tween::DOFade(*group, 1.0f, 0.2f)->SetUpdate(true).SetTarget(group);
        // The fade-out is timed to finish with the move: a duration of 1.0 gives a delay of 0.8,
        // and the 0.2 s fade ends at 1.0. The max keeps the delay from going negative for short
        // durations.
        engine::Tween::DOFade(*group, 0.0f, 0.2f)
            ->SetDelay(std::max(0.0f, duration - 0.2f))
            .SetUpdate(true)
            .SetTarget(group);
    }
    // The callback holds a handle instead of a raw pointer, because the toast may be destroyed
    // before its move ends.
    engine::Handle<ToastMessage> self(this);
    // With the manager's defaults the toast moves from (0, -105) to (0, -75).
    const engine::Vector2 end = showPosition + tipsUpAmount;
    engine::Tween::DOLocalMove(*t, {end.x, end.y, 0.0f}, duration)
        ->SetUpdate(true)
        .SetTarget(t)
        .OnComplete([self] {
            // Deactivating the object is also what returns the toast to the pool, since
            // ShowToastInternal reuses inactive entries.
            if (ToastMessage* toast = self.Get()) toast->gameObject()->SetActive(false);
        });
}

void ToastMessage::DescribeFields(engine::FieldList<ToastMessage>& f) {
    f.Add("rectTransform", &ToastMessage::rectTransform);
    f.Add("text", &ToastMessage::text);
    f.Add("canvasGroup", &ToastMessage::canvasGroup);
}

ToastMessageManager::~ToastMessageManager() { engine::ProcessInstance<ToastMessageManager>::Remove(this); }

ToastMessageManager* ToastMessageManager::Instance() { return engine::ProcessInstance<ToastMessageManager>::Get(); }

// A negative start time means no toast has started yet. After one at 10.0 the next may start from
// 10.333.
bool ToastMessageManager::CanStartNow() const {
    return Time::unscaledTime() >= lastStartedToastAtTime + MinimumToastWait || lastStartedToastAtTime < 0.0f;
}

void ToastMessageManager::ShowToast(const std::string& messageText, float duration) {
    ToastMessageManager* manager = Instance();
    if (manager && manager->CanStartNow()) {
        manager->ShowToastInternal(messageText, duration);
        return;
    }
    auto& queue = Statics().queued;
    // Only waiting requests are compared, and both parts must match: the same text with durations
    // 1.0 and 1.5 takes two places, and a text already on screen can be queued again.
    for (const auto& [queuedText, queuedDuration] : queue)
        if (queuedText == messageText && queuedDuration == duration) return;
    queue.emplace_back(messageText, duration);
}

void ToastMessageManager::ShowDownloadErrorForTrack(int trackId) {
    if (HasShownDownloadErrorForTrack(trackId)) return;
    // The id is recorded before the toast is asked for, so repeated failures of one track give a
    // single toast until the id is cleared, even if that toast is still waiting.
    Statics().reportedTracks.insert(trackId);
    TranslationReference text("DownloadingError");
    ShowToast(text.Translation(), 1.0f);
}

bool ToastMessageManager::HasShownDownloadErrorForTrack(int trackId) {
    return trackId == 0 || Statics().reportedTracks.contains(trackId);
}

void ToastMessageManager::ClearHasShownDownloadErrorForTrack(int trackId) { Statics().reportedTracks.erase(trackId); }

int ToastMessageManager::QueuedCount() { return static_cast<int>(Statics().queued.size()); }

void ToastMessageManager::ResetStatics() { Statics() = ToastStatics{}; }

void ToastMessageManager::Awake() {
    // A second manager destroys its own object and is not installed, so the first keeps its place
    // and its pool.
    if (ToastMessageManager* live = Instance(); live && live != this) {
        engine::Destroy(gameObject());
        return;
    }
    engine::ProcessInstance<ToastMessageManager>::Install(this);
}

// Fills the pool with startCount hidden copies, so the first toasts need no instantiation. Without
// a template the pool stays empty.
void ToastMessageManager::Start() {
    _toastMessageList.clear();
    ToastMessage* source = toastMessageTemplate.Get();
    if (!source) return;
    for (int i = 0; i < startCount; ++i) {
        engine::GameObject* copy = engine::Instantiate(source->gameObject(), transform());
        if (!copy) continue;
        copy->SetActive(false);
        _toastMessageList.emplace_back(copy->GetComponent<ToastMessage>());
    }
}

void ToastMessageManager::Update() {
    auto& queue = Statics().queued;
    // At most one request leaves the queue per frame. The initial start time of -1 puts the limit
    // at -0.667, so the first queued toast does not wait.
    if (queue.empty() || Time::unscaledTime() <= lastStartedToastAtTime + MinimumToastWait) return;
    // The pair is moved into locals before the erase, which would otherwise leave the text
    // dangling while it is being shown.
    auto [text, duration] = std::move(queue.front());
    queue.erase(queue.begin());
    ShowToastInternal(text, duration);
}

void ToastMessageManager::ShowToastInternal(const std::string& messageText, float duration) {
    ShowToastInternal(messageText, defaultStartPos, duration, defaultUpAmount);
}

void ToastMessageManager::ShowToastInternal(const std::string& messageText, engine::Vector2 showPosition,
                                            float duration, engine::Vector2 tipsUpAmount) {
    // The gap is counted from this call, before a toast has been found in the pool.
    lastStartedToastAtTime = Time::unscaledTime();
    ToastMessage* toast = nullptr;
    for (const auto& pooled : _toastMessageList)
        if (pooled && !pooled->gameObject()->activeSelf()) {
            toast = pooled.Get();
            break;
        }
    // When every pooled toast is still showing, the pool grows by one copy, which stays for reuse.
    // With a pool of three and durations of 2 s, toasts started at 0, 0.34 and 0.68 are all active
    // at 1.02, so the fourth needs a new copy.
    if (!toast) {
        ToastMessage* source = toastMessageTemplate.Get();
        engine::GameObject* copy = source ? engine::Instantiate(source->gameObject(), transform()) : nullptr;
        toast = copy ? copy->GetComponent<ToastMessage>() : nullptr;
        if (!toast) return;
        _toastMessageList.emplace_back(toast);
    }
    toast->Show(messageText, showPosition, duration, tipsUpAmount);
}

// The last start time is left out because it is run-time state, not a setting.
void ToastMessageManager::DescribeFields(engine::FieldList<ToastMessageManager>& f) {
    f.Add("toastMessageTemplate", &ToastMessageManager::toastMessageTemplate);
    f.Add("startCount", &ToastMessageManager::startCount);
    f.Add("defaultStartPos", &ToastMessageManager::defaultStartPos);
    f.Add("defaultUpAmount", &ToastMessageManager::defaultUpAmount);
}

} // namespace vurn
