/*
 * Checks the static entry point to Firebase, which holds events and user properties until the
 * dependency check ends. Initialize starts that check and the fake's Complete ends it, after which
 * the cached properties go out first and the events follow. Other tests cover the conversion of
 * parameters and logging from several threads while the check is pending.
 */
#include "game/foundation/analytics/FirebaseManager.h"

#include "tests/game/foundation/analytics/AnalyticsTestContext.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using analyticstest::AnalyticsFixture;
using game::FirebaseManager;

class FirebaseManagerTest : public AnalyticsFixture {};

TEST_F(FirebaseManagerTest, CachedPropertiesThenEventsGoOutInArrivalOrderOnceTheCheckCompletes) {
    std::vector<bool> told;
    FirebaseManager::Initialize([&](bool available) { told.push_back(available); });
    FirebaseManager::Initialize(); // a second start changes nothing
    // The second Initialize joins the check already under way and does not start another.
    ASSERT_EQ(m_firebase->pendingChecks.size(), 1u);

    FirebaseManager::LogEvent("first", engine::AnalyticsParams{{"n", 1}});
    FirebaseManager::SetUserProperty("coins", "10");
    FirebaseManager::LogEvent("second", std::nullopt);
    EXPECT_TRUE(m_firebase->sent.empty());
    // Counts the two events only; the waiting "coins" property is not part of the number.
    EXPECT_EQ(FirebaseManager::CachedEventCount(), 2u);

    m_firebase->Complete();
    ASSERT_EQ(m_firebase->sent.size(), 3u);
    // "coins" was set after "first" but leaves before it, because properties are flushed ahead of
    // events.
    EXPECT_EQ(m_firebase->sent[0].name, "coins");
    EXPECT_EQ(m_firebase->sent[1].name, "first");
    EXPECT_EQ(m_firebase->sent[2].name, "second");
    EXPECT_EQ(told, std::vector<bool>{true});
    EXPECT_EQ(FirebaseManager::CachedEventCount(), 0u);

    // Once initialised, events go straight out and late callbacks are told at once.
    FirebaseManager::LogEvent("third", std::nullopt);
    FirebaseManager::Initialize([&](bool available) { told.push_back(available); });
    EXPECT_EQ(m_firebase->sent.back().name, "third");
    EXPECT_EQ(told.size(), 2u);
}

// Being initialised means that the check has ended, not that the service is available. Only the
// callback's argument tells the two outcomes apart.
TEST_F(FirebaseManagerTest, AFailedCheckStillFlushesTheCachesAndTellsCallbacksFalse) {
    testsupport::LogCapture log;
    std::vector<bool> told;
    FirebaseManager::Initialize([&](bool available) { told.push_back(available); });
    FirebaseManager::LogEvent("waiting", std::nullopt);
    m_firebase->Complete(engine::DependencyStatus::UnavailableOther);
    EXPECT_EQ(told, std::vector<bool>{false});
    ASSERT_EQ(m_firebase->Events("waiting").size(), 1u);
    EXPECT_TRUE(FirebaseManager::IsInitialized());
}

TEST_F(FirebaseManagerTest, ParametersBecomeIntegersFloatsOrTextInDictionaryOrder) {
    // The value 2^40 does not fit into 32 bits, so a narrowing conversion would show. The
    // fractions are exact in binary, which allows plain equality after the float is widened to
    // double.
    const engine::AnalyticsParams params{{"i32", 7},    {"i64", std::int64_t{1} << 40}, {"f32", 0.5f},
                                         {"f64", 2.25}, {"text", std::string("t")},     {"flag", true},
                                         {"off", false}};
    const auto converted = FirebaseManager::ConvertParameters(params);
    ASSERT_EQ(converted.size(), 7u);
    // The order is deliberately not alphabetical, so a container that sorts its keys would fail.
    const std::vector<std::string> order{"i32", "i64", "f32", "f64", "text", "flag", "off"};
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(converted[i].name, order[i]);
    // std::get throws when the variant holds another type, so these lines check the converted type
    // as well as the value.
    EXPECT_EQ(std::get<std::int64_t>(converted[0].value), 7);
    EXPECT_EQ(std::get<std::int64_t>(converted[1].value), std::int64_t{1} << 40);
    EXPECT_EQ(std::get<double>(converted[2].value), 0.5);
    EXPECT_EQ(std::get<double>(converted[3].value), 2.25);
    EXPECT_EQ(std::get<std::string>(converted[4].value), "t");
    // Booleans have no form of their own after conversion and become capitalised text.
    EXPECT_EQ(std::get<std::string>(converted[5].value), "True");
    EXPECT_EQ(std::get<std::string>(converted[6].value), "False");
    EXPECT_TRUE(FirebaseManager::ConvertParameters(std::nullopt).empty());
}

TEST_F(FirebaseManagerTest, EventsFromOtherThreadsBeforeTheCheckAreNeitherLostNorRepeated) {
    constexpr int kThreads = 4;
    constexpr int kEventsEach = 250;
    // The check stays pending while the threads run, so all 4 * 250 = 1000 events meet in the
    // shared cache.
    FirebaseManager::Initialize();
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < kEventsEach; ++i)
                FirebaseManager::LogEvent("threaded", std::nullopt);
        });
    // Joining before Complete makes sure that every event is cached by then and that the flush
    // runs with no other thread logging.
    for (auto& thread : threads)
        thread.join();
    m_firebase->Complete();
    EXPECT_EQ(m_firebase->Events("threaded").size(), static_cast<std::size_t>(kThreads * kEventsEach));
}

} // namespace
