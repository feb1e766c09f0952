#include "app/HeadlessWorld.h"

namespace vurn {

void HeadlessWorld::InstallIfNone() {
    static HeadlessWorld world;
    if (!IWorldServices::Installed()) IWorldServices::Install(&world);
}

} // namespace vurn
