#pragma once

#include "apps/dataserver/DataServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace testsupport {

/// A real data server on 127.0.0.1 at a free port, in-process, stopped when the fixture goes.
class LocalDataServer {
public:
    static constexpr const char* kKey = "test-server-key-0123456789abcdef";

    explicit LocalDataServer(dataserver::ServerConfig config = {}) : m_config(std::move(config)) {
        if (m_config.serverKey.empty())
            m_config.serverKey = kKey;
        Start();
    }
    ~LocalDataServer() { Stop(); }

    /// Starts again on the same port (after Stop), keeping the database when it is a file.
    void Start() {
        auto server = dataserver::DataServer::Create(m_config);
        ASSERT_TRUE(server.Ok()) << server.ErrorMessage();
        m_server = std::move(server).Value();
        m_config.port = m_server->Port();
        m_server->Start();
    }
    void Stop() { m_server.reset(); }

    [[nodiscard]] int Port() const { return m_config.port; }
    [[nodiscard]] std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(m_config.port); }
    [[nodiscard]] const std::string& Key() const { return m_config.serverKey; }

private:
    dataserver::ServerConfig m_config;
    std::unique_ptr<dataserver::DataServer> m_server;
};

} // namespace testsupport
