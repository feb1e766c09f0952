// WheelStatisticGatherer: a wheel sample's CSV line.
#include "judging/WheelStatisticGatherer.h"

#include <charconv>
#include <cmath>

namespace vurn {

namespace {

// The invariant culture's default float text: the shortest form that reads
// back exactly ("2", "0.25", "-3"), with the culture's words for the specials.
void AppendFloat(std::string& out, float value) {
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0.0f ? "Infinity" : "-Infinity";
        return;
    }
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

} // namespace

std::string WheelStatisticGatherer::WheelStateSample::CSVLine() const {
    std::string line;
    const float values[] = {inputTime, rotationDelta, rotationDeltaChange, wheelAngle, rotationSpeed};
    for (std::size_t i = 0; i < std::size(values); ++i) {
        if (i > 0) line += ", ";
        AppendFloat(line, values[i]);
    }
    return line;
}

} // namespace vurn
