#pragma once
// The rating prompt: five hearts, then a request for feedback (one to three
// hearts) or an invitation to rate the game in its store (four or five). Each
// panel scales in and out on unscaled time; the pop-up destroys itself when a
// panel closes for good.

#include <functional>
#include <vector>

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventInterfaces.h"
#include "framework/bundles/AnalyticsFront.h"

namespace engine {
class Button;
class CanvasGroup;
class Toggle;
class Transform;
}

namespace vurn {

class TranslatedRichTextUI;

// A heart's pointer-click trigger.
class RatingHeartTrigger final : public engine::MonoBehaviour, public engine::IPointerClickHandler {
public:
    std::function<void()> onClick;
    void OnPointerClick(engine::PointerEventData& eventData) override;
    static void DescribeFields(engine::FieldList<RatingHeartTrigger>&) {}
};

class RatingGuidePopup final : public engine::MonoBehaviour {
public:
    using Stage = IAnalyticsFront::RatingPopupStage;
    using Action = IAnalyticsFront::RatingPopupAction;
    static constexpr float kScaleSeconds = 0.3f;
    static constexpr const char* kCloseButtonPath = "TourPopupBackground/CloseButton";
    static constexpr const char* kStoreName = "Google Play";

    engine::Handle<engine::Transform> RatingMover;
    engine::Handle<engine::Transform> FeedbackMover;
    engine::Handle<engine::Transform> HighRatingMover;
    engine::Handle<engine::Button> FeedBackBtn;
    engine::Handle<engine::Button> GoToRatingBtn;
    engine::Handle<TranslatedRichTextUI> HighRatingMessage;
    engine::Handle<engine::GameObject> Dim;
    engine::Handle<engine::Transform> HeartGroup;
    engine::Handle<engine::CanvasGroup> heartCanvasGroup;
    Stage tgaLogRatingStage = Stage::heart;

    // Initialises, then shows the hearts.
    void ShowRatingGuide();
    // Once.
    void InitPopup();
    // index 0 to 4: that many hearts and one are lit; only the first tap counts.
    void Rate(int index);
    void ShowGuide(engine::Transform* mover);
    void Close(engine::Transform* mover, std::function<void()> onClose, bool immediately, bool destroyAfterClose);
    void ClickFeedBack();
    void ProvideFeedback();
    void GoToRating();

    const std::vector<engine::Handle<engine::Toggle>>& heartList() const { return _heartList; }
    engine::Button* closeButtonOf(const engine::Transform* mover) const;

    static void DescribeFields(engine::FieldList<RatingGuidePopup>& f);

protected:
    void Start() override { InitPopup(); }

private:
    void Log(Action action) const;

    engine::Handle<engine::Button> _closeRating;
    engine::Handle<engine::Button> _closeFeedback;
    engine::Handle<engine::Button> _closeHighRating;
    std::vector<engine::Handle<engine::Toggle>> _heartList;
    bool _hasInited = false;
    bool _rated = false;
};

inline const engine::RegisterType<RatingHeartTrigger, engine::MonoBehaviour> ratingHeartTriggerType{
    "vurn::RatingHeartTrigger"};
inline const engine::RegisterType<RatingGuidePopup, engine::MonoBehaviour> ratingGuidePopupType{
    "vurn::RatingGuidePopup"};

} // namespace vurn
