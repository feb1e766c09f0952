#pragma once
// The colour kind of each wedge the wheel makes: the wedges' colour applier
// belongs to rendering, which installs this through `engine::ProcessInstance`.
#include "chart/Note.h"
#include "engine/Fwd.h"
#include "engine/SeamRegistry.h"

namespace vurn {

class IWheelWedgeColoring {
public:
    virtual ~IWheelWedgeColoring() = default;
    // Gives the colour applier in the wedge (or its children, inactive ones too) the colour kind. Base: nothing.
    virtual void SetWedgeColorType(engine::GameObject& wedge, NoteColorType type) {
        static_cast<void>(wedge), static_cast<void>(type);
    }
};

inline const bool kWheelWedgeColoringSeam = engine::RegisterSeam<IWheelWedgeColoring>(
    "IWheelWedgeColoring", "judging/WheelWedgeColoring.h", "rendering's wedge colour applier",
    "every wedge keeps the colour kind its template gives it");

} // namespace vurn
