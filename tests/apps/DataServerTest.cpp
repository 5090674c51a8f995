/*
 * Checks the data server over real HTTP: uploads, fetches, deletes and the requests it must
 * refuse. The helpers build a parameter list, sign it last and send it as a query string or a
 * form, then hand back the parsed JSON reply. An upload carries the player's id and data inside a
 * masked payload, while fetch and delete name the player in plain parameters. Replies report
 * success as status 0, so the refusal tests look for another status. The fixture owns both server
 * and client, so no stored copy passes from one test to the next.
 */
#include "game/foundation/CloudProtocol.h"
#include "tests/support/LocalDataServer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <chrono>

namespace {

using game::cloud::Params;
using nlohmann::json;

/// Signs requests as the game does and sends them with a plain HTTP client.
class DataServerTest : public ::testing::Test {
protected:
    static std::int64_t Now() {
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }

    // Takes a fresh rand value on each call, so two requests built within the same second still
    // differ and the second is not taken for a replay.
    Params Common(std::int64_t timestamp = Now()) {
        return {{"package_name", "com.example.pool"},
                {"version", "1.0"},
                {"platform", "android"},
                {"rand", NextRand()},
                {"timestamp", std::to_string(timestamp)}};
    }
    Params FetchParams(const std::string& id, const std::string& device = "device-a") {
        // The device must stay first in the list: the tampering test changes element 0 after
        // signing.
        Params p{{"device_uuid", device}};
        for (auto& c : Common())
            p.push_back(c);
        p.emplace_back("id_platform", "GooglePlay");
        p.emplace_back("id_str", id);
        return p;
    }
    // The signature covers only what the list holds at this moment, so call this after the last
    // parameter is added.
    void Sign(Params& p) { p.emplace_back("sign", game::cloud::GenerateSign(p, m_server.Key())); }

    // Answers a null value when no response came and a discarded one when the body is not JSON.
    // Neither is an object, which is what the refusal tests check before reading the status.
    json Get(std::string_view path, Params p) {
        auto res = m_client.Get(std::string(path) + "?" + game::cloud::BuildQuery(p));
        if (!res)
            return json();
        return json::parse(res->body, nullptr, false);
    }
    json PostForm(Params p) {
        // httplib keeps its parameters in a multimap, so the form goes out in name order, not in
        // the order of the signed list.
        httplib::Params form(p.begin(), p.end());
        auto res = m_client.Post(std::string(game::cloud::kUploadPath), form);
        if (!res)
            return json();
        return json::parse(res->body, nullptr, false);
    }
    json Upload(const json& body) {
        Params p = Common();
        // The payload is masked before signing, so the signature covers the masked text.
        p.emplace_back("payload", game::cloud::XorEncrypt(body.dump(), m_server.Key()).Value());
        Sign(p);
        return PostForm(p);
    }
    json Fetch(const std::string& id) {
        Params p = FetchParams(id);
        Sign(p);
        return Get(game::cloud::kFetchPath, p);
    }
    /// The fetched copy unmasked as the game unmasks it.
    json FetchCopy(const std::string& id) {
        json reply = Fetch(id);
        EXPECT_EQ(reply["status"], 0) << reply.dump();
        auto text = game::cloud::XorDecrypt(reply["data"].get<std::string>(), m_server.Key());
        EXPECT_TRUE(text.Ok());
        // An empty copy becomes a null value, because parsing empty text would throw.
        return text.Value().empty() ? json() : json::parse(text.Value());
    }
    static json Body(const std::string& id, const std::string& device, json data) {
        return json{{"device_uuid", device},
                    {"id_platform", "GooglePlay"},
                    {"id_str", id},
                    {"data", std::move(data)}};
    }

    std::string NextRand() { return "r" + std::to_string(m_rand++); }

    // Must be declared before the client, whose initializer reads the port from it.
    testsupport::LocalDataServer m_server;
    httplib::Client m_client{"127.0.0.1", m_server.Port()};
    int m_rand = 1000000;
};

TEST_F(DataServerTest, FetchWithoutCopyAnswersEmptyData) {
    json reply = Fetch("nobody");
    EXPECT_EQ(reply["status"], 0);
    EXPECT_EQ(reply["data"], "");
}

// The second upload to p1 replaces the first, and the device named beside the data wins over the
// "stale" one inside it. The upload to p2 shows that copies are kept apart by id.
TEST_F(DataServerTest, FetchAnswersTheLastUploadStampedWithItsDevice) {
    ASSERT_EQ(Upload(Body("p1", "device-a", {{"data_version", 3}, {"coins", 10}}))["status"], 0);
    ASSERT_EQ(Upload(Body("p1", "device-b",
                          {{"data_version", 5}, {"coins", 20}, {"device_uuid", "stale"}}))["status"],
              0);
    ASSERT_EQ(Upload(Body("p2", "device-c", {{"data_version", 1}}))["status"], 0);

    json copy = FetchCopy("p1");
    EXPECT_EQ(copy["data_version"], 5);
    EXPECT_EQ(copy["coins"], 20);
    EXPECT_EQ(copy["device_uuid"], "device-b");
    EXPECT_EQ(FetchCopy("p2")["device_uuid"], "device-c");
}

TEST_F(DataServerTest, LargeSaveRoundTripsThroughTheForm) {
    json data{{"data_version", 9}};
    // Builds about 21,000 characters of JSON before masking. The last entry, key_399, holds forty
    // times 'j', since 399 % 26 is 9.
    for (int i = 0; i < 400; ++i)
        data["key_" + std::to_string(i)] = std::string(40, static_cast<char>('a' + i % 26));
    ASSERT_EQ(Upload(Body("big", "device-a", data))["status"], 0);
    EXPECT_EQ(FetchCopy("big")["key_399"], data["key_399"]);
}

TEST_F(DataServerTest, DeleteRemovesTheCopy) {
    ASSERT_EQ(Upload(Body("gone", "device-a", {{"data_version", 1}}))["status"], 0);
    Params p = FetchParams("gone");
    Sign(p);
    EXPECT_EQ(Get(game::cloud::kDeletePath, p)["status"], 0);
    EXPECT_EQ(Fetch("gone")["data"], "");
}

TEST_F(DataServerTest, RefusesTamperedStaleReplayedAndUnsignedRequests) {
    Params tampered = FetchParams("p1");
    Sign(tampered);
    tampered[0].second = "device-z";

    Params stale = FetchParams("p1");
    // The time is changed before signing, so the signature matches and only the age can be the
    // reason for refusal. A clock that ticks on makes the request older still, so this side needs
    // no extra second.
    for (auto& [name, value] : stale)
        if (name == "timestamp")
            value = std::to_string(Now() - 301);
    Sign(stale);

    Params future = FetchParams("p1");
    for (auto& [name, value] : future)
        if (name == "timestamp")
            value =
                std::to_string(Now() + 302); // still past the window if the server's clock ticks on a second
    Sign(future);

    Params replayed = FetchParams("p1");
    Sign(replayed);
    // The first use must succeed, so that the refusal in the loop can only come from sending the
    // same list again.
    ASSERT_EQ(Get(game::cloud::kFetchPath, replayed)["status"], 0);

    Params unsignedRequest = FetchParams("p1");

    Params wrongKey = FetchParams("p1");
    wrongKey.emplace_back("sign", game::cloud::GenerateSign(wrongKey, "another-key!"));

    for (const Params* p : {&tampered, &stale, &future, &replayed, &unsignedRequest, &wrongKey}) {
        json reply = Get(game::cloud::kFetchPath, *p);
        // Reading the status of a null reply would give null, which also differs from 0, so a lost
        // response has to be ruled out first.
        ASSERT_TRUE(reply.is_object());
        EXPECT_NE(reply["status"], 0) << reply.dump();
        EXPECT_TRUE(reply["msg"].is_string());
        EXPECT_FALSE(reply.contains("data"));
    }
}

TEST_F(DataServerTest, HostileUploadsAreRefusedAndStoreNothing) {
    auto upload = [&](const std::string& payload) {
        Params p = Common();
        p.emplace_back("payload", payload);
        Sign(p);
        return PostForm(p);
    };
    auto mask = [&](const std::string& text) {
        return game::cloud::XorEncrypt(text, m_server.Key()).Value();
    };
    const std::string longId(129, 'x');
    // Each payload is correctly signed, so the refusal has to come from its content: bad base64,
    // text that is not JSON, an array, a missing device, data that is not an object, and an id of
    // 129 characters.
    const std::string payloads[] = {
        "@@not-base64@@",
        mask("not json"),
        mask("[1,2]"),
        mask(json{{"id_platform", "GooglePlay"}, {"id_str", "p9"}, {"data", json::object()}}.dump()),
        mask(Body("p9", "device-a", "text").dump()),
        mask(Body(longId, "device-a", json::object()).dump()),
    };
    for (const std::string& payload : payloads) {
        json reply = upload(payload);
        ASSERT_TRUE(reply.is_object());
        EXPECT_NE(reply["status"], 0) << payload;
    }
    // Two of the refused bodies name p9, so an empty answer here shows that neither was stored.
    EXPECT_EQ(Fetch("p9")["data"], "");
}

TEST_F(DataServerTest, OverLargeAndUnknownRequestsGetAReplyRecord) {
    Params p = Common();
    // 1,048,592 characters, 16 more than 1 MiB before the other fields are counted.
    p.emplace_back("payload", std::string(1024 * 1024 + 16, 'A'));
    Sign(p);
    json big = PostForm(p);
    ASSERT_TRUE(big.is_object());
    EXPECT_NE(big["status"], 0);
    EXPECT_EQ(big["msg"], "Request too large");

    auto multipart = m_client.Post(std::string(game::cloud::kUploadPath),
                                   httplib::MultipartFormDataItems{{"payload", "abc", "", ""}});
    ASSERT_TRUE(multipart);
    EXPECT_NE(json::parse(multipart->body)["status"], 0) << multipart->body;

    auto res = m_client.Get("/api/data/other");
    ASSERT_TRUE(res);
    EXPECT_NE(json::parse(res->body)["status"], 0);

    // The repeated name contains the byte 0xFF, which is not valid UTF-8, and nlohmann's dump
    // throws on such text by default. The reply must still parse as an object, and only the start
    // of its message is compared.
    auto twice = m_client.Get(std::string(game::cloud::kFetchPath) + "?n%FF=1&n%FF=2");
    ASSERT_TRUE(twice);
    const json duplicate = json::parse(twice->body, nullptr, false);
    ASSERT_TRUE(duplicate.is_object()) << twice->body;
    EXPECT_TRUE(duplicate["msg"].get<std::string>().starts_with("Duplicate parameter")) << twice->body;

    Params longId = FetchParams(std::string(129, 'x'));
    Sign(longId);
    EXPECT_NE(Get(game::cloud::kFetchPath, longId)["status"], 0);
}

TEST(DataServerConfigTest, RefusesUnusableServerKeys) {
    for (const char* key : {"", "k", "odd"}) {
        dataserver::ServerConfig config;
        config.serverKey = key;
        EXPECT_FALSE(dataserver::DataServer::Create(config).Ok()) << key;
    }
}

} // namespace
