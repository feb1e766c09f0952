// Plain class names from demangled type names.
#include "core/singletons/PlainTypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace vurn {

// Demangles the type's name and trims it, falling back to the raw name if demangling fails.
std::string PlainTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Cut first: in "a::Box<b::C>" the last "::" lies inside the arguments.
    if (const auto open = name.find('<'); open != std::string::npos) name.erase(open);
    if (const auto colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
    return name;
}

} // namespace vurn
