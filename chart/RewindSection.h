#pragma once
// A stretch of a chart that plays back in reverse.

#include "engine/content/Fields.h"

namespace vurn {

// A stretch of a chart that plays back in reverse. Only the two times are
// stored; the rest is state of a play.
struct RewindSection {
    float startTime = 0.0f;
    float endTime = 0.0f;
    float rewindDuration = 0.0f;
    float rewindTimer = 0.0f;
    float rewindVelocity = 0.0f;

    static void DescribeFields(engine::FieldList<RewindSection>& f) {
        f.Add("startTime", &RewindSection::startTime);
        f.Add("endTime", &RewindSection::endTime);
    }
};

}  // namespace vurn
