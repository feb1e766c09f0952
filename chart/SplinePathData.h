#pragma once

#include "engine/content/Asset.h"

namespace vurn {

// The track path asset of a chart. The path simulation that reads it comes
// later; for now a chart only holds it.
class SplinePathData : public engine::Asset {
public:
    static void DescribeFields(engine::FieldList<SplinePathData>& f) { f.Base<engine::Asset>(); }
};

namespace detail {
inline const engine::RegisterType<SplinePathData, engine::Asset> splinePathDataType{"vurn::SplinePathData"};
}

}  // namespace vurn
