// RatingGuidePopup: the hearts, the feedback and store panels, and their records.
#include "tour/menu/prompts/RatingGuidePopup.h"

#include <utility>

#include "engine/Log.h"
#include "engine/application/OpenURL.h"
#include "engine/content/JsonTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "framework/states/GameStateManager.h"
#include "playerdata/PlayerValueHelper.h"
#include "progression/TourData.h"
#include "text/components/TranslatedRichTextUI.h"
#include "tour/menu/options/DeploymentSettings.h"
#include "tour/menu/options/OptionsMenu.h"

namespace vurn {

// Runs the rating popup as a chain of panels that scale in and out: a tap on a heart fixes the
// score, the hearts panel closes, and its closing callback opens the high-rating or the feedback
// panel. Setup happens once, on the first show, and wires the buttons and a click trigger per
// heart. Showing a panel also sets the current stage, which later analytics entries carry, so the
// stage must be set before anything is logged for that panel. Handlers and tween callbacks hold
// handles instead of raw pointers and do nothing once the popup is gone.
void RatingHeartTrigger::OnPointerClick(engine::PointerEventData& /*eventData*/) {
    if (onClick) onClick();
}

void RatingGuidePopup::Log(Action action) const {
    if (IAnalyticsFront* analytics = IAnalyticsFront::Instance()) analytics->logRatingPopup(tgaLogRatingStage, action);
}

// The null test comes first because an unassigned panel also yields null; without it a null mover
// would match the first empty panel.
engine::Button* RatingGuidePopup::closeButtonOf(const engine::Transform* mover) const {
    if (!mover) return nullptr;
    if (mover == RatingMover.Get()) return _closeRating.Get();
    if (mover == FeedbackMover.Get()) return _closeFeedback.Get();
    if (mover == HighRatingMover.Get()) return _closeHighRating.Get();
    return nullptr;
}

void RatingGuidePopup::ShowRatingGuide() {
    InitPopup();
    ShowGuide(RatingMover.Get());
}

void RatingGuidePopup::InitPopup() {
    if (_hasInited) return;
    // Set before the wiring so that showing the guide again cannot subscribe the handlers a second
    // time, which would log and close twice per click.
    _hasInited = true;
    const engine::Handle<RatingGuidePopup> self(this);
    auto bindClose = [&](engine::Handle<engine::Transform>& mover, engine::Handle<engine::Button>& slot) {
        engine::Transform* found = mover.Get() ? mover.Get()->Find(kCloseButtonPath) : nullptr;
        engine::Button* button = found ? found->gameObject()->GetComponent<engine::Button>() : nullptr;
        // Stored before the null test, so a panel without a close button leaves an empty slot and
        // closeButtonOf returns null for it.
        slot = button;
        if (!button) return;
        button->onClick.Subscribe([self, moverHandle = mover] {
            RatingGuidePopup* popup = self.Get();
            if (!popup) return;
            // Logged before closing, while the stage still names the panel the player cancelled.
            popup->Log(Action::cancel);
            popup->Close(moverHandle.Get(), {}, false, true);
        });
    };
    bindClose(RatingMover, _closeRating);
    bindClose(FeedbackMover, _closeFeedback);
    bindClose(HighRatingMover, _closeHighRating);
    if (engine::Button* button = FeedBackBtn.Get())
        button->onClick.Subscribe([self] {
            if (RatingGuidePopup* popup = self.Get()) popup->ClickFeedBack();
        });
    if (engine::Button* button = GoToRatingBtn.Get())
        button->onClick.Subscribe([self] {
            if (RatingGuidePopup* popup = self.Get()) popup->GoToRating();
        });
    _heartList.clear();
    if (engine::Transform* group = HeartGroup.Get()) {
        for (int i = 0; i < group->childCount(); ++i) {
            engine::GameObject* child = group->GetChild(i)->gameObject();
            engine::Toggle* heart = child->GetComponent<engine::Toggle>();
            if (!heart) continue;
            // The toggle only displays the score. With its own input off, a tap reaches the popup
            // through the trigger alone and cannot flip a single heart.
            heart->SetInteractable(false);
            heart->SetIsOnWithoutNotify(false);
            // Counts the hearts found so far, not the children: with children heart, label, heart
            // the indices are 0 and 1. Rate compares these indices with positions in the same
            // list, so both must keep this order.
            const int index = static_cast<int>(_heartList.size());
            RatingHeartTrigger* trigger = child->GetComponent<RatingHeartTrigger>();
            // An existing trigger is reused, so an object that already carries one does not get
            // two.
            if (!trigger) trigger = child->AddComponent<RatingHeartTrigger>();
            trigger->onClick = [self, index] {
                if (RatingGuidePopup* popup = self.Get()) popup->Rate(index);
            };
            _heartList.emplace_back(heart);
        }
    }
    if (engine::CanvasGroup* group = heartCanvasGroup.Get()) group->SetInteractable(true);
    TranslatedRichTextUIExtensions::SetStringParam(HighRatingMessage.Get(), kStoreName);
}

void RatingGuidePopup::ShowGuide(engine::Transform* mover) {
    gameObject()->SetActive(true);
    if (mover) {
        // Stops a scale tween still running on this panel, which would otherwise fight with the
        // new one over the scale.
        engine::Tween::Kill(mover);
        // Shrunk to zero before the object is activated below, so the panel does not flash up at
        // full size.
        mover->SetLocalScale(engine::Vector3::zero);
        engine::Tween::DOScale(*mover, engine::Vector3::one, kScaleSeconds)->SetEase(engine::Ease::OutBack).SetUpdate(true);
        mover->gameObject()->SetActive(true);
    }
    if (engine::GameObject* dim = Dim.Get()) dim->SetActive(true);
    // The extra null test matters: a null mover would otherwise equal an unassigned panel and take
    // its stage. A null mover ends up as the heart stage.
    if (mover && mover == HighRatingMover.Get()) tgaLogRatingStage = Stage::score;
    else if (mover && mover == FeedbackMover.Get()) tgaLogRatingStage = Stage::feedback;
    else tgaLogRatingStage = Stage::heart;
    // Comes after the stage is chosen, since Log reads it.
    Log(Action::show);
}

// Turns a zero-based heart into a score. Index 2 lights hearts 0 to 2, logs the action with value
// 3 and leads to the feedback panel; index 3 lights four, logs 4 and leads to the high-rating
// panel.
void RatingGuidePopup::Rate(int index) {
    // The hearts are set by the first tap only.
    if (_rated || index < 0 || index >= 5) return;
    _rated = true;
    for (std::size_t i = 0; i < _heartList.size(); ++i)
        if (engine::Toggle* heart = _heartList[i].Get()) heart->SetIsOnWithoutNotify(static_cast<int>(i) <= index);
    if (engine::CanvasGroup* group = heartCanvasGroup.Get()) group->SetInteractable(false);
    // Relies on the Action values 1 to 5 standing for the number of hearts. It is logged before
    // the next panel changes the stage.
    Log(static_cast<Action>(index + 1));
    const engine::Handle<RatingGuidePopup> self(this);
    const bool high = index > 2;
    // The popup must survive this close, hence the last false: the callback shows the next panel
    // on the same object.
    Close(RatingMover.Get(), [self, high] {
        RatingGuidePopup* popup = self.Get();
        if (!popup) return;
        popup->ShowGuide(high ? popup->HighRatingMover.Get() : popup->FeedbackMover.Get());
    }, false, false);
}

void RatingGuidePopup::ClickFeedBack() {
    Log(Action::feedback);
    ProvideFeedback();
    Close(HighRatingMover.Get(), {}, false, true);
}

void RatingGuidePopup::ProvideFeedback() {
    GameStateManager* manager = GameStateManager::Instance();
    // The cast gives null when the manager is absent or its menu is of another type; then no mail
    // is opened, but the popup still closes.
    if (auto* options = manager ? dynamic_cast<OptionsMenu*>(manager->optionsMenu()) : nullptr) options->ProvideFeedback();
    Close(HighRatingMover.Get(), {}, false, true);
}

void RatingGuidePopup::GoToRating() {
    Log(Action::of_course);
    Close(HighRatingMover.Get(), {}, false, true);
    // Written before the store address is looked up, so the value is stored even if the page
    // cannot be opened.
    if (TourData* store = TourData::Instance) PlayerValueHelper::SetValue(store->PlayerHasRated.get(), 1);
    DeploymentSettings* deployment = DeploymentSettings::Instance();
    if (!deployment || deployment->storePageAddress.empty()) {
        engine::Log::Warning("Rating: no store page in the deployment settings");
        return;
    }
    if (engine::Status opened = engine::OpenURL(deployment->storePageAddress); !opened)
        engine::Log::Warning("Rating: could not open the store page: " + opened.message);
}

void RatingGuidePopup::Close(engine::Transform* mover, std::function<void()> onClose, bool immediately,
                             bool destroyAfterClose) {
    const engine::Handle<RatingGuidePopup> self(this);
    const engine::Handle<engine::Transform> moverHandle(mover);
    // The order inside matters: the old panel is hidden first, then the callback may show the next
    // one, and destruction comes last so that the callback still finds the popup alive.
    auto finish = [self, moverHandle, onClose = std::move(onClose), destroyAfterClose] {
        if (engine::Transform* closed = moverHandle.Get()) closed->gameObject()->SetActive(false);
        if (onClose) onClose();
        if (RatingGuidePopup* popup = self.Get(); popup && destroyAfterClose) engine::Destroy(popup->gameObject());
    };
    if (mover) engine::Tween::Kill(mover);
    // With no panel there is nothing to animate, so the callback runs inside this call and not
    // after kScaleSeconds. Callers must cope with both timings.
    if (immediately || !mover) {
        finish();
        return;
    }
    engine::Tween::DOScale(*mover, engine::Vector3::zero, kScaleSeconds)
        ->SetEase(engine::Ease::InBack)
        .SetUpdate(true)
        .OnComplete(std::move(finish));
}

// Lists the references set from outside. The three close buttons, the heart list and the state
// flags are absent because InitPopup and the later steps fill them at run time.
void RatingGuidePopup::DescribeFields(engine::FieldList<RatingGuidePopup>& f) {
    f.Add("RatingMover", &RatingGuidePopup::RatingMover);
    f.Add("FeedbackMover", &RatingGuidePopup::FeedbackMover);
    f.Add("HighRatingMover", &RatingGuidePopup::HighRatingMover);
    f.Add("FeedBackBtn", &RatingGuidePopup::FeedBackBtn);
    f.Add("GoToRatingBtn", &RatingGuidePopup::GoToRatingBtn);
    f.Add("HighRatingMessage", &RatingGuidePopup::HighRatingMessage);
    f.Add("Dim", &RatingGuidePopup::Dim);
    f.Add("HeartGroup", &RatingGuidePopup::HeartGroup);
    f.Add("heartCanvasGroup", &RatingGuidePopup::heartCanvasGroup);
}

} // namespace vurn
