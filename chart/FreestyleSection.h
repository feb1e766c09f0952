#pragma once

#include <vector>

namespace vurn {

// A hold section of a playable chart: the run of notes from a hold start to its
// last continuation, with the shape segments drawn between them.
class FreestyleSection {
public:
    enum class EndType : int { FadeOff = 0, Release = 1, NumTypes = 2 };
    enum class CurveType : int { Cos = 0, SemiCircle = 1, SemiCircleInverted = 2, Straight = 3, Fill = 4, NumTypes = 5 };

    struct Segment {
        float time = 0.0f;    // track time
        float center = 0.0f;  // lateral centre in columns
        float size = 0.0f;    // width in columns
        CurveType curveType = CurveType::Cos;

        float Min() const { return center - size / 2.0f; }
        float Max() const { return center + size / 2.0f; }
    };

    int firstNoteIndex = 0;
    int endNoteIndex = 0;
    int hitNoteAtEnd = -1;
    int color = 0;
    EndType endType = EndType::FadeOff;
    std::vector<Segment> segments;
};

}  // namespace vurn
