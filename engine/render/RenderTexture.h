#pragma once
// A texture the renderer draws into, and the pool of temporary ones borrowed
// for a frame or a pass.

#include <memory>

#include "engine/EnumNames.h"
#include "engine/render/Texture.h"

namespace engine {

// Four 8-bit channels, or four half floats where the device renders to them.
enum class RenderTextureFormat { ARGB32, ARGBHalf };

template <>
struct EnumNames<RenderTextureFormat> {
    static constexpr EnumEntry<RenderTextureFormat> table[] = {{RenderTextureFormat::ARGB32, "ARGB32"},
                                                               {RenderTextureFormat::ARGBHalf, "ARGBHalf"}};
};

class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depthBits = 0, RenderTextureFormat format = RenderTextureFormat::ARGB32);
    ~RenderTexture() override;

    int depth() const { return m_depth; }
    RenderTextureFormat format() const { return m_format; }

    // The target draws go to when a command buffer names none; null is the screen.
    static RenderTexture* active();
    static void SetActive(RenderTexture* target);

    // A pooled texture of this size and format: a released one when one fits,
    // else a new one. Owned by the pool; give it back with ReleaseTemporary.
    static RenderTexture* GetTemporary(int width, int height, int depthBits = 0,
                                       RenderTextureFormat format = RenderTextureFormat::ARGB32);
    // Back into the pool; null or a texture not borrowed is ignored.
    static void ReleaseTemporary(RenderTexture* texture);
    // Destroys the pooled textures nobody borrows.
    static void ReleaseUnusedTemporaries();
    static int temporaryCount();

    static void DescribeFields(FieldList<RenderTexture>& f) { f.Base<Texture>(); }

private:
    int m_depth = 0;
    RenderTextureFormat m_format = RenderTextureFormat::ARGB32;
};

} // namespace engine
