#pragma once
// The plain class name of a type, as scene objects named after a class carry it.
#include <string>
#include <typeinfo>

namespace vurn {

// The type's name without namespaces or template arguments ("vurn::QelmoGM" gives "QelmoGM").
std::string PlainTypeName(const std::type_info& type);

} // namespace vurn
