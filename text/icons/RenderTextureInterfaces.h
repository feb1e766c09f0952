#pragma once
// What users of the shared icon texture implement: targets that show a
// handle's picture, keys that make one template render several times, and
// components of a copy that set themselves up from its key.
#include <cstddef>
#include <memory>
#include <string>

#include "text/Fwd.h"

namespace vurn::icons {

// Shows a handle's picture: takes the texture and its rectangle every frame.
class RenderableFromRenderTexture {
public:
    virtual ~RenderableFromRenderTexture() = default;
    virtual void PrepareForHandle(ObjectRenderedToTextureHandle& handle) = 0;
    // Pixels wanted in the shared texture.
    virtual int PreferredResolution() const = 0;
};

// Tells apart copies of one template; equal keys share a copy.
class IUniqueRenderObjectKey {
public:
    virtual ~IUniqueRenderObjectKey() = default;
    // Part of the container's name.
    virtual std::string Name() const = 0;
    // By identity unless the key says otherwise.
    virtual bool Equals(const IUniqueRenderObjectKey& other) const { return this == &other; }
    virtual std::size_t Hash() const { return std::hash<const void*>()(this); }
};

// A component of a new copy that sets itself up from the key it was made for.
class ISetupRenderObject {
public:
    virtual ~ISetupRenderObject() = default;
    virtual void SetupObject(const std::shared_ptr<IUniqueRenderObjectKey>& uniqueKey,
                             ObjectRenderedToTextureHandle& handle) = 0;
};

} // namespace vurn::icons
