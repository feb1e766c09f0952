// Finding a live engine object by its instance id.
#include <vector>

#include "engine/content/Asset.h"
#include "engine/scene/GameObject.h"

namespace engine {

Object* FindLiveObjectByInstanceID(int instanceId) {
    if (instanceId == 0) return nullptr;
    if (Asset* asset = FindAssetByInstanceID(instanceId)) return asset;
    // Scene objects keep no table by id; references are resolved rarely enough
    // (snapshots, saved objects) for a walk of the scenes to do.
    std::vector<GameObject*> objects;
    detail::CollectSceneObjects(objects);
    for (GameObject* object : objects) {
        if (object->GetInstanceID() == instanceId) return object;
        for (int i = 0; i < object->componentCount(); ++i) {
            Component* component = object->GetComponentAtIndex(i);
            if (component && component->GetInstanceID() == instanceId) return component;
        }
    }
    return nullptr;
}

} // namespace engine
