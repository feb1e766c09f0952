// HeadlessWorld: installing the headless world when no world services are installed.
#include "app/HeadlessWorld.h"

#include <memory>

namespace vurn {

void HeadlessWorld::InstallIfNone() {
    static const auto world = std::make_shared<HeadlessWorld>();
    if (!engine::ProcessInstance<IWorldServices>::Get()) engine::ProcessInstance<IWorldServices>::Install(world);
}

} // namespace vurn
