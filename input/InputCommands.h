/*
 * Gives command input three number vocabularies, each an enum paired with a table of its
 * spellings. InputMapping passes a command to the controllers of the registered services, uses the
 * controller type to narrow a query and to tell which device answered last, and hands the action
 * set on to the controllers. The enums live inside vurn, while the EnumNames specialisations come
 * after that namespace closes, because they specialise a template of engine. A new enumerator
 * needs an unused number and a row in its table, and the number ranges in InputMapping's debug
 * command list must still fit.
 */
#pragma once
// The commands game code asks for, the action sets bindings live in and the
// kinds of controller. Values are stored in mapping assets and the player's
// stored bindings, so each one is fixed for good.
#include <cstdint>

#include "engine/EnumNames.h"

namespace vurn {

// The kind of controller that gave input.
enum class GameControllerType : std::int32_t {
    // Doubles as no particular type: InputMapping::GetKeyDown takes it as any controller, and
    // LastControllerType returns it when there is no last controller.
    Null = 0,
    Keyboard = 1,
    Mouse = 2,
    Midi = 3,
    // Reserved for game pads.
    Controller = 4,
    DJHero = 5,
};

namespace input_commands {

// Bindings under None answer in every action set.
enum class ActionSets : std::int32_t { None = 0, Gameplay = 1, Menu = 2 };

// InputMapping keys its last-controller map by these values and builds its debug command list
// partly from runs of them, so the numbers carry meaning beyond telling commands apart.
enum class VurnCommands : std::int32_t {
    // Zero is a real command, so a zeroed value cannot stand for no command.
    // InputMapping::VirtualPress and TriggerInput both start out as this one.
    AddCuePoint = 0,
    RemoveCuePoint = 1,
    GoToNextCuePoint = 2,
    GoToPreviousCuePoint = 3,
    ReturnToCuePoint = 4,
    CycleDifficultyLayer = 5,
    EditorPlayPause = 6,
    MoveOneBarRight = 7,
    MoveOneBarLeft = 8,
    PlaybackSlow = 9,
    OpenEditor = 10,
    SetLoopPoint = 11,
    GoToLoopPoint = 12,
    ChangeNoteColour = 13,
    DeleteNote = 14,
    QuantizeNote = 15,
    SpreadNotesEqually = 16,
    AddTapNote = 17,
    AddNote = 18,
    // Last of the run 0 to 19 that InputMapping adds to its debug command list with one loop.
    AddDrumBeat = 19,
    AddSpinLeft = 20,
    AddWorm = 21,
    MirrorNotes = 22,
    AlternatePress = 23,
    // Ends the second debug run, 20 to 24; the wheel and drum taps that follow are outside it.
    TakeScreenshot = 24,
    TapWheelButton = 25,
    TapDrumButton = 26,
    SpinToTheLeft = 27,
    SpinToTheRight = 28,
    MidiWheelDelta = 29,
    MidiGrabWheel = 30,
    // InputMapping::Update queries this one itself, whether or not game code asks for it.
    CursorWheelDelta = 31,
    CursorGrabWheel = 32,
    Submit = 33,
    Cancel = 34,
    ChangeDifficulty = 35,
    // Named singly in the debug command list, since its neighbours 35 and 37 are not in it.
    DebugPause = 36,
    ControllerWheelDelta = 37,
    ControllerTapWheel = 38,
    // Starts the third debug run, 39 to 48.
    CopyNotes = 39,
    SwapColours = 40,
    MinuteMovementModifier = 41,
    DebugCompleteSong = 42,
    ChangeEditorMode = 43,
    AddBeatTiming = 44,
    StartTappingBPM = 45,
    TapBPM = 46,
    SetCurrentBPMFromTap = 47,
    // Ends the third debug run; RestartSong at 49 is left out of the list.
    AccelerandoBPM = 48,
    RestartSong = 49,
    AddCheckpoint = 50,
    ToggleInvincibility = 51,
    Up = 52,
    Down = 53,
    Right = 54,
    Left = 55,
    OpenPlayerServiceInputDebug = 56,
    Pause = 57,
    Exit = 58,
    AddBarToBeginningOfClipSection = 59,
    RemoveBarFromBeginningOfClipSection = 60,
    AddBarToEndOfClipSection = 61,
    RemoveBarFromEndOfClipSection = 62,
    InsertClipSection = 63,
    IncreaseBeginningClipSectionFade = 64,
    DecreaseBeginningClipSectionFade = 65,
    ChangeBeginningClipSectionFadeType = 66,
    IncreaseEndClipSectionFade = 67,
    DecreaseEndClipSectionFade = 68,
    ChangeEndClipSectionFadeType = 69,
    ToggleSpectrumData = 70,
    ToggleCurrentClipInfo = 71,
    ChangeSongAxis = 72,
    MotionGrabWheel = 73,
    JoystickMenu = 74,
    // One value, two names.
    AddDrumBeat_White = 75,
    // Equal to AddDrumBeat_White, so a comparison or a map keyed by command cannot tell the two
    // apart, and a switch with a case for both does not compile.
    ControllerWheelDelta_Left = 75,
    ControllerWheelDelta_Right = 76,
    AddScratchSection = 77,
    LoopPracticeSection = 78,
    ControllerWheelDelta_Alt = 79,
    // A marker, not the largest value.
    Count = 80,
    // Lies above Count, so an array of Count elements has indexes 0 to 79 and no place for 81.
    Context = 81,
};

} // namespace input_commands
} // namespace vurn

// The specialisation must be seen before any code uses the names of this enum, which is why it
// sits beside the enum in the same header.
template <>
struct engine::EnumNames<vurn::GameControllerType> {
    using T = vurn::GameControllerType;
    // The compiler does not ask for a row when an enumerator is added, so the table has to be
    // extended by hand.
    static constexpr EnumEntry<T> table[] = {{T::Null, "Null"},   {T::Keyboard, "Keyboard"},     {T::Mouse, "Mouse"},
                                             {T::Midi, "Midi"},   {T::Controller, "Controller"}, {T::DJHero, "DJHero"}};
};

// Written at global scope with the qualified name, because a specialisation of an engine template
// cannot be declared inside vurn.
template <>
struct engine::EnumNames<vurn::input_commands::ActionSets> {
    using A = vurn::input_commands::ActionSets;
    // A constexpr static member is implicitly inline, so the header can be included in many
    // sources without duplicate definitions.
    static constexpr EnumEntry<A> table[] = {{A::None, "None"}, {A::Gameplay, "Gameplay"}, {A::Menu, "Menu"}};
};

// Every name, in value order: 83 entries, 75 under both its names.
template <>
struct engine::EnumNames<vurn::input_commands::VurnCommands> {
    using C = vurn::input_commands::VurnCommands;
    // Value 75 has two rows, so either spelling leads to 75, but the number alone does not tell
    // which spelling was meant. The values 0 to 81 make 82 distinct numbers, and the second name
    // brings the rows to 83.
    static constexpr EnumEntry<C> table[] = {
        {C::AddCuePoint, "AddCuePoint"}, {C::RemoveCuePoint, "RemoveCuePoint"},
        {C::GoToNextCuePoint, "GoToNextCuePoint"}, {C::GoToPreviousCuePoint, "GoToPreviousCuePoint"},
        {C::ReturnToCuePoint, "ReturnToCuePoint"}, {C::CycleDifficultyLayer, "CycleDifficultyLayer"},
        {C::EditorPlayPause, "EditorPlayPause"}, {C::MoveOneBarRight, "MoveOneBarRight"},
        {C::MoveOneBarLeft, "MoveOneBarLeft"}, {C::PlaybackSlow, "PlaybackSlow"}, {C::OpenEditor, "OpenEditor"},
        {C::SetLoopPoint, "SetLoopPoint"}, {C::GoToLoopPoint, "GoToLoopPoint"},
        {C::ChangeNoteColour, "ChangeNoteColour"}, {C::DeleteNote, "DeleteNote"}, {C::QuantizeNote, "QuantizeNote"},
        {C::SpreadNotesEqually, "SpreadNotesEqually"}, {C::AddTapNote, "AddTapNote"}, {C::AddNote, "AddNote"},
        {C::AddDrumBeat, "AddDrumBeat"}, {C::AddSpinLeft, "AddSpinLeft"}, {C::AddWorm, "AddWorm"},
        {C::MirrorNotes, "MirrorNotes"}, {C::AlternatePress, "AlternatePress"},
        {C::TakeScreenshot, "TakeScreenshot"}, {C::TapWheelButton, "TapWheelButton"},
        {C::TapDrumButton, "TapDrumButton"}, {C::SpinToTheLeft, "SpinToTheLeft"},
        {C::SpinToTheRight, "SpinToTheRight"}, {C::MidiWheelDelta, "MidiWheelDelta"},
        {C::MidiGrabWheel, "MidiGrabWheel"}, {C::CursorWheelDelta, "CursorWheelDelta"},
        {C::CursorGrabWheel, "CursorGrabWheel"}, {C::Submit, "Submit"}, {C::Cancel, "Cancel"},
        {C::ChangeDifficulty, "ChangeDifficulty"}, {C::DebugPause, "DebugPause"},
        {C::ControllerWheelDelta, "ControllerWheelDelta"}, {C::ControllerTapWheel, "ControllerTapWheel"},
        {C::CopyNotes, "CopyNotes"}, {C::SwapColours, "SwapColours"},
        {C::MinuteMovementModifier, "MinuteMovementModifier"}, {C::DebugCompleteSong, "DebugCompleteSong"},
        {C::ChangeEditorMode, "ChangeEditorMode"}, {C::AddBeatTiming, "AddBeatTiming"},
        {C::StartTappingBPM, "StartTappingBPM"}, {C::TapBPM, "TapBPM"},
        {C::SetCurrentBPMFromTap, "SetCurrentBPMFromTap"}, {C::AccelerandoBPM, "AccelerandoBPM"},
        {C::RestartSong, "RestartSong"}, {C::AddCheckpoint, "AddCheckpoint"},
        {C::ToggleInvincibility, "ToggleInvincibility"}, {C::Up, "Up"}, {C::Down, "Down"}, {C::Right, "Right"},
        {C::Left, "Left"}, {C::OpenPlayerServiceInputDebug, "OpenPlayerServiceInputDebug"}, {C::Pause, "Pause"},
        {C::Exit, "Exit"}, {C::AddBarToBeginningOfClipSection, "AddBarToBeginningOfClipSection"},
        {C::RemoveBarFromBeginningOfClipSection, "RemoveBarFromBeginningOfClipSection"},
        {C::AddBarToEndOfClipSection, "AddBarToEndOfClipSection"},
        {C::RemoveBarFromEndOfClipSection, "RemoveBarFromEndOfClipSection"},
        {C::InsertClipSection, "InsertClipSection"},
        {C::IncreaseBeginningClipSectionFade, "IncreaseBeginningClipSectionFade"},
        {C::DecreaseBeginningClipSectionFade, "DecreaseBeginningClipSectionFade"},
        {C::ChangeBeginningClipSectionFadeType, "ChangeBeginningClipSectionFadeType"},
        {C::IncreaseEndClipSectionFade, "IncreaseEndClipSectionFade"},
        {C::DecreaseEndClipSectionFade, "DecreaseEndClipSectionFade"},
        {C::ChangeEndClipSectionFadeType, "ChangeEndClipSectionFadeType"},
        {C::ToggleSpectrumData, "ToggleSpectrumData"}, {C::ToggleCurrentClipInfo, "ToggleCurrentClipInfo"},
        {C::ChangeSongAxis, "ChangeSongAxis"}, {C::MotionGrabWheel, "MotionGrabWheel"},
        {C::JoystickMenu, "JoystickMenu"}, {C::AddDrumBeat_White, "AddDrumBeat_White"},
        {C::ControllerWheelDelta_Left, "ControllerWheelDelta_Left"},
        {C::ControllerWheelDelta_Right, "ControllerWheelDelta_Right"}, {C::AddScratchSection, "AddScratchSection"},
        {C::LoopPracticeSection, "LoopPracticeSection"}, {C::ControllerWheelDelta_Alt, "ControllerWheelDelta_Alt"},
        {C::Count, "Count"}, {C::Context, "Context"}};
};
