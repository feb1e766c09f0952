// ExecuteEvents: which components take events, and a failed handler's report.
#include "engine/ui/ExecuteEvents.h"

#include "engine/Log.h"
#include "engine/scene/TypeCast.h"

namespace engine::detail {

bool TakesEvents(Component* component) {
    if (auto* b = FastCast<Behaviour>(component)) return b->isActiveAndEnabled();
    return component != nullptr;
}

void ReportHandlerFailure(const GameObject* go, const char* what) {
    Log::Error(std::string(what) + " on '" + (go ? go->name() : std::string()) + "' threw; the event goes on");
}

} // namespace engine::detail
