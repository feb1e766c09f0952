#pragma once
// The button group through which a tour play of a song starts. Here: the
// state of the coin purchases shared by every group, and the button states the
// song state rule chooses between.

#include <cstdint>

#include "engine/EnumNames.h"

namespace vurn {

class SongInteractButtons {
public:
    enum class ButtonsState : std::int32_t {
        ShowNothing = 0,
        ShowPurchasing = 1,
        ShowDownloading = 2,
        ShowRetry = 3,
        ShowPlay = 4,
        ShowTrialOrPurchase = 5,
    };

    // The coin purchase under way and the last one attempted, shared by all groups.
    struct PurchasingStateValues {
        // 0 while no purchase runs.
        int currentPurchasingId = 0;
        // 0 when none was ever attempted.
        int lastAttemptedId = 0;
        // Unscaled seconds.
        float lastAttemptFinishTime = 0.0f;

        void NewAttempt(int trackId);
        void AttemptFinished(bool success);
        // False while one runs; true when none was attempted, else once 0.4 s have passed since it ended.
        bool hasBeenLongEnoughSinceLastAttempt() const;
    };

    // The one state of the run.
    static PurchasingStateValues& s_purchasingState();
};

} // namespace vurn

template <>
struct engine::EnumNames<vurn::SongInteractButtons::ButtonsState> {
    using E = vurn::SongInteractButtons::ButtonsState;
    static constexpr EnumEntry<E> table[] = {
        {E::ShowNothing, "ShowNothing"},   {E::ShowPurchasing, "ShowPurchasing"}, {E::ShowDownloading, "ShowDownloading"},
        {E::ShowRetry, "ShowRetry"},       {E::ShowPlay, "ShowPlay"},             {E::ShowTrialOrPurchase, "ShowTrialOrPurchase"},
    };
};
