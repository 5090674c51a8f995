#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace game {

/// Decides which high-volume analytics events are sampled, and at what share.
class LogPolicy {
public:
    /// Share of the sampled events that is sent: FULL 1, HALF 0.5, ONE_TENTH 0.1, ONE_PERCENT 0.01,
    /// THOUSANDTH 0.001, OFF 0.
    enum class LOGLEVEL { FULL = 0, HALF = 1, ONE_TENTH = 2, ONE_PERCENT = 3, THOUSANDTH = 4, OFF = 5 };

    /// The policy, created on first use.
    [[nodiscard]] static LogPolicy& Instance();
    /// Back to the start values; for tests.
    static void ResetForTests();

    /// True when the event is not sampled, sampling is off, or a fresh draw falls within the share.
    [[nodiscard]] bool ShouldLog(std::string_view event_name);
    /// Turns sampling off when the device's country code equals the country in upper case.
    void SetExceptCountry(std::string_view country);
    /// Adds an event name to the sampled ones.
    void AppendFillEvent(std::string_view event_name);
    /// Sets the level and the share from it (0 for levels beyond THOUSANDTH).
    void LogLovel(LOGLEVEL level);
    [[nodiscard]] LOGLEVEL LogLovel() const { return logLevel; }

    /// Where uniform draws in [0, 1) come from; empty restores the default generator.
    void SetRandomSource(std::function<float()> source);
    /// Where the device's country code comes from; empty means unknown (empty text).
    void SetCountryCodeSource(std::function<std::string()> source);

    bool exception = false;
    std::string fill_events = "ad_load_delay-ad_load_failed-ad_load_success-";
    LOGLEVEL logLevel = LOGLEVEL::ONE_PERCENT;
    float ratio = 0.01f;

private:
    LogPolicy() = default;
    [[nodiscard]] float Draw();

    std::function<float()> m_random;
    std::function<std::string()> m_countryCode;
};

} // namespace game
