// RenderTexture: the active target and the pool of temporary textures.
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

Handle<RenderTexture>& Active() {
    static Handle<RenderTexture> active;
    return active;
}

struct Pooled {
    std::unique_ptr<RenderTexture> texture;
    bool borrowed = false;
};

std::vector<Pooled>& Pool() {
    static std::vector<Pooled> pool;
    return pool;
}

} // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits, RenderTextureFormat format)
    : Texture(width, height), m_depth(depthBits), m_format(format) {}

RenderTexture::~RenderTexture() = default;

RenderTexture* RenderTexture::active() { return Active().Get(); }
void RenderTexture::SetActive(RenderTexture* target) { Active() = target; }

RenderTexture* RenderTexture::GetTemporary(int width, int height, int depthBits, RenderTextureFormat format) {
    for (Pooled& p : Pool())
        if (!p.borrowed && p.texture->width() == width && p.texture->height() == height &&
            p.texture->depth() == depthBits && p.texture->format() == format) {
            p.borrowed = true;
            return p.texture.get();
        }
    Pool().push_back(Pooled{std::make_unique<RenderTexture>(width, height, depthBits, format), true});
    Pool().back().texture->SetName("TempBuffer " + std::to_string(Pool().size()));
    return Pool().back().texture.get();
}

void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
    for (Pooled& p : Pool())
        if (p.texture.get() == texture) p.borrowed = false;
}

void RenderTexture::ReleaseUnusedTemporaries() {
    std::erase_if(Pool(), [](const Pooled& p) { return !p.borrowed; });
}

int RenderTexture::temporaryCount() { return static_cast<int>(Pool().size()); }

} // namespace engine
