#pragma once
// A lock image with texts, recoloured together.
#include <vector>

#include "engine/Fwd.h"
#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/math/Color.h"

namespace vurn {

struct LockedMessage {
    engine::Handle<engine::Image> lockImage;
    std::vector<engine::Handle<engine::RichTextUI>> lockMessageTexts;

    // Missing parts are skipped.
    void ChangeMessageColor(engine::Color color);

    static void DescribeFields(engine::FieldList<LockedMessage>& f) {
        f.Add("lockImage", &LockedMessage::lockImage);
        f.Add("lockMessageTexts", &LockedMessage::lockMessageTexts);
    }
};

} // namespace vurn
