#pragma once

#include "engine/services/analytics/AnalyticsValue.h"
#include "game/foundation/KeptInstance.h"
#include "game/foundation/TimeUtils.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

/// The analytics hub: the single entry for every analytics event of the game. It feeds the conversion
/// counters, forwards each event to the analytics service wrapper, copies level starts to the business
/// events SDK and derives app events from won levels. When its object is created it starts, once per run,
/// the services around analytics; a later copy destroys itself. Main thread only.
class StatisticsController : public KeptInstance<StatisticsController> {
public:
    /// The maker's application ids for the first-open report; appId is the one in use.
    std::string appIdIOS;
    std::string appIdAndroid;
    std::string appId;

    /// App events waiting for the social SDK, one per name, in the order their names first came; none
    /// until the first one is cached, and none again after the flush.
    std::optional<std::vector<std::pair<std::string, std::optional<engine::AnalyticsParams>>>>
        facebookEventCache;

    /// The single entry: the same as LogEventWithParam.
    void LogEvent(std::string_view eventId, std::optional<engine::AnalyticsParams> attributes = std::nullopt);
    void LogEventWithParam(std::string_view eventId, std::optional<engine::AnalyticsParams> attributes);
    /// Sets an analytics user property (held until the service is ready).
    void SetUserProperty(std::string_view key, std::string_view value);

    /// Sends an app event, or caches it until the social SDK is initialised (replacing one of that name).
    void LogEventFacebook(std::string_view eventName, std::optional<engine::AnalyticsParams> parameters);
    /// The same with a value to sum; cached as the extra parameter "value_to_add".
    void LogEventFacebookWithValue(std::string_view eventName, float value,
                                   std::optional<engine::AnalyticsParams> attributes);

    /// One paid ad impression, for the revenue bookkeeping.
    void LogAdRevenue(float adRevenue, const std::string& currency, const std::string& adFormat,
                      const std::string& adSource, const std::string& biddingSource);
    /// One network-state probe (state text, seconds since start), for the attribution reporter.
    void LogAdNetstate(const std::string& state, double delay);
    /// Does nothing: the mediation's revenue callback for another attribution vendor.
    void LogEventAdjustAdRevenueAdmob(const std::string& adFormat, const std::string& unitId,
                                      const std::string& network, const std::string& responseInfo,
                                      double adValue);
    /// Sends a parameterless event straight to the analytics service; a failure is a warning.
    void FireBaseLogEvenWithTryCatch(std::string_view eventName);

    /// Whole unix seconds (UTC) now.
    [[nodiscard]] static std::int64_t UTCCurrent();
    /// Unix time now, in milliseconds when mill is true, else in seconds.
    [[nodiscard]] static double GetUTCCurrentTimeStamp(bool mill);
    /// The local date and time of a unix time.
    [[nodiscard]] static DateTime UnixTimeStampToDateTime(std::int64_t unixSeconds);
    /// Today's local date as "yyyy-MM-dd".
    [[nodiscard]] static std::string GetCurrLocalDateStr();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void StartServices();
    void StartFacebook();
    void OnFacebookInit();
    void FlushFacebookCache();
    void StartTikTok();
    void ReportRamSize();
    void CacheFacebookEvent(std::string_view eventName, std::optional<engine::AnalyticsParams> parameters);
    void SendFacebookEvent(std::string_view eventName, std::optional<float> value,
                           const std::optional<engine::AnalyticsParams>& parameters);
    void LogLevelAchieved(std::string_view eventId, const std::optional<engine::AnalyticsParams>& attributes);
};

} // namespace game
