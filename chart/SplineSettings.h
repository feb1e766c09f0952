#pragma once
// Tuning of the simulated track path.

#include "core/math/MathUtils.h"
#include "engine/content/Fields.h"

namespace vurn {

// Tuning of the simulated track path; the values live in the gameplay tuning template.
struct SplineSettings {
    float speed = 0.0f;                      // forward speed that places the start 10 s before time 0
    float rotationalFriction = 0.0f;         // fraction of the rotation speed kept per second
    float faceDefaultRotationAmount = 0.0f;  // gain of the torque back towards the sphere
    float maxCorrectionTorque = 0.0f;

    bool IsAbout(const SplineSettings& other) const {
        return MathUtils::IsAbout(speed, other.speed) && MathUtils::IsAbout(rotationalFriction, other.rotationalFriction) &&
               MathUtils::IsAbout(faceDefaultRotationAmount, other.faceDefaultRotationAmount) &&
               MathUtils::IsAbout(maxCorrectionTorque, other.maxCorrectionTorque);
    }

    static void DescribeFields(engine::FieldList<SplineSettings>& f) {
        f.Add("speed", &SplineSettings::speed);
        f.Add("rotationalFriction", &SplineSettings::rotationalFriction);
        f.Add("faceDefaultRotationAmount", &SplineSettings::faceDefaultRotationAmount);
        f.Add("maxCorrectionTorque", &SplineSettings::maxCorrectionTorque);
    }
};

}  // namespace vurn
