#pragma once
// Authored shader property names whose engine identifier is looked up on first
// use, and shader values authored per index (a checkpoint).

#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"

namespace engine {
class Texture;
}

namespace vurn {

struct ShaderPropertyId {
    std::string name;
    // The remembered identifier; filled by the first Id().
    mutable int _id = 0;
    mutable bool generated = false;

    ShaderPropertyId() = default;
    ShaderPropertyId(std::string name_) : name(std::move(name_)) {}  // NOLINT: authored as a plain name

    // The engine's identifier of name, asked once; a later change of name is not seen.
    int Id() const;
};

// One shader property and its values by index; a new one has one default value.
template <class T>
struct MaterialPropertyVariable {
    ShaderPropertyId propertyId;
    std::vector<T> values = std::vector<T>(1);

    // The value at the index clamped into the list; the default for an empty list.
    T At(int index) const {
        if (values.empty()) return T{};
        if (index < 0) index = 0;
        if (index >= static_cast<int>(values.size())) index = static_cast<int>(values.size()) - 1;
        return values[static_cast<std::size_t>(index)];
    }
};
using FloatVariable = MaterialPropertyVariable<float>;
using ColorVariable = MaterialPropertyVariable<engine::Color>;
using TextureVariable = MaterialPropertyVariable<engine::Handle<engine::Texture>>;
using VectorVariable = MaterialPropertyVariable<engine::Vector4>;

} // namespace vurn
