#pragma once
// The older dialog of unlocked items: queued items show as rows once their
// images have loaded and the shown level has caught up, the player picks one
// or dismisses them, and each item's choice is reported to analytics. Nothing
// in the game queues items yet.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/EnumNames.h"
#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace engine {
class Animation;
class Image;
class RectTransform;
class RichTextUI;
}

namespace vurn {

class SpriteAssetReference;

struct ItemUnlockedInfo {
    // None: the row shows no image.
    std::shared_ptr<SpriteAssetReference> imageRef;
    std::string description;
    std::string title;
    std::string buttonText;
    std::string analyticStageName;
    bool isDifficultyUnlock = false;
};

class ItemUnlockedDialog final : public engine::MonoBehaviour {
public:
    enum class State : std::int32_t { None = 0, AnimatingIn = 1, In = 2, Dismiss = 3, AnimatingOut = 4 };

    // One row of an item.
    struct UIItem {
        engine::Handle<engine::GameObject> sceneObject;
        engine::Handle<engine::RichTextUI> description;
        engine::Handle<engine::RichTextUI> buttonText;
        engine::Handle<engine::Image> image;
        std::shared_ptr<engine::EventSubscription> click;
    };

    engine::Handle<engine::GameObject> containerObject;
    engine::Handle<engine::RectTransform> containerTransform;
    engine::Handle<engine::Image> image;
    engine::Handle<engine::Image> backing;
    engine::Handle<engine::RichTextUI> title;
    engine::Handle<engine::RichTextUI> description;
    engine::Handle<engine::RichTextUI> buttonText;
    engine::Handle<engine::GameObject> firstItem;
    std::vector<UIItem> uiItems;
    engine::Handle<engine::Animation> animation;
    std::vector<ItemUnlockedInfo> itemQueue;
    State state = State::None;
    int itemPressed = -1;

    void QueueItem(ItemUnlockedInfo info);
    void DismissPressed();
    void PlayNowPressed();
    void ItemPressed(int index);

    static void DescribeFields(engine::FieldList<ItemUnlockedDialog>& f);

protected:
    void Awake() override;
    void Update() override;

private:
    void AddUIItemForObject(engine::GameObject* row);
    // False while some item's image is still loading.
    bool ShowQueuedItems();
    void ReportChoices() const;
    bool AnimationStopped() const;
    void Play(const char* clip);

    engine::Handle<engine::RectTransform> m_descriptionRect;
};

namespace detail {
inline const engine::RegisterType<ItemUnlockedDialog, engine::MonoBehaviour> itemUnlockedDialogType{
    "vurn::ItemUnlockedDialog"};
} // namespace detail

} // namespace vurn

template <>
struct engine::EnumNames<vurn::ItemUnlockedDialog::State> {
    using S = vurn::ItemUnlockedDialog::State;
    static constexpr EnumEntry<S> table[] = {{S::None, "None"},       {S::AnimatingIn, "AnimatingIn"},
                                             {S::In, "In"},           {S::Dismiss, "Dismiss"},
                                             {S::AnimatingOut, "AnimatingOut"}};
};
