#pragma once
// The render pipeline's settings asset: the render scale and anti-aliasing a
// graphics level asks for, and which asset is in force. The cameras draw at
// full size for now; the scale is kept for the scaled-target pass to read.
#include "engine/ProcessInstance.h"
#include "engine/content/Asset.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"

namespace engine {

class RenderPipelineAsset : public Asset {
public:
    float renderScale = 1.0f;
    // 1 is off.
    int msaaSampleCount = 1;

    // The asset in force; null while none is set.
    static RenderPipelineAsset* current() { return ProcessInstance<RenderPipelineAsset>::Get(); }
    static void SetCurrent(RenderPipelineAsset* asset) {
        if (asset) ProcessInstance<RenderPipelineAsset>::Install(asset);
        else ProcessInstance<RenderPipelineAsset>::Clear();
    }

    static void DescribeFields(FieldList<RenderPipelineAsset>& f) {
        f.Add("renderScale", &RenderPipelineAsset::renderScale);
        f.Add("msaaSampleCount", &RenderPipelineAsset::msaaSampleCount);
    }
};

namespace detail {
inline const RegisterType<RenderPipelineAsset, Asset> renderPipelineAssetRegistration{"engine::RenderPipelineAsset"};
} // namespace detail

} // namespace engine
