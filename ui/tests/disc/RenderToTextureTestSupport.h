#pragma once
// A render-to-texture system for the menus' tests, which do not link the
// real one (it sits above them): one handle per template and key object, a
// copy of the template per handle told its set-up, and a "render" that
// records each handle's resolution and tells its displays.
#include <map>
#include <memory>
#include <utility>

#include "engine/content/ObjectTemplate.h"
#include "engine/scene/GameObject.h"
#include "ui/disc/RenderToTextureSeam.h"

namespace vurn::testing {

class FakeRenderToTexture : public ISceneObjectsToRenderTexture {
public:
    std::shared_ptr<ObjectRenderedToTextureHandle> GetOrAddTemplateRenderHandle(
        engine::GameObject* template_, std::shared_ptr<const IUniqueRenderObjectKey> key, bool /*isStatic*/) override {
        if (!template_) return nullptr;
        auto& slot = handles[{template_, key.get()}];
        if (!slot) {
            slot = std::make_shared<ObjectRenderedToTextureHandle>();
            slot->uniqueKey = key;
            engine::GameObject* copy = engine::Instantiate(template_);
            slot->ObjectBeingRendered = copy;
            for (ISetupRenderObject* setup : copy->GetComponents<ISetupRenderObject>()) setup->SetupObject(key.get(), *slot);
        }
        return slot;
    }

    // What the system does after packing: the resolution of each handle, then its displays told.
    std::map<const ObjectRenderedToTextureHandle*, int> Render() {
        std::map<const ObjectRenderedToTextureHandle*, int> rendered;
        for (auto& [key, handle] : handles) {
            const int resolution = handle->RenderResolution();
            if (resolution > 0) rendered[handle.get()] = resolution;
            handle->PrepareTargets();
        }
        return rendered;
    }

    std::map<std::pair<const engine::GameObject*, const IUniqueRenderObjectKey*>,
             std::shared_ptr<ObjectRenderedToTextureHandle>>
        handles;
};

} // namespace vurn::testing
