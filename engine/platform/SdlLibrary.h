#pragma once
// The desktop library, SDL2, loaded at run time when a window or sound device first opens instead of linked.
#include <string>

#include <SDL.h>

#include "engine/Status.h"

namespace engine {

// The SDL2 functions the window and the sound device use, looked up in a
// loaded library. Only the runs that open a window or a sound card pay for
// loading SDL2 and its dependencies; a headless run never does.
struct SdlLibrary {
    decltype(&::SDL_InitSubSystem) InitSubSystem = nullptr;
    decltype(&::SDL_QuitSubSystem) QuitSubSystem = nullptr;
    decltype(&::SDL_GetError) GetError = nullptr;
    decltype(&::SDL_GetTicks) GetTicks = nullptr;
    decltype(&::SDL_PollEvent) PollEvent = nullptr;
    decltype(&::SDL_OpenAudioDevice) OpenAudioDevice = nullptr;
    decltype(&::SDL_PauseAudioDevice) PauseAudioDevice = nullptr;
    decltype(&::SDL_GetAudioDeviceStatus) GetAudioDeviceStatus = nullptr;
    decltype(&::SDL_CloseAudioDevice) CloseAudioDevice = nullptr;
    decltype(&::SDL_CreateWindow) CreateWindow = nullptr;
    decltype(&::SDL_DestroyWindow) DestroyWindow = nullptr;
    decltype(&::SDL_GetWindowSize) GetWindowSize = nullptr;
    decltype(&::SDL_GetWindowFlags) GetWindowFlags = nullptr;
    decltype(&::SDL_GetWindowDisplayIndex) GetWindowDisplayIndex = nullptr;
    decltype(&::SDL_SetWindowFullscreen) SetWindowFullscreen = nullptr;
    decltype(&::SDL_GetDisplayDPI) GetDisplayDPI = nullptr;
    decltype(&::SDL_GetNumDisplayModes) GetNumDisplayModes = nullptr;
    decltype(&::SDL_GetDisplayMode) GetDisplayMode = nullptr;
    decltype(&::SDL_GL_SetAttribute) GL_SetAttribute = nullptr;
    decltype(&::SDL_GL_CreateContext) GL_CreateContext = nullptr;
    decltype(&::SDL_GL_DeleteContext) GL_DeleteContext = nullptr;
    decltype(&::SDL_GL_SetSwapInterval) GL_SetSwapInterval = nullptr;
    decltype(&::SDL_GL_SwapWindow) GL_SwapWindow = nullptr;
    decltype(&::SDL_GL_GetDrawableSize) GL_GetDrawableSize = nullptr;
    decltype(&::SDL_GameControllerEventState) GameControllerEventState = nullptr;
    decltype(&::SDL_GameControllerOpen) GameControllerOpen = nullptr;
    decltype(&::SDL_GameControllerGetJoystick) GameControllerGetJoystick = nullptr;
    decltype(&::SDL_GameControllerClose) GameControllerClose = nullptr;
    decltype(&::SDL_GameControllerName) GameControllerName = nullptr;
    decltype(&::SDL_JoystickInstanceID) JoystickInstanceID = nullptr;
    decltype(&::SDL_GetTouchDeviceType) GetTouchDeviceType = nullptr;
    // Virtual joysticks: a game pad made in software (the window tests' pad).
    decltype(&::SDL_JoystickAttachVirtualEx) JoystickAttachVirtualEx = nullptr;
    decltype(&::SDL_JoystickDetachVirtual) JoystickDetachVirtual = nullptr;
    decltype(&::SDL_JoystickOpen) JoystickOpen = nullptr;
    decltype(&::SDL_JoystickClose) JoystickClose = nullptr;
    decltype(&::SDL_JoystickSetVirtualAxis) JoystickSetVirtualAxis = nullptr;
    decltype(&::SDL_JoystickSetVirtualButton) JoystickSetVirtualButton = nullptr;

    // The process's SDL2 (libSDL2-2.0.so.0), loaded by the first call from any
    // thread; later calls give the same table or failure. The table outlives
    // every static destructor, so a device closed at exit still reaches SDL.
    static Result<const SdlLibrary*> Process();

    // Loads the named library and looks up every function, without starting
    // any subsystem; fails when the library or one of them is missing.
    static Result<SdlLibrary> Load(const std::string& name);
};

} // namespace engine
