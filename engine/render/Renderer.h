#pragma once
// What cameras draw of the scene: a mesh with one material per sub-mesh, and
// an optional property block of the renderer's own.

#include <vector>

#include "engine/math/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ShaderProperties.h"
#include "engine/scene/Component.h"

namespace engine {

class Renderer : public Behaviour {
public:
    // The mesh drawn; null draws nothing.
    virtual Mesh* GetMesh() const = 0;

    std::vector<Handle<Material>> sharedMaterials;
    Material* sharedMaterial() const { return sharedMaterials.empty() ? nullptr : sharedMaterials[0].Get(); }
    void SetSharedMaterial(Material* m) { sharedMaterials.assign(1, Handle<Material>(m)); }

    // The block is copied; an empty block removes the renderer's own values.
    void SetPropertyBlock(const MaterialPropertyBlock& block) { m_block = block; }
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = m_block; }
    bool HasPropertyBlock() const { return !m_block.isEmpty(); }
    const MaterialPropertyBlock& propertyBlock() const { return m_block; }

    // The mesh's bounds in world space.
    Bounds bounds() const;
    // The transform's; a renderer whose mesh is built in world space says identity.
    virtual Matrix4x4 localToWorldMatrix() const;

    // The enabled renderers of active objects, in order of enabling.
    static std::vector<Renderer*> allRenderers();
    // The same into `out`, whose room a caller keeps between frames.
    static void GetAllRenderers(std::vector<Renderer*>& out);
    // Only those on the layers of the mask (its bit 1 << layer set).
    static void GetAllRenderers(std::vector<Renderer*>& out, int layerMask);

    static void DescribeFields(FieldList<Renderer>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct EnabledRendererList;
    MaterialPropertyBlock m_block;
    // Its place in the list of enabled renderers; -1 while not listed.
    int m_enabledSlot = -1;
};

class MeshRenderer : public Renderer {
public:
    Handle<Mesh> mesh;
    Mesh* GetMesh() const override { return mesh.Get(); }

    static void DescribeFields(FieldList<MeshRenderer>& f);
};

namespace detail {
inline const RegisterType<Renderer, Behaviour> rendererRegistration{"engine::Renderer"};
inline const RegisterType<MeshRenderer, Renderer> meshRendererRegistration{"engine::MeshRenderer"};
} // namespace detail

} // namespace engine
