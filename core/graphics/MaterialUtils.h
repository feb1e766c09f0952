#pragma once
// Null-safe material helpers: switching shader keywords on and off.
#include <string_view>

#include "engine/Object.h"
#include "engine/render/Material.h"

namespace vurn {

class MaterialUtils {
public:
    // Nothing for a missing material.
    static void SetKeywordEnabled(const engine::Handle<engine::Material>& material, std::string_view keyword,
                                  bool enable) {
        engine::Material* m = material.Get();
        if (!m) return;
        if (enable) m->EnableKeyword(keyword);
        else m->DisableKeyword(keyword);
    }
};

} // namespace vurn
