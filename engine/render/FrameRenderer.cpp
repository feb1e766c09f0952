// FrameRenderer: starting the OpenGL backend for an open window and removing it.
#include "engine/render/FrameRenderer.h"

#include "engine/render/Graphics.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/scene/Engine.h"

namespace engine {

// Creates the GL backend and, only if that succeeds, installs it and subscribes camera rendering
// to the frame event.
Result<std::unique_ptr<FrameRenderer>> FrameRenderer::Start() {
    using R = Result<std::unique_ptr<FrameRenderer>>;
    auto backend = GlRenderBackend::Create();
    if (!backend.Ok()) return R::Failure(backend.status);
    std::unique_ptr<FrameRenderer> renderer(new FrameRenderer());
    renderer->m_backend = backend.value;
    Graphics::Install(renderer->m_backend);
    renderer->m_frame = Engine::onRenderFrame().SubscribeScoped([] { RenderPipeline::RenderCameras(); });
    return R::Success(std::move(renderer));
}

// This body runs before the members are destroyed, so m_backend still holds the backend during
// removal; m_frame then unsubscribes before m_backend lets go.
FrameRenderer::~FrameRenderer() { Graphics::Remove(m_backend.get()); }

} // namespace engine
