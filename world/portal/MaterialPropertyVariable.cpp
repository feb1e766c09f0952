// The one lookup of an authored shader property's identifier.
#include "world/portal/MaterialPropertyVariable.h"

#include "engine/render/ShaderProperties.h"

namespace vurn {

int ShaderPropertyId::Id() const {
    if (!generated) {
        _id = engine::PropertyToID(name);
        generated = true;
    }
    return _id;
}

} // namespace vurn
