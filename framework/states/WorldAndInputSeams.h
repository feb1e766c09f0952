#pragma once
// What the game states need of the world (backgrounds, main camera, bent
// meshes) and of controller input mapping. Those libraries install their
// services at start-up; until then there is no background manager and no main
// camera, and command input counts as enabled.

#include "engine/scene/Component.h"

namespace vurn {

class IWorldServices {
public:
    virtual ~IWorldServices() = default;

    // The installed services; null while none are installed.
    static IWorldServices* Installed() { return s_installed; }
    // Null uninstalls.
    static void Install(IWorldServices* services) { s_installed = services; }

    virtual bool HasBackgroundManager() const = 0;
    // Every active layer has all its instances loaded.
    virtual bool IsBackgroundLoaded() const = 0;
    virtual void DestroyAllBackgroundInstances() = 0;
    virtual bool AreAllCachedWrappedMeshesLoaded() const = 0;
    virtual bool HasMainCamera() const = 0;
    virtual void DontKeepCameraPositionWithNextOverrideChange() = 0;
    // A menu's scene camera, or null for the track camera.
    virtual void SetOverrideCamera(engine::Component* camera) = 0;

private:
    static inline IWorldServices* s_installed = nullptr;
};

class IInputMappingServices {
public:
    virtual ~IInputMappingServices() = default;

    static IInputMappingServices* Installed() { return s_installed; }
    static void Install(IInputMappingServices* services) { s_installed = services; }

    // Command input is enabled in this frame.
    virtual bool IsEnabled() const = 0;
    virtual void Update(bool isInGame) = 0;
    // Disables command input for that many frames from now, never shortening an earlier disable.
    virtual void DisableInputThisFrame(int frames) = 0;

    // Enabled when nothing is installed.
    static bool IsEnabledOrDefault() { return !s_installed || s_installed->IsEnabled(); }

private:
    static inline IInputMappingServices* s_installed = nullptr;
};

} // namespace vurn
