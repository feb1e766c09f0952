// SongInteractButtons: the shared coin-purchase state.
#include "tour/menu/songcollection/SongInteractButtons.h"

#include "core/time/Time.h"

namespace vurn {

SongInteractButtons::PurchasingStateValues& SongInteractButtons::s_purchasingState() {
    static PurchasingStateValues state;
    return state;
}

void SongInteractButtons::PurchasingStateValues::NewAttempt(int trackId) {
    currentPurchasingId = trackId;
    lastAttemptedId = trackId;
}

void SongInteractButtons::PurchasingStateValues::AttemptFinished(bool) {
    currentPurchasingId = 0;
    lastAttemptFinishTime = Time::unscaledTime();
}

bool SongInteractButtons::PurchasingStateValues::hasBeenLongEnoughSinceLastAttempt() const {
    if (currentPurchasingId != 0) return false;
    if (lastAttemptedId == 0) return true;
    return Time::unscaledTime() - lastAttemptFinishTime > 0.4f;
}

} // namespace vurn
