#pragma once
// Declarations of the interface library's types, for headers that name them
// only through pointers, references, smart pointers or declarations.
// Each group is defined in the header named above it.

namespace vurn {

// ui/animation/AnimateAnimatorTriggers.h
class AnimateAnimatorTriggers;

// ui/animation/AnimationClipEditorHelper.h
class AnimationClipEditorHelper;

// ui/animation/AnimationIgnoreTime.h
class AnimationIgnoreTime;

// ui/animation/DataOnlyComponents.h
class BeatButton;
class BitMaskAttribute;
class HiddenAttribute;
class SetDifficultyColor;

// ui/animation/ImageColorAnimator.h
class ImageColorAnimator;

// ui/animation/LagToTransform.h
class LagToTransform;

} // namespace vurn
