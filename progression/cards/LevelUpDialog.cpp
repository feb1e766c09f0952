// LevelUpDialog: the older level-up banner.
#include "progression/cards/LevelUpDialog.h"

#include "engine/ProcessInstance.h"
#include "engine/animation/Animation.h"
#include "engine/content/JsonTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RichTextUI.h"
#include "playerdata/PlayerValueHelper.h"
#include "progression/TourData.h"

namespace vurn {

// Steps a banner through opening, closing and hiding, one state at a time. LevelUpOccured only
// raises a flag; Update does the work, starting each clip and moving on when the previous one has
// stopped. The instance is installed in Start and removed in OnDestroy.
LevelUpDialog* LevelUpDialog::Instance() { return engine::ProcessInstance<LevelUpDialog>::Get(); }

void LevelUpDialog::Awake() {
    if (engine::GameObject* container = containerObject.Get()) container->SetActive(false);
}

void LevelUpDialog::Start() { engine::ProcessInstance<LevelUpDialog>::Install(this); }

void LevelUpDialog::OnDestroy() { engine::ProcessInstance<LevelUpDialog>::Remove(this); }

// Activates the dialog's own object, not the container, which stays hidden until Update opens it.
void LevelUpDialog::LevelUpOccured() {
    gameObject()->SetActive(true);
    performLevelUp = true;
}

// A missing player counts as stopped, so the banner still runs through its states and closes
// instead of waiting forever.
bool LevelUpDialog::AnimationStopped() const {
    const engine::Animation* player = animation.Get();
    return !player || !player->isPlaying();
}

void LevelUpDialog::Update() {
    TourData* store = TourData::Instance;
    if (!performLevelUp || !store) return;
    // Holds every state, not just the first: with level 5 reached and 4 still displayed, nothing
    // advances until both read 5.
    if (PlayerValueHelper::GetValue(store->DisplayLevel.get(), 0) != PlayerValueHelper::GetValue(store->Level.get(), 0))
        return;
    switch (state) {
        case State::None:
            if (engine::GameObject* container = containerObject.Get()) container->SetActive(true);
            if (engine::Animation* player = animation.Get()) player->Play("LevelUpIn");
            state = State::AnimatingIn;
            break;
        case State::AnimatingIn:
            if (!AnimationStopped()) break;
            if (engine::Animation* player = animation.Get()) player->Play("LevelUpOut");
            state = State::AnimatingOut;
            break;
        case State::AnimatingOut:
            if (!AnimationStopped()) break;
            // Cleared only at the end, so calls made while the banner runs merge into that one
            // run.
            performLevelUp = false;
            if (engine::GameObject* container = containerObject.Get()) container->SetActive(false);
            state = State::None;
            break;
        case State::In: break;
    }
}

void LevelUpDialog::DescribeFields(engine::FieldList<LevelUpDialog>& f) {
    f.Add("containerObject", &LevelUpDialog::containerObject);
    f.Add("animation", &LevelUpDialog::animation);
    f.Add("title", &LevelUpDialog::title);
}

} // namespace vurn
