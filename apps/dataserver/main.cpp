// The cloud-save data server for local play and the network tests.

#include "apps/dataserver/DataServer.h"
#include "engine/core/Log.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <fstream>
#include <sstream>

namespace {

/// The key file's content without trailing line ends or spaces.
engine::Result<std::string> ReadKeyFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return engine::Error{"Failed to read the key file '" + path + "'"};
    std::ostringstream text;
    text << in.rdbuf();
    std::string key = text.str();
    while (!key.empty() && (key.back() == '\n' || key.back() == '\r' || key.back() == ' '))
        key.pop_back();
    return key;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Cloud-save data server"};
    dataserver::ServerConfig config;
    std::string keyFile;
    config.port = 8090;
    config.dbPath = "dataserver.db";
    app.add_option("--port", config.port, "Port to listen on (0 picks a free one)");
    app.add_option("--host", config.host, "Address to bind")->capture_default_str();
    app.add_option("--db", config.dbPath, "SQLite database file")->capture_default_str();
    app.add_option("--key-file", keyFile, "File holding the server key")->required();
    app.add_option("--cert", config.certFile, "PEM certificate (serves HTTPS with --cert-key)");
    app.add_option("--cert-key", config.certKeyFile, "PEM private key of the certificate");
    app.add_option("--timestamp-window", config.timestampWindowSeconds,
                   "Accepted clock difference in seconds")
        ->capture_default_str();
    app.add_option("--max-request-bytes", config.maxRequestBytes, "Largest request accepted")
        ->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    auto key = ReadKeyFile(keyFile);
    if (!key.Ok()) {
        engine::Log::Error("{}", key.ErrorMessage());
        return 2;
    }
    config.serverKey = std::move(key).Value();

    // Block the stop signals in every thread; the main thread waits for them below.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    auto server = dataserver::DataServer::Create(config);
    if (!server.Ok()) {
        engine::Log::Error("Failed to start the data server: {}", server.ErrorMessage());
        return 2;
    }
    server.Value()->Start();
    engine::Log::Info("dataserver listening on {}://{}:{}", config.certFile.empty() ? "http" : "https",
                      config.host, server.Value()->Port());
    int received = 0;
    sigwait(&stopSignals, &received);
    server.Value()->Stop();
    return 0;
}
