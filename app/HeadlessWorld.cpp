// HeadlessWorld: installing the headless world when no world services are installed.
#include "app/HeadlessWorld.h"

namespace vurn {

void HeadlessWorld::InstallIfNone() {
    static HeadlessWorld world;
    if (!IWorldServices::Installed()) IWorldServices::Install(&world);
}

} // namespace vurn
