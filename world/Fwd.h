#pragma once
// Declarations of the world library's types, for headers that name them
// only through pointers, references, smart pointers or declarations.
// Each group is defined in the header named above it.

namespace vurn {

// world/Layers.h
class Layers;

// world/WorldEffectsServices.h
struct BackgroundLayerTrackView;
class IWorldEffectsServices;

// world/meshes/
class MakeMeshWireframe;
class MaterialDatabase;
class MaterialPropertyBlockSettings;
class MeshVertexColors;
class RenderingUtils;

// world/placement/
class FieldOfViewSetter;
class PlaceOnWorldOffsetFromTransform;
class RotateObject;
class TemplateLightmap;
class ClipBetweenPlanesNode;

} // namespace vurn
