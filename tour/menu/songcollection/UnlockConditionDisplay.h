#pragma once
// The coin or level condition badge beside a song's buttons: met or not in
// its colours, a check or a lock, and the number (the level or the price).

#include <tuple>

#include "engine/Object.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
class RectTransform;
}

namespace vurn {

class TranslatedRichTextUI;

class UnlockConditionDisplay : public engine::MonoBehaviour {
public:
    struct UnlockState {
        // (met, second flag, number); either flag shows the check.
        std::tuple<bool, bool, int> values{false, false, 0};

        bool met() const { return std::get<0>(values); }
        bool secondFlag() const { return std::get<1>(values); }
        int number() const { return std::get<2>(values); }
        friend bool operator==(const UnlockState&, const UnlockState&) = default;
    };

    engine::Handle<TranslatedRichTextUI> text;
    engine::Handle<engine::Image> icon;
    UnlockState currentUnlockState;

    // Stores and redraws only on a change.
    void SetState(const UnlockState& unlockState);
    engine::RectTransform* rectTrans();
    int RefreshCount() const { return refreshCount; }

    static void DescribeFields(engine::FieldList<UnlockConditionDisplay>& f);

private:
    void Refresh();

    engine::Handle<engine::RectTransform> _rectTrans;
    bool hasState = false;
    int refreshCount = 0;
};

namespace detail {
inline const engine::RegisterType<UnlockConditionDisplay, engine::MonoBehaviour> unlockConditionDisplayRegistration{
    "vurn::UnlockConditionDisplay"};
} // namespace detail

} // namespace vurn
