// ItemUnlockedDialog: the older dialog of unlocked items.
#include "progression/cards/ItemUnlockedDialog.h"

#include "engine/animation/Animation.h"
#include "engine/content/JsonTraits.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextUI.h"
#include "framework/assets/SpriteAssetReference.h"
#include "framework/bundles/AnalyticsFront.h"
#include "playerdata/PlayerValueHelper.h"
#include "progression/TourData.h"
#include "progression/cards/LevelUpDialog.h"

namespace vurn {

namespace {

// Runs the dialog as a small state machine stepped by Update. QueueItem fills the queue; once this
// check finds the displayed level equal to the real one, the level-up dialog is idle and the
// images are done, the items are put into rows and animated in. A press in state In moves to
// Dismiss, where the choices are reported, and the queue is emptied after the closing animation.
// Row index and queue index are the same number throughout, which is how a press finds its item.
bool LevelShownInFull() {
    TourData* store = TourData::Instance;
    return store && PlayerValueHelper::GetValue(store->DisplayLevel.get(), 0) ==
                        PlayerValueHelper::GetValue(store->Level.get(), 0);
}

void SetRowText(const engine::Handle<engine::RichTextUI>& text, const std::string& value) {
    if (engine::RichTextUI* shown = text.Get()) shown->SetText(value);
}

} // namespace

void ItemUnlockedDialog::Awake() {
    if (engine::RichTextUI* text = description.Get())
        m_descriptionRect = dynamic_cast<engine::RectTransform*>(text->transform());
    if (engine::GameObject* container = containerObject.Get()) container->SetActive(false);
    // The scene's own row becomes row 0 and later serves as the template for further rows.
    if (engine::GameObject* row = firstItem.Get()) AddUIItemForObject(row);
}

void ItemUnlockedDialog::AddUIItemForObject(engine::GameObject* row) {
    UIItem item;
    item.sceneObject = row;
    item.description = row->GetComponentInChildren<engine::RichTextUI>(true);
    item.image = row->GetComponentInChildren<engine::Image>(true);
    if (engine::Button* button = row->GetComponentInChildren<engine::Button>(true)) {
        item.buttonText = button->gameObject()->GetComponentInChildren<engine::RichTextUI>(true);
        // Taken before the push below, so it equals the position this row will get in uiItems.
        const int index = static_cast<int>(uiItems.size());
        // The click handler holds a handle instead of a bare pointer, so a click after the dialog
        // is gone does nothing.
        const engine::Handle<ItemUnlockedDialog> self(this);
        item.click = std::make_shared<engine::EventSubscription>(button->onClick.SubscribeScoped([self, index] {
            if (ItemUnlockedDialog* dialog = self.Get()) dialog->ItemPressed(index);
        }));
    }
    uiItems.push_back(std::move(item));
}

void ItemUnlockedDialog::QueueItem(ItemUnlockedInfo info) {
    itemQueue.push_back(std::move(info));
    // Makes the object active so that Update can run and pick up the queue.
    gameObject()->SetActive(true);
}

void ItemUnlockedDialog::DismissPressed() {
    if (state != State::In) return;
    state = State::Dismiss;
    // With no item chosen, ReportChoices records a cancel for the queued items.
    itemPressed = -1;
}

void ItemUnlockedDialog::PlayNowPressed() {
    if (state == State::In) state = State::Dismiss;
}

void ItemUnlockedDialog::ItemPressed(int index) {
    // The first press leaves state In, so a second one cannot change the choice, and presses
    // during the animations are ignored.
    if (state != State::In) return;
    state = State::Dismiss;
    itemPressed = index;
}

bool ItemUnlockedDialog::AnimationStopped() const {
    const engine::Animation* player = animation.Get();
    // A missing animation counts as stopped; otherwise the dialog would stay in an animating state
    // for good.
    return !player || !player->isPlaying();
}

void ItemUnlockedDialog::Play(const char* clip) {
    if (engine::Animation* player = animation.Get()) player->Play(clip);
}

// On false the state stays None, so Update tries again on its next run. Nothing has been changed
// by then, because the images are checked first.
bool ItemUnlockedDialog::ShowQueuedItems() {
    // An image that failed counts as done (shown as none), so it cannot hold the dialog closed.
    for (const ItemUnlockedInfo& info : itemQueue)
        if (info.imageRef && !info.imageRef->isDoneLoading()) return false;
    engine::GameObject* original = firstItem.Get();
    // Rows are kept and reused between showings. The loop ends with one row more than there are
    // items, so 2 items give 3 rows, and the spare is hidden below.
    while (original && uiItems.size() <= itemQueue.size()) {
        engine::GameObject* row = engine::Instantiate(original, original->transform()->parent());
        // A failed copy must end the loop, since the row count would no longer grow.
        if (!row) break;
        AddUIItemForObject(row);
    }
    for (std::size_t i = 0; i < uiItems.size(); ++i) {
        UIItem& row = uiItems[i];
        engine::GameObject* object = row.sceneObject.Get();
        if (!object) continue;
        const bool used = i < itemQueue.size();
        // Also hides rows left from an earlier, longer queue.
        object->SetActive(used);
        if (!used) continue;
        const ItemUnlockedInfo& info = itemQueue[i];
        if (engine::Image* picture = row.image.Get()) picture->SetSprite(info.imageRef ? info.imageRef->asset() : nullptr);
        SetRowText(row.buttonText, info.buttonText);
        SetRowText(row.description, info.description);
    }
    // The dialog has one title, taken from the first item. Reading it needs a filled queue, which
    // Update checks before calling.
    SetRowText(title, itemQueue.front().title);
    Play("UnlockTrackIn");
    state = State::AnimatingIn;
    itemPressed = -1;
    return true;
}

void ItemUnlockedDialog::ReportChoices() const {
    IAnalyticsFront* analytics = IAnalyticsFront::Instance();
    if (!analytics) return;
    for (std::size_t i = 0; i < itemQueue.size(); ++i) {
        // With three items and the second pressed, itemPressed is 1 and the actions are ignored,
        // play, ignored.
        const char* action = itemPressed < 0 ? "cancel" : (itemPressed == static_cast<int>(i) ? "play" : "ignored");
        analytics->logUnlockedPopup(itemQueue[i].analyticStageName, action);
    }
}

void ItemUnlockedDialog::Update() {
    if (itemQueue.empty()) {
        itemPressed = -1;
        if (engine::GameObject* container = containerObject.Get()) container->SetActive(false);
        return;
    }
    const LevelUpDialog* levelUp = LevelUpDialog::Instance();
    if (!LevelShownInFull() || (levelUp && levelUp->IsBusy())) return;
    // ShowQueuedItems is called in state None alone, so an open dialog is not filled again.
    if (state == State::None && !ShowQueuedItems()) return;
    // Comes after the rows are filled, so the container does not appear with old contents.
    if (engine::GameObject* container = containerObject.Get()) container->SetActive(true);
    switch (state) {
        case State::AnimatingIn:
            if (AnimationStopped()) state = State::In;
            break;
        case State::Dismiss:
            // Dismiss lasts a single update, which makes the choices get reported once, while the
            // queue still holds the items.
            Play("UnlockTrackOut");
            state = State::AnimatingOut;
            ReportChoices();
            break;
        case State::AnimatingOut:
            if (!AnimationStopped()) break;
            state = State::None;
            // The queue is kept until the closing animation ends; the next update finds it empty
            // and hides the container.
            itemQueue.clear();
            break;
        case State::None:
        case State::In: break;
    }
}

void ItemUnlockedDialog::DescribeFields(engine::FieldList<ItemUnlockedDialog>& f) {
    f.Add("containerObject", &ItemUnlockedDialog::containerObject);
    f.Add("containerTransform", &ItemUnlockedDialog::containerTransform);
    f.Add("image", &ItemUnlockedDialog::image);
    f.Add("backing", &ItemUnlockedDialog::backing);
    f.Add("title", &ItemUnlockedDialog::title);
    f.Add("description", &ItemUnlockedDialog::description);
    f.Add("buttonText", &ItemUnlockedDialog::buttonText);
    f.Add("firstItem", &ItemUnlockedDialog::firstItem);
    f.Add("animation", &ItemUnlockedDialog::animation);
}

} // namespace vurn
