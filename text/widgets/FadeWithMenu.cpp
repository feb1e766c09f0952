// FadeWithMenu: a sprite's alpha follows its menu's in-amount.
#include "text/widgets/FadeWithMenu.h"

#include <cmath>

#include "engine/content/JsonTraits.h"
#include "engine/render/SpriteRenderer.h"
#include "ui/menus/VurnMenu.h"

namespace vurn {

// Copies the menu's in-amount into the sprite's alpha on each update and switches the renderer to
// match.
void FadeWithMenu::Update() {
    const VurnMenu* source = menu.Get();
    engine::SpriteRenderer* sprite = spriteToFade.Get();
    if (!source || !sprite) return;
    const float amount = source->InAmount();
    sprite->color.a = amount;
    // Near-zero amounts count as hidden: 0.0005 disables the sprite, 0.01 keeps it. The renderer
    // is touched just when that state flips.
    const bool shown = std::fabs(amount) > 0.001f;
    if (sprite->enabled() != shown) sprite->SetEnabled(shown);
}

void FadeWithMenu::DescribeFields(engine::FieldList<FadeWithMenu>& f) {
    f.Add("menu", &FadeWithMenu::menu);
    f.Add("spriteToFade", &FadeWithMenu::spriteToFade);
}

} // namespace vurn
