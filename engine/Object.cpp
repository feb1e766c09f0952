// Object: the anchor its handles share, cleared when the object goes.
#include "engine/Object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<int> nextInstanceId{1};
}

Object::Object() : Object(std::string()) {}

Object::Object(std::string name)
    : name(std::move(name)), instanceId(nextInstanceId.fetch_add(1)),
      anchor(std::make_shared<ObjectAnchor>()) {
    anchor->object = this;
}

Object::~Object() { anchor->object = nullptr; }

} // namespace engine
