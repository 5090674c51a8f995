#pragma once

#include "game/foundation/TextFetcher.h"

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game {

/// Fetches a folder's list of text files from the content server ("file_list.txt", one name a line),
/// then each file in turn, one per frame, reporting progress through callbacks. Not used by the game flow.
class DataLoader : public engine::Component {
public:
    using MessageCallback = std::function<void(const std::string&)>;
    /// Receives a list of texts, or none when the fetch failed.
    using TextsCallback = std::function<void(const std::optional<std::vector<std::string>>&)>;

    /// The single loader; when absent, a new scene object "DataLoader" with the component is made.
    [[nodiscard]] static DataLoader& Instance();
    /// Starts the fetch on `Instance`.
    static void LoadData(std::string folder, MessageCallback stepMessage, TextsCallback names,
                         TextsCallback progress, TextsCallback data);
    /// Starts the fetch on this loader.
    void loadData(std::string folder, MessageCallback stepMessage, TextsCallback names,
                  TextsCallback progress, TextsCallback data);

    /// Base address of the content server (a setting).
    static void SetBaseUrl(std::string url);
    [[nodiscard]] static const std::string& BaseUrl();
    /// Installs how texts are fetched (not owned; reset between tests); without one every request fails.
    static void SetFetcher(TextFetcher* fetcher);

private:
    /// The loader made by `Instance`; a handle, so a destroyed loader is made anew.
    static engine::Ref<DataLoader>& InstanceSlot();

    struct Request {
        std::string folder;
        MessageCallback stepMessage;
        TextsCallback names;
        TextsCallback progress;
        TextsCallback data;
    };
    engine::Routine FetchRoutine(Request request);
};

/// A loader left in scenes from development: it removes its own object as soon as it is created.
class DebugDataLoader : public engine::Component {
public:
    /// Never set.
    [[nodiscard]] static DebugDataLoader* Instance() { return nullptr; }

protected:
    void Awake() override;
};

} // namespace game
