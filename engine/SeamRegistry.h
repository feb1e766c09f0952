#pragma once
// The list of seams: interfaces through which a layer reaches one that is not
// built yet, each installed through `ProcessInstance`. A seam's header
// registers it once (`RegisterSeam<I>`, an inline variable), so every seam of
// the linked program is listed; the boot logs those still empty.

#include <string>
#include <string_view>
#include <vector>

#include "engine/ProcessInstance.h"

namespace engine {

struct SeamInfo {
    std::string_view name;       // the interface
    std::string_view file;       // where it is declared
    std::string_view standsFor;  // the layer it stands for
    std::string_view whenEmpty;  // what the consumer does while none is installed
    bool (*installed)() = nullptr;
};

class SeamRegistry {
public:
    // Adds a seam; a second registration of the same name is ignored. Returns
    // true so a header can register through an inline variable.
    static bool Register(const SeamInfo& seam);
    // Every registered seam, in name order.
    static std::vector<SeamInfo> All();
    // Seams with nothing installed, in name order.
    static std::vector<SeamInfo> Empty();
    // One line per empty seam: "seam <name> is empty: <when empty>".
    static void LogEmpty();
};

template <class I>
bool RegisterSeam(std::string_view name, std::string_view file, std::string_view standsFor,
                  std::string_view whenEmpty) {
    return SeamRegistry::Register(
        {name, file, standsFor, whenEmpty, [] { return ProcessInstance<I>::Get() != nullptr; }});
}

} // namespace engine
