#pragma once
// A sprite drawn as a quad (or as tiles filling a size) in the world, tinted
// and flipped. The mesh is rebuilt only when a setting changes; the sprite's
// texture reaches the material as "_MainTex" through the renderer's block.

#include <memory>

#include "engine/EnumNames.h"
#include "engine/content/Sprite.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class SpriteDrawMode : std::int32_t { Simple, Tiled };

template <>
struct EnumNames<SpriteDrawMode> {
    static constexpr EnumEntry<SpriteDrawMode> table[] = {{SpriteDrawMode::Simple, "Simple"},
                                                          {SpriteDrawMode::Tiled, "Tiled"}};
};

class SpriteRenderer : public Renderer {
public:
    Handle<Sprite> sprite;
    Color color = Color::white;
    bool flipX = false;
    bool flipY = false;
    SpriteDrawMode drawMode = SpriteDrawMode::Simple;
    // The area tiles fill, in world units (Tiled only).
    Vector2 size{1.0f, 1.0f};

    Mesh* GetMesh() const override;

    static void DescribeFields(FieldList<SpriteRenderer>& f);

private:
    struct Key {
        const Sprite* sprite = nullptr;
        Rect rect;
        Vector2 pivot;
        float pixelsPerUnit = 0.0f;
        Color color;
        bool flipX = false, flipY = false;
        SpriteDrawMode drawMode = SpriteDrawMode::Simple;
        Vector2 size;
        bool operator==(const Key&) const = default;
    };
    void Rebuild();

    mutable std::unique_ptr<Mesh> m_mesh;
    mutable Key m_built;
    mutable bool m_hasMesh = false;
};

namespace detail {
inline const RegisterType<SpriteRenderer, Renderer> spriteRendererRegistration{"engine::SpriteRenderer"};
} // namespace detail

} // namespace engine
