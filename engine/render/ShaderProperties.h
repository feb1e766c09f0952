#pragma once
// Named shader values (floats, vectors, matrices, textures, buffers and
// arrays of the first three) as one small table. Materials, property blocks, the global
// values and recorded draws all hold their values this way; names become
// small ids once (Shader::PropertyToID) so a lookup compares ints.

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector4.h"
#include "engine/render/ComputeBuffer.h"
#include "engine/render/Texture.h"

namespace engine {

// The id of a property name; the same name gives the same id for the whole run.
int PropertyToID(std::string_view name);
// The name of an id; empty for an id never handed out.
const std::string& PropertyName(int id);

// A buffer handle that holds nothing means "no buffer": shaders read zeros.
using ShaderValue = std::variant<float, Vector4, Matrix4x4, Handle<Texture>, std::vector<float>,
                                 std::vector<Vector4>, std::vector<Matrix4x4>, Handle<ComputeBuffer>>;

class ShaderProperties {
public:
    struct Entry {
        int id = 0;
        ShaderValue value;
    };

    void Set(int id, ShaderValue value);
    // Copies into the float array the id already holds, so a warm per-frame write reuses its room.
    void SetFloatArray(int id, std::span<const float> values);
    void SetVectorArray(int id, std::span<const Vector4> values);
    // Null when the id holds nothing.
    const ShaderValue* Find(int id) const;
    bool Has(int id) const { return Find(id) != nullptr; }
    void Remove(int id);
    void Clear() { m_entries.clear(); }
    bool empty() const { return m_entries.empty(); }
    const std::vector<Entry>& entries() const { return m_entries; }
    // Every value of `other` replaces the same id's here.
    void Overlay(const ShaderProperties& other);

    float GetFloat(int id, float fallback = 0.0f) const;
    Vector4 GetVector(int id, Vector4 fallback = {}) const;
    Color GetColor(int id, Color fallback = {}) const { return Color(GetVector(id, Vector4(fallback))); }
    Matrix4x4 GetMatrix(int id, const Matrix4x4& fallback = Matrix4x4::identity) const;
    Texture* GetTexture(int id) const;
    ComputeBuffer* GetBuffer(int id) const;
    const std::vector<float>* GetFloatArray(int id) const;
    const std::vector<Vector4>* GetVectorArray(int id) const;

private:
    std::vector<Entry> m_entries;
};

// The setters shared by materials and property blocks, by name or by id.
template <class Derived>
class ShaderPropertySetters {
public:
    void SetFloat(int id, float v) { Props().Set(id, v); }
    void SetInt(int id, int v) { Props().Set(id, static_cast<float>(v)); }
    void SetVector(int id, Vector4 v) { Props().Set(id, v); }
    void SetColor(int id, Color c) { Props().Set(id, Vector4(c)); }
    void SetMatrix(int id, const Matrix4x4& m) { Props().Set(id, m); }
    void SetTexture(int id, Texture* t) { Props().Set(id, Handle<Texture>(t)); }
    void SetFloatArray(int id, std::vector<float> v) { Props().Set(id, std::move(v)); }
    void SetFloatArray(int id, std::span<const float> v) { Props().SetFloatArray(id, v); }
    void SetVectorArray(int id, std::vector<Vector4> v) { Props().Set(id, std::move(v)); }
    void SetVectorArray(int id, std::span<const Vector4> v) { Props().SetVectorArray(id, v); }
    void SetMatrixArray(int id, std::vector<Matrix4x4> v) { Props().Set(id, std::move(v)); }
    // Null sets "no buffer".
    void SetBuffer(int id, ComputeBuffer* b) { Props().Set(id, Handle<ComputeBuffer>(b)); }
    void SetFloat(std::string_view n, float v) { SetFloat(PropertyToID(n), v); }
    void SetInt(std::string_view n, int v) { SetInt(PropertyToID(n), v); }
    void SetVector(std::string_view n, Vector4 v) { SetVector(PropertyToID(n), v); }
    void SetColor(std::string_view n, Color c) { SetColor(PropertyToID(n), c); }
    void SetMatrix(std::string_view n, const Matrix4x4& m) { SetMatrix(PropertyToID(n), m); }
    void SetTexture(std::string_view n, Texture* t) { SetTexture(PropertyToID(n), t); }
    void SetFloatArray(std::string_view n, std::vector<float> v) { SetFloatArray(PropertyToID(n), std::move(v)); }
    void SetVectorArray(std::string_view n, std::vector<Vector4> v) { SetVectorArray(PropertyToID(n), std::move(v)); }
    void SetMatrixArray(std::string_view n, std::vector<Matrix4x4> v) { SetMatrixArray(PropertyToID(n), std::move(v)); }
    void SetBuffer(std::string_view n, ComputeBuffer* b) { SetBuffer(PropertyToID(n), b); }

    float GetFloat(std::string_view n) const { return CProps().GetFloat(PropertyToID(n)); }
    Vector4 GetVector(std::string_view n) const { return CProps().GetVector(PropertyToID(n)); }
    Color GetColor(std::string_view n) const { return CProps().GetColor(PropertyToID(n)); }
    Texture* GetTexture(std::string_view n) const { return CProps().GetTexture(PropertyToID(n)); }
    ComputeBuffer* GetBuffer(std::string_view n) const { return CProps().GetBuffer(PropertyToID(n)); }

private:
    ShaderProperties& Props() { return static_cast<Derived*>(this)->properties(); }
    const ShaderProperties& CProps() const { return static_cast<const Derived*>(this)->properties(); }
};

// Values for one renderer or one draw, laid over the material's.
class MaterialPropertyBlock : public ShaderPropertySetters<MaterialPropertyBlock> {
public:
    ShaderProperties& properties() { return m_properties; }
    const ShaderProperties& properties() const { return m_properties; }
    bool isEmpty() const { return m_properties.empty(); }
    void Clear() { m_properties.Clear(); }

private:
    ShaderProperties m_properties;
};

} // namespace engine
