// Graphics: installing the render backend and running command buffers on it.
#include "engine/render/Graphics.h"

#include "engine/ProcessInstance.h"
#include "engine/render/CommandBuffer.h"

namespace engine {

RenderBackend* Graphics::backend() { return ProcessInstance<RenderBackend>::Get(); }
void Graphics::Install(const std::shared_ptr<RenderBackend>& backend) { ProcessInstance<RenderBackend>::Install(backend); }
void Graphics::Remove(const RenderBackend* backend) { ProcessInstance<RenderBackend>::Remove(backend); }

void Graphics::ExecuteCommandBuffer(const CommandBuffer& commands) {
    if (RenderBackend* b = backend()) b->Execute(commands);
}

void Graphics::Blit(Texture* source, RenderTexture* dest, Material* material, int pass) {
    CommandBuffer buffer("Blit");
    buffer.Blit(source, dest, material, pass);
    ExecuteCommandBuffer(buffer);
}

bool SystemInfo::supportsInstancing() {
    RenderBackend* b = Graphics::backend();
    return b && b->supportsInstancing();
}

bool SystemInfo::supportsStorageBuffers() {
    RenderBackend* b = Graphics::backend();
    return b && b->supportsStorageBuffers();
}

bool SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat format) {
    if (format == RenderTextureFormat::ARGB32) return true;
    RenderBackend* b = Graphics::backend();
    return b && b->SupportsRenderTextureFormat(format);
}

} // namespace engine
