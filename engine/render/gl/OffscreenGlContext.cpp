// OffscreenGlContext: a surfaceless EGL context for rendering without a window.
#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <initializer_list>
#include <string>

#include "engine/platform/RuntimeLibrary.h"
#include "engine/render/gl/GlRenderBackend.h"

namespace engine {

Result<std::unique_ptr<OffscreenGlContext>> OffscreenGlContext::Create() {
    using R = Result<std::unique_ptr<OffscreenGlContext>>;
    // Asked with no display, this reads EGL's client extensions, which can be queried before a
    // display exists. The platform display call below depends on this one.
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless"))
        return R::Failure(ErrorCode::Unsupported, "EGL has no surfaceless platform");
    EGLDisplay display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) return R::Failure(ErrorCode::Unsupported, "no surfaceless EGL display");
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) return R::Failure(ErrorCode::Unsupported, "EGL did not start");
    // The bound API is per-thread state and starts as OpenGL ES, so without this call the contexts
    // below would not be desktop OpenGL.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        eglTerminate(display);
        return R::Failure(ErrorCode::Unsupported, "EGL offers no desktop OpenGL");
    }
    // 4.3 brings storage buffers; 3.3 is what everything else needs.
    EGLContext context = EGL_NO_CONTEXT;
    // Each version is packed as two digits: 43 gives major 43 / 10 = 4 and minor 43 % 10 = 3. The
    // first context that can be made ends the loop, so 33 is tried only after 43 fails.
    for (EGLint version : {43, 33}) {
        const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, version / 10, EGL_CONTEXT_MINOR_VERSION, version % 10,
                                     EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
        // No config is chosen because the context never gets a surface. It therefore has no
        // default framebuffer, and drawing has to go to framebuffer objects.
        context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
        if (context != EGL_NO_CONTEXT) break;
    }
    if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        // Read before the cleanup, since eglGetError reports only the latest EGL call and the
        // calls below would replace the code.
        const EGLint error = eglGetError();
        if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
        eglTerminate(display);
        return R::Failure(ErrorCode::Unsupported, "no offscreen OpenGL 3.3 core context (EGL error " +
                                                      std::to_string(error) + ")");
    }
    KeepGlDriverLoaded();
    // The constructor is private, which rules out make_unique here.
    std::unique_ptr<OffscreenGlContext> out(new OffscreenGlContext());
    out->m_display = display;
    out->m_context = context;
    return R::Success(std::move(out));
}

OffscreenGlContext::~OffscreenGlContext() {
    // Released first because EGL puts off destroying a context that is still current. This affects
    // only the calling thread.
    eglMakeCurrent(m_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(m_display, m_context);
    // The display stays initialised: EGL keeps one per process, and ending it
    // would unload the driver under any other context of the process.
}

} // namespace engine
