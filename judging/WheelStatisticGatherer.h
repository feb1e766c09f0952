#pragma once
// The wheel statistics recorder, which records nothing in this game.
#include <string>
#include <string_view>

namespace vurn {

class Wheel;

// The wheel statistics recorder. Nothing is recorded in this game: the
// operations are empty and nothing makes samples; the sample's CSV form stays
// for whoever records them.
class WheelStatisticGatherer {
public:
    struct WheelStateSample {
        float inputTime = 0.0f;
        float rotationDelta = 0.0f;
        float rotationDeltaChange = 0.0f;
        float wheelAngle = 0.0f;
        float rotationSpeed = 0.0f;

        static std::string_view CSVHeader() {
            return "Input_Time, Rotation_Delta, Rotation_Delta_Change, Wheel_Angle, Rotation_Speed";
        }
        // The five values in header order, each in its shortest exact form.
        std::string CSVLine() const;
    };

    static void StartRecording() {}
    static void GrabStatsForWheel(const Wheel& /*wheel*/) {}
    static void EndRecording() {}
};

} // namespace vurn
