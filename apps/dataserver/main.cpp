// The cloud-save data server for local play and the network tests.

#include "apps/dataserver/DataServer.h"
#include "apps/dataserver/ServerSetup.h"
#include "engine/core/Log.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <fstream>
#include <optional>
#include <sstream>

namespace {

namespace fs = std::filesystem;

constexpr const char* kKeyFileName = "server.key";
constexpr const char* kDatabaseName = "dataserver.db";

/// The command line once parsed.
struct Options {
    dataserver::ServerConfig config;
    std::string keyFile;
    /// Serve the game's own settings: the folder whose settings.json overrides the packaged one ("" is the
    /// game's data folder), or none when the key comes from --key-file.
    std::optional<std::string> gameSettings;
    bool portGiven = false;
    /// Where the game's key is left for the user once the port is the server's; empty with --key-file.
    fs::path keyFileToWrite;
};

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

/// Takes the key and the port from the game's settings; the key is to be left in the folder of the
/// database (the server's own folder when the database is in memory).
engine::Status ServeGameSettings(Options& options) {
    const auto folder =
        options.gameSettings->empty() ? std::nullopt : std::optional<fs::path>(*options.gameSettings);
    auto game = dataserver::ReadGameCloudSettings(folder);
    if (!game)
        return engine::Error{game.ErrorMessage()};
    options.config.serverKey = game.Value().serverKey;
    if (!options.portGiven)
        options.config.port = game.Value().port;
    fs::path keyFolder;
    if (options.config.dbPath == ":memory:") {
        auto own = dataserver::DefaultServerFolder();
        if (!own)
            return engine::Error{own.ErrorMessage()};
        keyFolder = own.Value();
    } else {
        keyFolder = fs::absolute(options.config.dbPath).parent_path();
    }
    options.keyFileToWrite = keyFolder / kKeyFileName;
    return {};
}

/// Fills the database's default place and the key.
engine::Status Prepare(Options& options) {
    if (options.config.dbPath.empty()) {
        auto folder = dataserver::DefaultServerFolder();
        if (!folder)
            return engine::Error{folder.ErrorMessage()};
        options.config.dbPath = (folder.Value() / kDatabaseName).string();
    }
    if (options.gameSettings)
        return ServeGameSettings(options);
    if (options.keyFile.empty())
        return engine::Error{"Give --key-file FILE, or --game-settings to serve the game's own key"};
    auto key = ReadKeyFile(options.keyFile);
    if (!key)
        return engine::Error{key.ErrorMessage()};
    options.config.serverKey = std::move(key).Value();
    return {};
}

/// Serves until SIGINT or SIGTERM. The key file is written only once the port is taken, so a server
/// refused the port never replaces the key file of the one that serves.
int Serve(const Options& options) {
    const dataserver::ServerConfig& config = options.config;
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
    if (!options.keyFileToWrite.empty()) {
        const std::string text = config.serverKey + "\n";
        if (auto written = dataserver::WritePrivateFile(options.keyFileToWrite, text); !written) {
            engine::Log::Error("{}", written.ErrorMessage());
            return 2;
        }
        engine::Log::Info("The game's server key is in {}", options.keyFileToWrite.string());
    }
    server.Value()->Start();
    engine::Log::Info("dataserver listening on {}://{}:{}", config.certFile.empty() ? "http" : "https",
                      config.host, server.Value()->Port());
    int received = 0;
    sigwait(&stopSignals, &received);
    server.Value()->Stop();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Cloud-save data server"};
    Options options;
    dataserver::ServerConfig& config = options.config;
    config.port = 8090;
    config.dbPath.clear();
    std::string gameSettings;
    auto* port = app.add_option("--port", config.port,
                                "Port to listen on, 0 picks a free one (with --game-settings the default "
                                "is the port of the game's cloud.baseUrl)")
                     ->capture_default_str();
    app.add_option("--host", config.host, "Address to bind")->capture_default_str();
    app.add_option("--db", config.dbPath,
                   "SQLite database file (default: dataserver.db in the user's data folder, "
                   "~/.local/share/billiards/dataserver/)");
    auto* keyFile = app.add_option("--key-file", options.keyFile, "File holding the server key");
    app.add_option("--game-settings", gameSettings,
                   "Serve the game: take the key and the port from its settings (content/settings.json "
                   "overridden by settings.json in DIR, by default the game's data folder) and leave the key "
                   "in server.key beside the database, readable by you alone")
        ->expected(0, 1)
        ->type_name("[DIR]")
        ->excludes(keyFile);
    app.add_option("--cert", config.certFile, "PEM certificate (serves HTTPS with --cert-key)");
    app.add_option("--cert-key", config.certKeyFile, "PEM private key of the certificate");
    app.add_option("--timestamp-window", config.timestampWindowSeconds,
                   "Accepted clock difference in seconds")
        ->capture_default_str();
    app.add_option("--max-request-bytes", config.maxRequestBytes, "Largest request accepted")
        ->capture_default_str();
    CLI11_PARSE(app, argc, argv);

    options.portGiven = port->count() > 0;
    if (app.count("--game-settings") > 0)
        options.gameSettings = gameSettings;
    if (auto prepared = Prepare(options); !prepared) {
        engine::Log::Error("{}", prepared.ErrorMessage());
        return 2;
    }
    return Serve(options);
}
