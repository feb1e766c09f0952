// A type's demangled name without the game's namespace.
#include "framework/game/TypeNames.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace vurn {

// Demangles a type's name through the C++ ABI, keeping the raw name when that fails, then cuts out
// each "vurn::".
std::string GameTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    const std::string prefix = "vurn::";
    // Covers template arguments too: "vurn::A<vurn::B>" becomes "A<B>".
    for (auto at = name.find(prefix); at != std::string::npos; at = name.find(prefix, at)) name.erase(at, prefix.size());
    return name;
}

} // namespace vurn
