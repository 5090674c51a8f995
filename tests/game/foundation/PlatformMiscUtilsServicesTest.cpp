#include "game/foundation/PlatformMiscUtilsServices.h"

#include "game/foundation/MiscUtils.h"
#include "tests/game/foundation/analytics/AnalyticsTestContext.h"
#include "tests/support/LogCapture.h"

#include "engine/core/InstallSlot.h"
#include "engine/platform/UrlOpener.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace game {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// The support helpers as the game installs them: a device, a recording URL opener, a real preference store
// and the analytics service behind its wrapper.
class PlatformMiscUtilsServicesTest : public analyticstest::AnalyticsFixture {
protected:
    // Static, so that both the member initializer below and a test building its own services can
    // use it. The values hold spaces, which show up percent-encoded in the mail link.
    static engine::DeviceInfo Device() {
        engine::DeviceInfo device;
        device.deviceId = "3f9a1c77-52d0-4e1b-9c3a-0a6d2f1e8b44";
        device.model = "Desk 5";
        device.operatingSystem = "Linux 6.1.0";
        device.language = "English";
        device.productName = "Pool Fun";
        return device;
    }
    void SetUp() override { FirebaseManager::Initialize(); }

    engine::RecordingUrlOpener m_urls;
    // Declared after the opener it refers to and before the install that points at it. Members are
    // destroyed in reverse order, so the install goes first and the opener last.
    PlatformMiscUtilsServices m_services{Device(), m_urls, *m_prefs};
    engine::ScopedInstall<MiscUtilsServices> m_install{&m_services};
};

TEST_F(PlatformMiscUtilsServicesTest, SupportIdIsTheFirstFiveCharactersOfTheDeviceId) {
    EXPECT_EQ(MiscUtils::getSupportId(), "3f9a1");
}

TEST_F(PlatformMiscUtilsServicesTest, FeedbackMailOpensTheDraftAndSetsTheSupportIdProperty) {
    MiscUtils::SendEmail("help@example.org");

    ASSERT_EQ(m_urls.Opened().size(), 1u);
    const std::string& url = m_urls.Opened()[0];
    // The subject is "Feedback/Suggestion/" plus the product name, with '/' encoded as %2F and a
    // space as %20. In the body, %3A is a colon and %0A a line break.
    EXPECT_THAT(url, StartsWith("mailto:help@example.org?subject=Feedback%2FSuggestion%2FPool%20Fun&body="));
    for (const char* part : {"Model%3A%20Desk%205", "OS%3A%20Linux%206.1.0", "Language%3A%20English",
                             "Support%20ID%3A%203f9a1%0A"})
        EXPECT_THAT(url, HasSubstr(part));

    m_firebase->Complete();
    // Stays empty if no s_id property was sent, which then fails the comparison. If several were
    // sent, the last one counts.
    std::optional<std::string> supportId;
    for (const analyticstest::Sent& sent : m_firebase->sent)
        if (sent.kind == "property" && sent.name == "s_id")
            supportId = sent.text;
    EXPECT_EQ(supportId, "3f9a1");
}

TEST_F(PlatformMiscUtilsServicesTest, RateUsGateReadsItsNotBeforePreference) {
    const int now = static_cast<int>(kStartUnix);
    const struct {
        std::optional<int> notBefore;
        // The gate opens only when the stored time is strictly in the past: now - 1 opens it, now
        // itself does not. With no stored time it opens as well.
        bool opens;
    } cases[] = {{std::nullopt, true}, {now - 1, true}, {now, false}, {now + 3600, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notBefore ? std::to_string(*c.notBefore - now) : "unset");
        if (c.notBefore)
            m_prefs->SetInt(MiscUtils::kRateUsNotBeforeKey, *c.notBefore);
        else
            m_prefs->DeleteKey(MiscUtils::kRateUsNotBeforeKey);
        testsupport::LogCapture log;
        EXPECT_EQ(MiscUtils::TryRateUSCustomUI(), c.opens);
        EXPECT_EQ(log.Contains("rate-us popup was asked for"), c.opens);
        // The stored time is logged only when the gate stays shut. For the unset case the text
        // looked for ends in 0 and must be absent.
        EXPECT_EQ(log.Contains("Rate Us Not Before: " + std::to_string(c.notBefore.value_or(0))), !c.opens);
    }
}

TEST_F(PlatformMiscUtilsServicesTest, RefusedLinkIsLogged) {
    class RefusingOpener final : public engine::UrlOpener {
    public:
        engine::Status Open(std::string_view) override { return engine::Error{"no mail program"}; }
    } refusing;
    PlatformMiscUtilsServices services(Device(), refusing, *m_prefs);
    // Takes the place of the fixture's services for this test, so that SendEmail reaches the
    // refusing opener.
    engine::ScopedInstall<MiscUtilsServices> install(&services);
    testsupport::LogCapture log;
    MiscUtils::SendEmail("help@example.org");
    // The opener's error text has to reach the log, since the test gets no status back from
    // SendEmail.
    EXPECT_TRUE(log.Contains("no mail program"));
}

} // namespace
} // namespace game
