#pragma once

#include "apps/dataserver/DataServer.h"
#include "game/foundation/CloudProtocol.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <string>
#include <vector>

namespace testsupport {

/// Signed requests to a data server, sent as another device or a probe would; the server is the subclass's.
class DataServerCalls {
public:
    static constexpr const char* kKey = "test-server-key-0123456789abcdef";

    virtual ~DataServerCalls() = default;
    [[nodiscard]] virtual int Port() const = 0;
    [[nodiscard]] virtual const std::string& Key() const = 0;
    [[nodiscard]] std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(Port()); }

    /// Uploads a save dictionary as another device would; true when the server took it.
    bool UploadAs(const std::string& device, const std::string& idStr, const nlohmann::ordered_json& data) {
        const nlohmann::ordered_json body{
            {"device_uuid", device}, {"id_platform", "GooglePlay"}, {"id_str", idStr}, {"data", data}};
        game::cloud::Params params = Common();
        params.emplace_back("payload", game::cloud::XorEncrypt(body.dump(), Key()).Value());
        params.emplace_back("sign", game::cloud::GenerateSign(params, Key()));
        httplib::Client client("127.0.0.1", Port());
        auto res =
            client.Post(std::string(game::cloud::kUploadPath), httplib::Params(params.begin(), params.end()));
        return res && nlohmann::json::parse(res->body, nullptr, false).value("status", -1) == 0;
    }

    /// The account's copy as the server answers it (unmasked); none when it has none or the fetch fails.
    std::optional<nlohmann::ordered_json> CloudCopy(const std::string& idStr) {
        game::cloud::Params params{{"device_uuid", "test-probe"}};
        for (auto& p : Common())
            params.push_back(p);
        params.emplace_back("id_platform", "GooglePlay");
        params.emplace_back("id_str", idStr);
        params.emplace_back("sign", game::cloud::GenerateSign(params, Key()));
        httplib::Client client("127.0.0.1", Port());
        auto res = client.Get(std::string(game::cloud::kFetchPath) + "?" + game::cloud::BuildQuery(params));
        if (!res)
            return std::nullopt;
        auto reply = nlohmann::json::parse(res->body, nullptr, false);
        if (!reply.is_object() || reply.value("status", -1) != 0 || reply.value("data", "").empty())
            return std::nullopt;
        auto text = game::cloud::XorDecrypt(reply["data"].get<std::string>(), Key());
        return nlohmann::ordered_json::parse(text.Value());
    }

private:
    game::cloud::Params Common() {
        const auto now = std::chrono::duration_cast<std::chrono::seconds>(
            std::chrono::system_clock::now().time_since_epoch());
        return {{"package_name", "test"},
                {"version", "1"},
                {"platform", "android"},
                {"rand", fmt::format("t{}", m_rand++)},
                {"timestamp", std::to_string(now.count())}};
    }

    int m_rand = 1;
};

/// A real data server on 127.0.0.1 at a free port, in-process, stopped when the fixture goes.
class LocalDataServer final : public DataServerCalls {
public:
    explicit LocalDataServer(dataserver::ServerConfig config = {}) : m_config(std::move(config)) {
        if (m_config.serverKey.empty())
            m_config.serverKey = kKey;
        Start();
    }
    ~LocalDataServer() override { Stop(); }

    /// Starts again on the same port (after Stop), keeping the database when it is a file.
    void Start() {
        auto server = dataserver::DataServer::Create(m_config);
        ASSERT_TRUE(server.Ok()) << server.ErrorMessage();
        m_server = std::move(server).Value();
        m_config.port = m_server->Port();
        m_server->Start();
    }
    void Stop() { m_server.reset(); }

    [[nodiscard]] int Port() const override { return m_config.port; }
    [[nodiscard]] const std::string& Key() const override { return m_config.serverKey; }

private:
    dataserver::ServerConfig m_config;
    std::unique_ptr<dataserver::DataServer> m_server;
};

/// A stand-in server on 127.0.0.1 that answers every request with what the test scripts: a status, a body
/// and a delay. It records the requests it saw and how many it served at once.
class ScriptedServer {
public:
    struct Answer {
        int httpStatus = 200;
        std::string body = R"({"status":0,"msg":"","data":""})";
        std::chrono::milliseconds delay{0};
    };
    /// One request as it arrived on the wire.
    struct Seen {
        std::string method;
        /// The raw target: path and the query as sent, still escaped.
        std::string target;
        std::string contentType;
        std::string body;
    };

    ScriptedServer() {
        auto handler = [this](const httplib::Request& req, httplib::Response& res) {
            Answer answer;
            {
                std::lock_guard lock(m_mutex);
                answer = m_answer;
                m_seen.push_back({req.method, req.target, req.get_header_value("Content-Type"), req.body});
                m_maxInFlight = std::max(m_maxInFlight, ++m_inFlight);
            }
            ++m_requests;
            // Bounded: a slow answer sleeps in short steps and gives up when the server stops.
            for (auto slept = std::chrono::milliseconds(0); slept < answer.delay && m_running;
                 slept += std::chrono::milliseconds(10))
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.status = answer.httpStatus;
            res.set_content(answer.body, "application/json");
            std::lock_guard lock(m_mutex);
            --m_inFlight;
        };
        m_server.Get(".*", handler);
        m_server.Post(".*", handler);
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        for (int i = 0; i < 2000 && !m_server.is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ScriptedServer() {
        m_running = false;
        m_server.stop();
        m_thread.join();
    }

    void Script(Answer answer) {
        std::lock_guard lock(m_mutex);
        m_answer = std::move(answer);
    }
    [[nodiscard]] std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    [[nodiscard]] int Requests() const { return m_requests; }
    [[nodiscard]] std::vector<Seen> SeenRequests() {
        std::lock_guard lock(m_mutex);
        return m_seen;
    }
    /// The most requests that were being answered at the same moment.
    [[nodiscard]] int MaxInFlight() {
        std::lock_guard lock(m_mutex);
        return m_maxInFlight;
    }

private:
    httplib::Server m_server;
    std::mutex m_mutex;
    Answer m_answer;
    std::vector<Seen> m_seen;
    int m_inFlight = 0;
    int m_maxInFlight = 0;
    std::atomic<int> m_requests{0};
    std::atomic<bool> m_running{true};
    int m_port = 0;
    std::thread m_thread;
};

} // namespace testsupport
