// SdlLibrary: opening SDL2 at run time and looking up the functions the window and the sound device use.
#include "engine/platform/SdlLibrary.h"

#include "engine/platform/RuntimeLibrary.h"

namespace engine {

// Each call opens the library through its own RuntimeLibrary, whose handle stays open when this
// function returns successfully, so the addresses copied out in the table remain callable.
Result<SdlLibrary> SdlLibrary::Load(const std::string& name) {
    RuntimeLibrary opened(name, "the desktop library");
    SdlLibrary library;
    // The string and the field must name the same function: Find casts the address to the field's
    // type, so a mismatch still compiles and then calls with the wrong signature. Once the library
    // fails to open or a symbol is missing, each later Find stores null and the first reason is
    // kept.
    opened.Find("SDL_InitSubSystem", library.InitSubSystem);
    opened.Find("SDL_QuitSubSystem", library.QuitSubSystem);
    opened.Find("SDL_GetError", library.GetError);
    opened.Find("SDL_GetTicks", library.GetTicks);
    opened.Find("SDL_PollEvent", library.PollEvent);
    opened.Find("SDL_OpenAudioDevice", library.OpenAudioDevice);
    opened.Find("SDL_PauseAudioDevice", library.PauseAudioDevice);
    opened.Find("SDL_GetAudioDeviceStatus", library.GetAudioDeviceStatus);
    opened.Find("SDL_CloseAudioDevice", library.CloseAudioDevice);
    opened.Find("SDL_CreateWindow", library.CreateWindow);
    opened.Find("SDL_DestroyWindow", library.DestroyWindow);
    opened.Find("SDL_GetWindowSize", library.GetWindowSize);
    opened.Find("SDL_GetWindowFlags", library.GetWindowFlags);
    opened.Find("SDL_GetWindowDisplayIndex", library.GetWindowDisplayIndex);
    opened.Find("SDL_SetWindowFullscreen", library.SetWindowFullscreen);
    opened.Find("SDL_GetDisplayDPI", library.GetDisplayDPI);
    opened.Find("SDL_GetNumDisplayModes", library.GetNumDisplayModes);
    opened.Find("SDL_GetDisplayMode", library.GetDisplayMode);
    opened.Find("SDL_GL_SetAttribute", library.GL_SetAttribute);
    opened.Find("SDL_GL_CreateContext", library.GL_CreateContext);
    opened.Find("SDL_GL_DeleteContext", library.GL_DeleteContext);
    opened.Find("SDL_GL_SetSwapInterval", library.GL_SetSwapInterval);
    opened.Find("SDL_GL_SwapWindow", library.GL_SwapWindow);
    opened.Find("SDL_GL_GetDrawableSize", library.GL_GetDrawableSize);
    opened.Find("SDL_GameControllerEventState", library.GameControllerEventState);
    opened.Find("SDL_GameControllerOpen", library.GameControllerOpen);
    opened.Find("SDL_GameControllerGetJoystick", library.GameControllerGetJoystick);
    opened.Find("SDL_GameControllerClose", library.GameControllerClose);
    opened.Find("SDL_GameControllerName", library.GameControllerName);
    opened.Find("SDL_JoystickInstanceID", library.JoystickInstanceID);
    opened.Find("SDL_GetTouchDeviceType", library.GetTouchDeviceType);
    // Required like the rest: a library without the virtual joystick functions fails to load, even
    // for a run that makes no such pad.
    opened.Find("SDL_JoystickAttachVirtualEx", library.JoystickAttachVirtualEx);
    opened.Find("SDL_JoystickDetachVirtual", library.JoystickDetachVirtual);
    opened.Find("SDL_JoystickOpen", library.JoystickOpen);
    opened.Find("SDL_JoystickClose", library.JoystickClose);
    opened.Find("SDL_JoystickSetVirtualAxis", library.JoystickSetVirtualAxis);
    opened.Find("SDL_JoystickSetVirtualButton", library.JoystickSetVirtualButton);
    // Must follow the last Find. On failure Finish closes the library, so addresses already stored
    // may no longer be valid and the table is dropped here.
    if (Status found = opened.Finish(); !found) return Result<SdlLibrary>::Failure(std::move(found));
    return Result<SdlLibrary>::Success(library);
}

// Concurrent first callers wait while one of them loads. A failure is kept too, so the load is not
// tried again in this process.
Result<const SdlLibrary*> SdlLibrary::Process() {
    // Never destroyed: the sound device and the window close from static
    // destructors too, after a static table would have gone.
    static const Result<SdlLibrary>* const loaded = new Result<SdlLibrary>(Load("libSDL2-2.0.so.0"));
    if (!*loaded) return Result<const SdlLibrary*>::Failure(loaded->status);
    // Points into the one heap object, so callers share the table and must not free it.
    return Result<const SdlLibrary*>::Success(&loaded->value);
}

} // namespace engine
