#pragma once
// The small options pop-up of the top bar: a dim background and two buttons,
// one to the options menu and one to the mailbox, each of which also closes
// it; it scales in with a back-out ease and out linearly, on unscaled time.

#include "engine/Object.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
}

namespace vurn {

class OptionsPopupMenu final : public engine::MonoBehaviour {
public:
    engine::Handle<engine::Transform> Mover;
    engine::Handle<engine::Button> DimButton;
    engine::Handle<engine::Button> MailboxButton;
    engine::Handle<engine::Button> OptionsMenuButton;
    engine::Handle<engine::GameObject> NewMailBadge;

    // Once, by the top bar: each button also closes the pop-up; then it closes.
    void Init();
    void Show(bool showImmediately);
    void Close() { Close(false); }
    void Close(bool closeImmediately);

    static void DescribeFields(engine::FieldList<OptionsPopupMenu>& f) {
        f.Add("Mover", &OptionsPopupMenu::Mover);
        f.Add("DimButton", &OptionsPopupMenu::DimButton);
        f.Add("MailboxButton", &OptionsPopupMenu::MailboxButton);
        f.Add("OptionsMenuButton", &OptionsPopupMenu::OptionsMenuButton);
        f.Add("NewMailBadge", &OptionsPopupMenu::NewMailBadge);
    }
};

inline const engine::RegisterType<OptionsPopupMenu, engine::MonoBehaviour> optionsPopupMenuType{
    "vurn::OptionsPopupMenu"};

} // namespace vurn
