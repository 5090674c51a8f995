#pragma once

#include <string>

namespace game {

/// The revenue, retention and conversion bookkeeping that the analytics hub drives: started once per run
/// and fed from the events that pass the hub. Main thread only.
class IConversionTracker {
public:
    virtual ~IConversionTracker() = default;
    /// Counts this app start and sends the open-count and retention events.
    virtual void LogOpenAndRetention() = 0;
    /// Loads the stored daily and lifetime counters.
    virtual void LoadConversionRecord() = 0;
    /// Sends the attributed network's session postback, once per run.
    virtual void LogSessionPostback() = 0;
    /// Starts reading the revenue-percentile configuration.
    virtual void StartRevenueConfig() = 0;
    /// One more level started today.
    virtual void CountLevelStarted() = 0;
    /// One more interstitial shown.
    virtual void CountInterstitialShown() = 0;
    /// One more rewarded video shown.
    virtual void CountRewardedShown() = 0;
    /// One more level won: the finish-count conversion events.
    virtual void CountLevelWon() = 0;
    /// One paid ad impression (revenue in currency units).
    virtual void LogAdRevenue(float adRevenue, const std::string& currency, const std::string& adFormat,
                              const std::string& adSource, const std::string& biddingSource) = 0;
};

/// The install's attribution: the first-open report, the install referrer and app links.
class IAttributionReporter {
public:
    virtual ~IAttributionReporter() = default;
    /// Sends the first-open report when it has not succeeded yet, and reads the install referrer.
    virtual void LogFirstOpen() = 0;
    /// Asks the social SDK for the app link and the deferred app link (after it is initialised).
    virtual void FetchAppLinks() = 0;
    /// Reports one network-state probe (state text, seconds since start).
    virtual void LogAdNetstate(const std::string& state, double delaySeconds) = 0;
};

/// The user-consent form of the ad service.
class IConsentForm {
public:
    virtual ~IConsentForm() = default;
    /// Asks for a consent update and shows the form when it is required.
    virtual void RequestConsentUpdate() = 0;
};

/// Stand-ins until those services are built: each does nothing.
class NoConversionTracker final : public IConversionTracker {
public:
    void LogOpenAndRetention() override {}
    void LoadConversionRecord() override {}
    void LogSessionPostback() override {}
    void StartRevenueConfig() override {}
    void CountLevelStarted() override {}
    void CountInterstitialShown() override {}
    void CountRewardedShown() override {}
    void CountLevelWon() override {}
    void LogAdRevenue(float, const std::string&, const std::string&, const std::string&,
                      const std::string&) override {}
};

class NoAttributionReporter final : public IAttributionReporter {
public:
    void LogFirstOpen() override {}
    void FetchAppLinks() override {}
    void LogAdNetstate(const std::string&, double) override {}
};

class NoConsentForm final : public IConsentForm {
public:
    void RequestConsentUpdate() override {}
};

} // namespace game
