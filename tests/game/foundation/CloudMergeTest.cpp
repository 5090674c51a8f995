/*
 * Checks what happens when a copy of the save fetched from the cloud meets the local one. One
 * table of cases drives two levels: first the pure judgement function, called with two
 * dictionaries, and then a running store that binds an account, fetches from a local server and
 * acts on the verdict. A row's outcome is translated to a verdict for the first level and to
 * visible effects on the store, the merge event and the server's copy for the second. A new row is
 * therefore tested at both levels.
 */
#include "tests/game/foundation/SaveStoreContext.h"
#include "game/foundation/CloudCopyJudgement.h"
#include "tests/support/LocalDataServer.h"

#include <cctype>
#include <optional>
#include <string>

namespace game::testing {
namespace {

enum class Outcome {
    Resumed,  ///< uploads resume, nothing else happens
    Adopted,  ///< the cloud copy becomes the store's, without asking
    HeldBack, ///< nothing happens and uploads stay held back
    Uploaded, ///< the local copy is marked for upload and reaches the cloud
    Conflict, ///< the player is asked; both copies carry the larger version
    Replaced, ///< nobody can ask: the cloud copy becomes the store's and goes back up from this device
};

// One row of the table: the cloud copy, the local copy and what should come of them. A version
// counts only where its copy is Versioned or WithVersion; the other rows carry 0 or leave it
// unused. The last field has a default, so only the row in which nobody listens has to name it.
struct MergeCase {
    const char* name;
    enum { NoCopy, NoVersion, Versioned } cloud;
    std::int64_t cloudVersion;
    bool cloudFromThisDevice;
    enum { Empty, ManyWithoutVersion, WithVersion } local;
    std::int64_t localVersion;
    bool sameContent;
    Outcome outcome;
    std::int64_t versionAfter;
    bool nobodyListens = false;
};

constexpr MergeCase kCases[] = {
    {"no cloud copy", MergeCase::NoCopy, 0, false, MergeCase::WithVersion, 5, false, Outcome::Resumed, 5},
    {"cloud copy without version", MergeCase::NoVersion, 0, false, MergeCase::WithVersion, 5, false,
     Outcome::Resumed, 5},
    {"local empty", MergeCase::Versioned, 7, false, MergeCase::Empty, 0, false, Outcome::Adopted, 7},
    {"local unversioned with entries", MergeCase::Versioned, 7, false, MergeCase::ManyWithoutVersion, 0,
     false, Outcome::HeldBack, 0},
    {"equal, this device", MergeCase::Versioned, 10, true, MergeCase::WithVersion, 10, true,
     Outcome::Uploaded, 10},
    {"equal, other device, same content", MergeCase::Versioned, 10, false, MergeCase::WithVersion, 10, true,
     Outcome::Uploaded, 10},
    {"equal, other device, other content", MergeCase::Versioned, 10, false, MergeCase::WithVersion, 10, false,
     Outcome::Conflict, 10},
    {"local ahead, this device", MergeCase::Versioned, 10, true, MergeCase::WithVersion, 12, false,
     Outcome::Uploaded, 12},
    {"local ahead, other device", MergeCase::Versioned, 10, false, MergeCase::WithVersion, 12, false,
     Outcome::Conflict, 12},
    {"local behind, this device", MergeCase::Versioned, 10, true, MergeCase::WithVersion, 8, false,
     Outcome::Conflict, 10},
    {"local behind, other device", MergeCase::Versioned, 10, false, MergeCase::WithVersion, 8, false,
     Outcome::Conflict, 10},
    {"conflict, nobody listens", MergeCase::Versioned, 10, false, MergeCase::WithVersion, 8, false,
     Outcome::Replaced, 10, true},
};

// The two amounts differ so that a coin count alone tells which copy won. Rows with the same
// content give both copies the cloud amount.
constexpr int kCloudCoins = 50;
constexpr int kLocalCoins = 7;

/// The case's name as a test name: letters and digits only.
std::string CaseName(const MergeCase& c) {
    // Google Test accepts only letters, digits and underscores in a parameter's name, and names
    // within a suite must be unique, so two rows may not differ in spaces or punctuation alone.
    // "equal, this device" becomes "equalthisdevice". The cast is needed because isalnum is
    // undefined for negative char values.
    std::string name;
    for (const char* p = c.name; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p)))
            name.push_back(*p);
    return name;
}

// Maps an outcome to the verdict that leads to it. The switch has no default, so a compiler can
// warn about an outcome that was added but not handled; Replaced leaves through the return at the
// end, which also gives every path a value.
CloudVerdictKind VerdictOf(Outcome outcome) {
    switch (outcome) {
    case Outcome::Resumed:
        return CloudVerdictKind::ResumeUploads;
    case Outcome::Adopted:
        return CloudVerdictKind::AdoptQuietly;
    case Outcome::HeldBack:
        return CloudVerdictKind::HoldBack;
    case Outcome::Uploaded:
        return CloudVerdictKind::UploadLocal;
    case Outcome::Conflict:
        return CloudVerdictKind::AskPlayer;
    case Outcome::Replaced:
        break;
    }
    return CloudVerdictKind::ReplaceLocal;
}

TEST(CloudCopyJudgementTest, MergeTableGivesItsVerdicts) {
    for (const MergeCase& c : kCases) {
        SCOPED_TRACE(c.name);
        const SaveDictionary binding{{"id_platform", "GooglePlay"}, {"id_str", "player"}};
        const char* cloudDevice = c.cloudFromThisDevice ? kDeviceA : kDeviceB;
        SaveDictionary cloud;
        // A NoCopy row leaves the dictionary as it was default-constructed, which stands for a
        // fetch that found nothing.
        if (c.cloud == MergeCase::NoVersion)
            cloud = {{"coins", kCloudCoins}, {"device_uuid", cloudDevice}};
        if (c.cloud == MergeCase::Versioned)
            cloud = {{"data_version", c.cloudVersion},
                     {"coins", kCloudCoins},
                     {"id_platform", "GooglePlay"},
                     {"id_str", "player"},
                     {"device_uuid", cloudDevice}};
        const int localCoins = c.sameContent ? kCloudCoins : kLocalCoins;
        SaveDictionary local = SaveDictionary::object();
        if (c.local == MergeCase::WithVersion)
            local = {{"data_version", c.localVersion}, {"coins", localCoins}};
        if (c.local == MergeCase::ManyWithoutVersion)
            local = {{"coins", localCoins}, {"stars", 3}, {"level", 4}};
        // Each local copy gets the account binding, even the empty one. The "local empty" row thus
        // shows that a copy holding only its two id entries still counts as empty and is replaced
        // without asking. The ids match the versioned cloud copy, so version, device and content
        // decide.
        local.update(binding);
        const SaveDictionary localBefore = local;
        const SaveDictionary cloudBefore = cloud;

        const CloudVerdict verdict = JudgeCloudCopy(local, cloud, kDeviceA, !c.nobodyListens);
        EXPECT_EQ(verdict.kind, VerdictOf(c.outcome)) << verdict.reason;
        // The verdict's version is checked only for a conflict, where it is the larger of the two:
        // local 12 against cloud 10 gives 12, and local 8 against cloud 10 gives 10.
        if (c.outcome == Outcome::Conflict) {
            EXPECT_EQ(verdict.version, c.versionAfter);
        }
        EXPECT_EQ(local, localBefore) << "the judgement changes nothing";
        EXPECT_EQ(cloud, cloudBefore) << "the judgement changes nothing";
    }
}

TEST(CloudCopyJudgementTest, CopiesThatCannotBeJudgedAreUnusable) {
    const SaveDictionary local{{"data_version", 3}};
    // Each copy breaks one thing: a version given as text, a negative version, no device, a device
    // that is not text, an account id that is not text, and a save time that is not a number.
    const SaveDictionary unusable[] = {
        {{"data_version", "9"}, {"device_uuid", "x"}},
        {{"data_version", -1}, {"device_uuid", "x"}},
        {{"data_version", 9}},
        {{"data_version", 9}, {"device_uuid", 7}},
        {{"data_version", 9}, {"device_uuid", "x"}, {"id_str", 5}},
        {{"data_version", 9}, {"device_uuid", "x"}, {"savedTime", "noon"}},
    };
    for (const SaveDictionary& cloud : unusable) {
        SCOPED_TRACE(cloud.dump());
        const CloudVerdict verdict = JudgeCloudCopy(local, cloud, kDeviceA, true);
        EXPECT_EQ(verdict.kind, CloudVerdictKind::Unusable);
        EXPECT_FALSE(verdict.reason.empty());
    }
    const SaveDictionary usable{{"data_version", 9}, {"device_uuid", "x"}};
    // The lambda has to name its return type, since it would otherwise return an Error instead of
    // the Status the check is declared with. Its message must come through unchanged as the
    // verdict's reason. Without the check the same pair is an ordinary conflict: local 3 against 9
    // from another device.
    const auto refuse = [](const SaveDictionary&) -> engine::Status { return engine::Error{"wrong types"}; };
    EXPECT_EQ(JudgeCloudCopy(local, usable, kDeviceA, true, refuse).reason, "wrong types");
    EXPECT_EQ(JudgeCloudCopy(local, usable, kDeviceA, true).kind, CloudVerdictKind::AskPlayer);
}

class CloudMergeTest : public SaveStoreTest, public ::testing::WithParamInterface<MergeCase> {
protected:
    testsupport::LocalDataServer m_server;
};

// Seeds the server and the local file from the row, starts the store, binds the account and waits
// for the cloud work to settle before looking at the result. The order matters: the file must
// exist before the store starts, and the listener must be in place before the binding, because the
// binding starts the fetch.
TEST_P(CloudMergeTest, FetchedCopyIsJudgedByVersionAndDevice) {
    const MergeCase& c = GetParam();
    const std::string account = std::string("player-") + CaseName(c);
    // The device is named after the case, and its uuid is then set to kDeviceA, the value that the
    // row's "this device" refers to.
    UseDevice(std::string(kDeviceA) + "-" + account).uuid = kDeviceA;
    const char* cloudDevice = c.cloudFromThisDevice ? kDeviceA : kDeviceB;
    if (c.cloud == MergeCase::Versioned) {
        ASSERT_TRUE(m_server.UploadAs(cloudDevice, account,
                                      {{"data_version", c.cloudVersion},
                                       {"coins", kCloudCoins},
                                       {"id_platform", "GooglePlay"},
                                       {"id_str", account}}));
    }
    if (c.cloud == MergeCase::NoVersion) {
        ASSERT_TRUE(m_server.UploadAs(cloudDevice, account, {{"coins", kCloudCoins}}));
    }
    const int localCoins = c.sameContent ? kCloudCoins : kLocalCoins;
    if (c.local == MergeCase::WithVersion)
        WriteLocalFile({{"data_version", c.localVersion}, {"coins", localCoins}});
    if (c.local == MergeCase::ManyWithoutVersion)
        WriteLocalFile({{"coins", localCoins}, {"stars", 3}, {"level", 4}});

    KLOVDataManager& store = StartStore(Settings(m_server.BaseUrl(), m_server.Key()));
    std::vector<std::pair<SaveDictionary, SaveDictionary>> merges;
    // Leaving the event without a listener is what makes the "nobody listens" row replace the
    // local copy instead of asking.
    if (!c.nobodyListens)
        store.OnMergeNeeded.Add(
            [&](const SaveDictionary& l, const SaveDictionary& r) { merges.emplace_back(l, r); });
    store.SetPlatformId(KLOVDataManager::IDPlatform::GooglePlay, account);
    ASSERT_TRUE(UntilCloudIdle());
    // Give an upload that the judgement allowed its frames to start and finish.
    Frames(2);
    // The first wait covers the fetch and this one an upload that started in the frames between
    // them.
    ASSERT_TRUE(UntilCloudIdle());
    const auto cloud = m_server.CloudCopy(account);

    switch (c.outcome) {
    case Outcome::Resumed:
        EXPECT_FALSE(store.WaitingForMerge());
        EXPECT_TRUE(merges.empty());
        EXPECT_EQ(store.GetDataSafe<int>("coins", 0).Value(), localCoins);
        break;
    case Outcome::Adopted:
        EXPECT_FALSE(store.WaitingForMerge());
        EXPECT_TRUE(merges.empty());
        EXPECT_EQ(store.GetDataSafe<int>("coins", 0).Value(), kCloudCoins);
        // The adopted copy came from kDeviceB, but the store holds it under its own device id.
        EXPECT_EQ(store.GetDataSafe<std::string>("device_uuid", "").Value(), kDeviceA);
        break;
    case Outcome::HeldBack:
        EXPECT_TRUE(store.WaitingForMerge());
        EXPECT_TRUE(merges.empty());
        EXPECT_EQ(store.GetDataSafe<int>("coins", 0).Value(), localCoins);
        ASSERT_TRUE(cloud);
        // The server's copy still names the device that seeded it, so this device uploaded
        // nothing.
        EXPECT_EQ((*cloud)["device_uuid"], cloudDevice);
        break;
    case Outcome::Uploaded:
        EXPECT_FALSE(store.WaitingForMerge());
        EXPECT_TRUE(merges.empty());
        ASSERT_TRUE(cloud);
        EXPECT_EQ((*cloud)["data_version"], c.versionAfter);
        EXPECT_EQ((*cloud)["coins"], localCoins);
        EXPECT_EQ((*cloud)["device_uuid"], kDeviceA);
        break;
    case Outcome::Conflict:
        EXPECT_TRUE(store.WaitingForMerge());
        ASSERT_EQ(merges.size(), 1u);
        // Both copies handed to the listener carry the larger version, for instance 12 and 12 when
        // local 12 met cloud 10. The copy on the server keeps its 10, as checked below.
        EXPECT_EQ(merges[0].first["data_version"], c.versionAfter);
        EXPECT_EQ(merges[0].second["data_version"], c.versionAfter);
        EXPECT_EQ(merges[0].first["coins"], localCoins);
        EXPECT_EQ(merges[0].second["coins"], kCloudCoins);
        ASSERT_TRUE(cloud);
        EXPECT_EQ((*cloud)["data_version"], c.cloudVersion) << "nothing is uploaded while the player chooses";
        break;
    case Outcome::Replaced:
        EXPECT_FALSE(store.WaitingForMerge());
        EXPECT_EQ(store.GetDataSafe<int>("coins", 0).Value(), kCloudCoins);
        ASSERT_TRUE(cloud);
        EXPECT_EQ((*cloud)["coins"], kCloudCoins);
        EXPECT_EQ((*cloud)["data_version"], c.versionAfter);
        EXPECT_EQ((*cloud)["device_uuid"], kDeviceA);
        // The replacement must reach the file as well as memory, or the next start would load the
        // old 7 coins again.
        EXPECT_EQ(SettledLocalFile().Value()["coins"], kCloudCoins);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(MergeTable, CloudMergeTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<MergeCase>& param) {
                             return CaseName(param.param);
                         });

} // namespace
} // namespace game::testing
