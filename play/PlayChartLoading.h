#pragma once
// Installs the play layer's clip loading and gameplay tuning for the chart's loading handle.

namespace vurn {

// The chart's loading handle reaches the play layer through two installed
// interfaces: its music clips load through AudioClipAssetReferenceLoad (the
// streamed Ogg route) and its build reads the shared gameplay tuning values.
// The app installs both at boot.
struct PlayChartLoading {
    static void Install();
    static void Uninstall();
};

}  // namespace vurn
