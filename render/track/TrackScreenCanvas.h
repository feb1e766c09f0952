/*
 * Holds handles to the play screen's canvas, its HUD containers and their positions, with no
 * behaviour of its own. The field list pairs each handle with a name, and the registration at the
 * end makes the component known to the engine under its type name.
 */
#pragma once
// The play screen's canvas and HUD containers, held for track play.
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Canvas.h"

namespace vurn {

class TrackScreenCanvas : public engine::MonoBehaviour {
public:
    engine::Handle<engine::Canvas> menuCanvas;
    engine::Handle<engine::GameObject> hudBottomContainer, hudTopContainer, hudContainer;
    engine::Handle<engine::RectTransform> hudBottomPosition, hudTopPosition;

    static void DescribeFields(engine::FieldList<TrackScreenCanvas>& f) {
        f.Add("menuCanvas", &TrackScreenCanvas::menuCanvas);
        f.Add("hudBottomContainer", &TrackScreenCanvas::hudBottomContainer);
        f.Add("hudTopContainer", &TrackScreenCanvas::hudTopContainer);
        f.Add("hudContainer", &TrackScreenCanvas::hudContainer);
        f.Add("hudBottomPosition", &TrackScreenCanvas::hudBottomPosition);
        f.Add("hudTopPosition", &TrackScreenCanvas::hudTopPosition);
    }
};

namespace detail {
// An inline variable has one definition however many sources include this header, so the type is
// registered once.
inline const engine::RegisterType<TrackScreenCanvas, engine::MonoBehaviour> trackScreenCanvasType{"vurn::TrackScreenCanvas"};
} // namespace detail

} // namespace vurn
