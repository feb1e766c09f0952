#pragma once
// Declarations of the ads and analytics library's types.

namespace vurn {

// ads_analytics/analytics/AnalysisManager.h
enum class EAnalysisEvent : int;
class AnalysisManager;

// ads_analytics/analytics/AnalyticsServices.h
class AnalyticsServices;
class IAnalyticsAccount;

// ads_analytics/analytics/DelayExecute.h
class DelayExecute;

// ads_analytics/analytics/TGAnalytics.h
class TGAnalytics;

// ads_analytics/analytics/VurnTGA.h
class VurnTGA;

} // namespace vurn
