#pragma once
// One reward icon of an opened mail: its number ("X {0}"), a duration for the
// timed items, nothing for the remove-ads item.

#include <string>

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {
class RichTextUI;
}

namespace vurn {

struct MailReward;
class SetRawImageFromRenderTexture;

class MailRewardItem : public engine::MonoBehaviour {
public:
    engine::Handle<SetRawImageFromRenderTexture> ItemImage;
    engine::Handle<engine::RichTextUI> ItemNum;
    std::string NumFormat = "X {0}";

    void FreshItem(const MailReward& reward);
    // NumFormat with its "{0}" replaced by the value.
    std::string FormatNumber(std::uint64_t value) const;

    static void DescribeFields(engine::FieldList<MailRewardItem>& f);
};

namespace detail {
inline const engine::RegisterType<MailRewardItem, engine::MonoBehaviour> mailRewardItemRegistration{
    "vurn::MailRewardItem"};
} // namespace detail

} // namespace vurn
