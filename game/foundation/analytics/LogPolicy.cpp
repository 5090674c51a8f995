/*
 * Decides whether an analytics event is sent, thinning out the listed high-volume ones by a random
 * draw. ShouldLog lets unlisted events through, then looks at the country exception and the level,
 * and draws last. One shared instance holds the settings, which can be changed while the game
 * runs.
 */
#include "game/foundation/analytics/LogPolicy.h"

#include "engine/core/InstallSlot.h"

#include <cctype>
#include <memory>
#include <mutex>
#include <random>

namespace game {

namespace {

// Callers hold SlotLock while they use the slot.
std::unique_ptr<LogPolicy>& Slot() {
    static std::unique_ptr<LogPolicy> instance;
    static const bool registered = (engine::AddStaticReset(&LogPolicy::ResetForTests), true);
    (void)registered;
    return instance;
}

// Events may be logged from any thread, so the first use and the default draws are serialised.
std::mutex& SlotLock() {
    static std::mutex lock;
    return lock;
}

float RatioOf(LogPolicy::LOGLEVEL level) {
    switch (level) {
    case LogPolicy::LOGLEVEL::FULL:
        return 1.0f;
    case LogPolicy::LOGLEVEL::HALF:
        return 0.5f;
    case LogPolicy::LOGLEVEL::ONE_TENTH:
        return 0.1f;
    case LogPolicy::LOGLEVEL::ONE_PERCENT:
        return 0.01f;
    case LogPolicy::LOGLEVEL::THOUSANDTH:
        return 0.001f;
    default:
        return 0.0f;
    }
}

} // namespace

// The lock covers creation only, not later use of the policy. A reference kept across
// ResetForTests dangles.
LogPolicy& LogPolicy::Instance() {
    std::lock_guard lock(SlotLock());
    if (!Slot())
        Slot().reset(new LogPolicy());
    return *Slot();
}

void LogPolicy::ResetForTests() {
    std::lock_guard lock(SlotLock());
    Slot().reset();
}

bool LogPolicy::ShouldLog(std::string_view event_name) {
    // A substring search, so a name that is part of a listed one is sampled too.
    if (fill_events.find(event_name) == std::string::npos)
        return true;
    if (exception || logLevel == LOGLEVEL::FULL)
        return true;
    // At the default share of 0.01, a draw of 0.004 sends the event and one of 0.25 drops it.
    return Draw() <= ratio;
}

// Needs the country source set beforehand, and only ever turns the exception on. "us" matches a
// device code of "US".
void LogPolicy::SetExceptCountry(std::string_view country) {
    std::string upper(country);
    for (char& ch : upper)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    const std::string device = m_countryCode ? m_countryCode() : std::string();
    if (!device.empty() && device == upper)
        exception = true;
}

void LogPolicy::AppendFillEvent(std::string_view event_name) {
    fill_events += '-';
    fill_events += event_name;
}

// Sets both fields together because ShouldLog reads the level for FULL and the ratio for the rest.
void LogPolicy::LogLovel(LOGLEVEL level) {
    logLevel = level;
    ratio = RatioOf(level);
}

void LogPolicy::SetRandomSource(std::function<float()> source) {
    m_random = std::move(source);
}

void LogPolicy::SetCountryCodeSource(std::function<std::string()> source) {
    m_countryCode = std::move(source);
}

float LogPolicy::Draw() {
    if (m_random)
        return m_random();
    static std::mutex generatorLock;
    static std::mt19937 generator{std::random_device{}()};
    // Drawing changes the generator's state, so threads take turns.
    std::lock_guard lock(generatorLock);
    std::uniform_real_distribution<float> uniform(0.0f, 1.0f);
    return uniform(generator);
}

} // namespace game
