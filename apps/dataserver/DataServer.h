#pragma once

#include "engine/core/Result.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace dataserver {

/// How a data server is set up; the defaults serve plain HTTP on the loopback address.
struct ServerConfig {
    std::string host = "127.0.0.1";
    /// 0 picks a free port.
    int port = 0;
    /// SQLite database file; ":memory:" keeps nothing after the process.
    std::string dbPath = ":memory:";
    /// The signing and masking key shared with the game; never logged.
    std::string serverKey;
    /// Requests whose "timestamp" is further than this from the server's clock are refused.
    std::int64_t timestampWindowSeconds = 300;
    /// Requests larger than this (URL or body) are refused.
    std::size_t maxRequestBytes = 1024 * 1024;
    /// HTTPS when both are given: PEM certificate and private key files.
    std::string certFile;
    std::string certKeyFile;
    /// The server's clock in unix seconds; the system clock when empty.
    std::function<std::int64_t()> clock;
};

/// The cloud-save data server: checks signatures, timestamps and nonces, keeps the last upload per account
/// in SQLite and answers fetches with that account's save dictionary, masked.
class DataServer {
public:
    /// Opens the database and binds the port; an error names what failed (the key is never shown).
    static engine::Result<std::unique_ptr<DataServer>> Create(ServerConfig config);
    ~DataServer();
    DataServer(const DataServer&) = delete;
    DataServer& operator=(const DataServer&) = delete;

    /// The bound port.
    [[nodiscard]] int Port() const;
    /// Serves requests on a thread of its own until Stop.
    void Start();
    /// Serves requests on the calling thread until Stop is called from another thread.
    void Run();
    /// Stops serving and waits for the serving thread.
    void Stop();

private:
    struct Impl;
    explicit DataServer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

} // namespace dataserver
