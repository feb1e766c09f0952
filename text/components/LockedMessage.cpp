// The lock image and its texts, recoloured together.
#include "text/components/LockedMessage.h"

#include "engine/content/Json.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextUI.h"

namespace vurn {

void LockedMessage::ChangeMessageColor(engine::Color color) {
    if (engine::Image* image = lockImage.Get()) image->SetColor(color);
    for (const auto& text : lockMessageTexts)
        if (engine::RichTextUI* t = text.Get()) t->SetColor(color);
}

} // namespace vurn
