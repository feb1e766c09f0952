// SdlLibrary: opening SDL2 with dlopen and looking up the functions the window and the sound device use.
#include "engine/platform/SdlLibrary.h"

#include <dlfcn.h>
#include <type_traits>

namespace engine {

Result<SdlLibrary> SdlLibrary::Load(const std::string& name) {
    const auto failure = [&name] {
        const char* reason = ::dlerror();
        return Result<SdlLibrary>::Failure(ErrorCode::NotFound, "the desktop library (" + name +
                                                                    ") could not be loaded: " +
                                                                    (reason ? reason : "unknown error"));
    };
    void* handle = ::dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return failure();

    SdlLibrary library;
    bool found = true;
    const auto find = [&](const char* symbol, auto& into) {
        if (!found) return;
        ::dlerror();
        void* address = ::dlsym(handle, symbol);
        found = address != nullptr;
        into = reinterpret_cast<std::remove_reference_t<decltype(into)>>(address);
    };
    find("SDL_InitSubSystem", library.InitSubSystem);
    find("SDL_QuitSubSystem", library.QuitSubSystem);
    find("SDL_GetError", library.GetError);
    find("SDL_GetTicks", library.GetTicks);
    find("SDL_PollEvent", library.PollEvent);
    find("SDL_OpenAudioDevice", library.OpenAudioDevice);
    find("SDL_PauseAudioDevice", library.PauseAudioDevice);
    find("SDL_GetAudioDeviceStatus", library.GetAudioDeviceStatus);
    find("SDL_CloseAudioDevice", library.CloseAudioDevice);
    find("SDL_CreateWindow", library.CreateWindow);
    find("SDL_DestroyWindow", library.DestroyWindow);
    find("SDL_GetWindowSize", library.GetWindowSize);
    find("SDL_GetWindowFlags", library.GetWindowFlags);
    find("SDL_GetWindowDisplayIndex", library.GetWindowDisplayIndex);
    find("SDL_SetWindowFullscreen", library.SetWindowFullscreen);
    find("SDL_GetDisplayDPI", library.GetDisplayDPI);
    find("SDL_GetNumDisplayModes", library.GetNumDisplayModes);
    find("SDL_GetDisplayMode", library.GetDisplayMode);
    find("SDL_GL_SetAttribute", library.GL_SetAttribute);
    find("SDL_GL_CreateContext", library.GL_CreateContext);
    find("SDL_GL_DeleteContext", library.GL_DeleteContext);
    find("SDL_GL_SetSwapInterval", library.GL_SetSwapInterval);
    find("SDL_GL_SwapWindow", library.GL_SwapWindow);
    find("SDL_GL_GetDrawableSize", library.GL_GetDrawableSize);
    find("SDL_GameControllerEventState", library.GameControllerEventState);
    find("SDL_GameControllerOpen", library.GameControllerOpen);
    find("SDL_GameControllerGetJoystick", library.GameControllerGetJoystick);
    find("SDL_GameControllerClose", library.GameControllerClose);
    find("SDL_JoystickInstanceID", library.JoystickInstanceID);
    if (!found) {
        auto missing = failure();
        ::dlclose(handle);
        return missing;
    }
    // The library stays loaded: its functions are used until the process ends.
    return Result<SdlLibrary>::Success(library);
}

Result<const SdlLibrary*> SdlLibrary::Process() {
    // Never destroyed: the sound device and the window close from static
    // destructors too, after a static table would have gone.
    static const Result<SdlLibrary>* const loaded = new Result<SdlLibrary>(Load("libSDL2-2.0.so.0"));
    if (!*loaded) return Result<const SdlLibrary*>::Failure(loaded->status);
    return Result<const SdlLibrary*>::Success(&loaded->value);
}

} // namespace engine
