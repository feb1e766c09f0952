#pragma once
// The input source interface modules read: pointers, keys, text composition
// and the named axes and buttons navigation uses. The base reads the engine's
// input; game code derives from it to feed the interface from elsewhere.
#include <string_view>

#include "engine/content/TypeRegistry.h"
#include "engine/input/InputCodes.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

struct Touch;

class BaseInput : public UIBehaviour {
public:
    virtual std::string_view compositionString() const;
    virtual IMECompositionMode imeCompositionMode() const;
    virtual void SetImeCompositionMode(IMECompositionMode mode);
    virtual Vector2 compositionCursorPos() const;
    virtual void SetCompositionCursorPos(Vector2 position);

    virtual bool mousePresent() const;
    // Buttons 0 left, 1 right, 2 middle.
    virtual bool GetMouseButtonDown(int button) const;
    virtual bool GetMouseButtonUp(int button) const;
    virtual bool GetMouseButton(int button) const;
    virtual Vector2 mousePosition() const;
    virtual Vector2 mouseScrollDelta() const;

    virtual bool touchSupported() const;
    // Real touches only: the fingers the engine makes from the mouse reach
    // the interface as the mouse.
    virtual int touchCount() const;
    // An all-zero touch for an index out of range.
    virtual const Touch& GetTouch(int index) const;

    // "Horizontal" (right positive) and "Vertical" (up positive): the arrow
    // keys, a pad's d-pad or its left stick, whichever is pushed furthest.
    virtual float GetAxisRaw(std::string_view axisName) const;
    // "Submit" (Return, Enter, Space or a pad's A) and "Cancel" (Escape or a
    // pad's B), pressed this frame.
    virtual bool GetButtonDown(std::string_view buttonName) const;
};

namespace detail {
inline const RegisterType<BaseInput, MonoBehaviour> baseInputRegistration{"engine::BaseInput"};
} // namespace detail

} // namespace engine
