#pragma once
// Forward declarations of the input library's types.

namespace vurn {

class InputMapping;
enum class GameControllerType : int;
class IGameController;
class IMappableGameController;
class IKey;
class IInputService;
class BaseGameController;
class KeyboardKey;
class MouseKey;
class MidiKey;
class DJHeroKey;
class AxisPressChecker;
class AbstractSerializableControl;
class WacomMultiTouch;

} // namespace vurn
