#pragma once
// A hold section of a playable chart: its notes and the shape segments drawn between them.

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

    // Time of the first segment (0 without segments); EndTime of the last.
    float Time() const { return segments.empty() ? 0.0f : segments.front().time; }
    float EndTime() const { return segments.empty() ? 0.0f : segments.back().time; }
    // The last segment at or before `time`; -1 before the first.
    int GetLastSegmentIndexForTime(float time) const;
    // The quarter-circle ease of the semicircle curves, 0 at t = 0 and 1 at t = 1.
    static float CircleCurve(float t);
    // The section's shape at a time; with straightenFills a fill moves straight
    // instead of widening to cover both ends.
    Segment GetMinMaxColumnForTime(float forTime, bool straightenFills) const;
};

}  // namespace vurn
