#pragma once
// Fades a sprite with a menu's in-amount, hiding it while the menu is out.

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {
class SpriteRenderer;
}

namespace vurn {

class VurnMenu;

class FadeWithMenu : public engine::MonoBehaviour {
public:
    engine::Handle<VurnMenu> menu;
    engine::Handle<engine::SpriteRenderer> spriteToFade;

    static void DescribeFields(engine::FieldList<FadeWithMenu>& f);

protected:
    void Update() override;
};

namespace detail {
inline const engine::RegisterType<FadeWithMenu, engine::MonoBehaviour> fadeWithMenuRegistration{"vurn::FadeWithMenu"};
} // namespace detail

} // namespace vurn
