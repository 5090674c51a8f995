/*
 * Loads a folder's text files as a routine that runs on after the call returns: first the list of
 * names, then one file after another. Fetch turns the fetcher's callback into a shared reply,
 * Arrival suspends the routine until that reply is filled, and FetchRoutine reports its stages
 * through the request's callbacks. The base address and the fetcher are shared by all loads and
 * looked up again for each request.
 */
#include "game/foundation/DataLoader.h"

#include "engine/core/GameObject.h"
#include "engine/core/InstallSlot.h"
#include "engine/core/Log.h"

#include <memory>

namespace game {
namespace {

/// Without an installed fetcher every request fails at once.
class OfflineFetcher final : public TextFetcher {
public:
    void Get(const std::string& /*url*/, Callback done) override {
        done(engine::Error{"no connection to the content server"});
    }
};

using FetcherSlot = engine::InstallSlot<TextFetcher, OfflineFetcher>;

std::string& BaseUrlStorage() {
    static std::string url = "https://content.billiards-puzzle.example";
    return url;
}

using Reply = std::shared_ptr<std::optional<engine::Result<std::string>>>;

// The callback holds its own share of the reply, so an answer that arrives after the routine was
// stopped still writes to live storage. The reply is made before Get because a fetcher may answer
// within the call, as OfflineFetcher does.
Reply Fetch(const std::string& url) {
    auto reply = std::make_shared<std::optional<engine::Result<std::string>>>();
    FetcherSlot::Get().Get(url, [reply](engine::Result<std::string> result) { *reply = std::move(result); });
    return reply;
}

engine::WaitUntil Arrival(const Reply& reply) {
    return engine::WaitUntil{[reply] { return reply->has_value(); }};
}

std::string Join(const std::string& folder, const std::string& name) {
    return BaseUrlStorage() + "/" + folder + "/" + name;
}

std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n\v\f");
    // Text of white space alone must stop here, since substr would throw for a start of npos. In "
    // \ta.txt\r" first is 2 and last is 6, so 5 characters are kept.
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n\v\f");
    return std::string(text.substr(first, last - first + 1));
}

// Names one a line, each trimmed. A blank line names no file: the list's closing line feed (or a gap) would
// otherwise ask for the folder itself and fail the whole load.
std::vector<std::string> SplitNames(const std::string& text) {
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start <= text.size()) {
        // The last name may lack a line feed, so npos is cut down to the text's size. For "a\nb"
        // (size 3) end is 1, then 3, and start becomes 4, which ends the loop.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (std::string name = Trim(std::string_view(text).substr(start, end - start)); !name.empty())
            names.push_back(std::move(name));
        start = end + 1;
    }
    return names;
}

} // namespace

DataLoader& DataLoader::Instance() {
    if (DataLoader* loader = InstanceSlot().Get())
        return *loader;
    engine::GameObject* object = engine::GameObject::Create("DataLoader");
    DataLoader* loader = object->AddComponent<DataLoader>();
    InstanceSlot() = loader;
    return *loader;
}

engine::Ref<DataLoader>& DataLoader::InstanceSlot() {
    static engine::Ref<DataLoader> instance;
    return instance;
}

void DataLoader::LoadData(std::string folder, MessageCallback stepMessage, TextsCallback names,
                          TextsCallback progress, TextsCallback data) {
    Instance().loadData(std::move(folder), std::move(stepMessage), std::move(names), std::move(progress),
                        std::move(data));
}

void DataLoader::loadData(std::string folder, MessageCallback stepMessage, TextsCallback names,
                          TextsCallback progress, TextsCallback data) {
    // A caller may leave out the callbacks it does not need.
    if (!stepMessage)
        stepMessage = [](const std::string&) {};
    // The routine calls its callbacks without checking them, and an empty std::function would
    // throw.
    for (TextsCallback* callback : {&names, &progress, &data})
        if (!*callback)
            *callback = [](const std::optional<std::vector<std::string>>&) {};
    // The request is passed by value so that the coroutine owns the folder and callbacks while it
    // is suspended, long after the caller's arguments are gone.
    StartRoutine(FetchRoutine(Request{std::move(folder), std::move(stepMessage), std::move(names),
                                      std::move(progress), std::move(data)}));
}

void DataLoader::SetBaseUrl(std::string url) {
    BaseUrlStorage() = std::move(url);
}

const std::string& DataLoader::BaseUrl() {
    return BaseUrlStorage();
}

void DataLoader::SetFetcher(TextFetcher* fetcher) {
    FetcherSlot::Install(fetcher);
}

engine::Routine DataLoader::FetchRoutine(Request request) {
    Reply list = Fetch(Join(request.folder, "file_list.txt"));
    co_await Arrival(list);
    if (!list->value()) {
        engine::Log::Error("Failed to load the file list of '{}': {}", request.folder,
                           list->value().ErrorMessage());
        request.stepMessage("do not load file list ");
        // Without a list no stage can follow, so all three callbacks receive none; a file that
        // fails later is reported to stepMessage and data only.
        request.names(std::nullopt);
        request.progress(std::nullopt);
        request.data(std::nullopt);
        co_return;
    }
    const std::vector<std::string> names = SplitNames(list->value().Value());
    std::vector<std::string> progress;
    for (const std::string& name : names) {
        progress.push_back(name + "\tloading");
        engine::Log::Info("{}", name);
    }
    request.stepMessage("loaded data name list");
    request.names(names);
    request.progress(progress);
    co_await engine::WaitFrames{1};

    std::vector<std::string> texts;
    for (std::size_t i = 0; i < names.size(); ++i) {
        Reply file = Fetch(Join(request.folder, names[i]));
        co_await Arrival(file);
        if (!file->value()) {
            const std::string& error = file->value().ErrorMessage();
            engine::Log::Error("Failed to load '{}/{}': {}", request.folder, names[i], error);
            request.stepMessage("Load fail at file " + names[i] + ": " + error);
            // The texts gathered so far are dropped: data receives either all the files, in the
            // order of names, or none.
            request.data(std::nullopt);
            co_return;
        }
        engine::Log::Info("{}", file->value().Value());
        // Entries share their index with names. With files a and b, the first pass changes entry 0
        // to "a\tcomplete" while entry 1 stays "b\tloading", and the whole list is sent again.
        progress[i] = names[i] + "\tcomplete";
        texts.push_back(file->value().Value());
        request.progress(progress);
        co_await engine::WaitFrames{1};
    }
    request.stepMessage("File load complete!");
    request.data(texts);
}

void DebugDataLoader::Awake() {
    engine::Destroy(&GetGameObject());
}

} // namespace game
