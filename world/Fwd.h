#pragma once
// Declarations of the world library's types, for headers that name them
// only through pointers, references, smart pointers or declarations.
// Each group is defined in the header named above it.

namespace vurn {

// world/Layers.h
class Layers;

} // namespace vurn
