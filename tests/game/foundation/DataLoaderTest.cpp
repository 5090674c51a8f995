/*
 * Drives DataLoader with a fetcher that answers from memory, so no test needs a network. LoadData
 * gets four callbacks that write into the fixture's fields. The fetcher queues an answer for each
 * request, and Run hands out the queued answers before it advances a frame, which moves the loader
 * on step by step. The tests then compare the requested addresses, the messages and the optional
 * lists, where an optional without a value means failure and an empty list means success with no
 * files. The last test covers the separate DebugDataLoader component.
 */
#include "game/foundation/DataLoader.h"

#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

namespace game {
namespace {

using ::testing::ElementsAre;
using Texts = std::optional<std::vector<std::string>>;

// Answers from a table of addresses, one frame after each request.
class TableFetcher : public TextFetcher {
public:
    void Get(const std::string& url, Callback done) override {
        requested.push_back(url);
        auto it = replies.find(url);
        // The answer is chosen when the request is made, so changing the table later does not
        // alter a pending one. An address missing from the table becomes a "404" error, which is
        // how the tests provoke a failed download.
        pending.emplace_back(std::move(done), it == replies.end()
                                                  ? engine::Result<std::string>(engine::Error{"404"})
                                                  : engine::Result<std::string>(it->second));
    }
    void Deliver() {
        // The queue is moved out first because a callback may call Get again. That new request
        // then waits in pending for the next Deliver instead of growing the vector being walked.
        auto now = std::move(pending);
        // A moved-from vector has no guaranteed content, so it is emptied explicitly before
        // callbacks add to it.
        pending.clear();
        for (auto& [done, result] : now)
            done(std::move(result));
    }
    std::map<std::string, std::string> replies;
    std::vector<std::string> requested;
    std::vector<std::pair<Callback, engine::Result<std::string>>> pending;
};

class DataLoaderTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        DataLoader::SetFetcher(&fetcher);
        DataLoader::SetBaseUrl("https://cdn.test");
    }
    void TearDown() override {
        // The fetcher is a member of this fixture handed over by address through a static call, so
        // it is withdrawn before the member is destroyed.
        DataLoader::SetFetcher(nullptr);
        EngineFixture::TearDown();
    }
    void Start() {
        DataLoader::LoadData(
            "levels", [this](const std::string& m) { messages.push_back(m); },
            [this](const Texts& n) { names = n; }, [this](const Texts& p) { progress.push_back(p); },
            [this](const Texts& d) {
                data = d;
                // data has no value both before the callback and after a failure; this flag tells
                // the two apart.
                dataCalled = true;
            });
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            // Delivery comes before the frame, so a request made during one frame is answered at
            // the start of the next pass.
            fetcher.Deliver();
            Frames(1);
        }
    }

    TableFetcher fetcher;
    std::vector<std::string> messages;
    Texts names;
    std::vector<Texts> progress;
    Texts data;
    bool dataCalled = false;
};

TEST_F(DataLoaderTest, FetchesTheListThenEachFileInOrder) {
    // The leading space, the carriage return and the final line break must all vanish from the
    // names, or the addresses below would not match.
    fetcher.replies["https://cdn.test/levels/file_list.txt"] = " a.json\r\nb.json\n";
    fetcher.replies["https://cdn.test/levels/a.json"] = "A";
    fetcher.replies["https://cdn.test/levels/b.json"] = "B";
    Start();
    Run(12);
    EXPECT_THAT(fetcher.requested,
                ElementsAre("https://cdn.test/levels/file_list.txt", "https://cdn.test/levels/a.json",
                            "https://cdn.test/levels/b.json"));
    EXPECT_THAT(messages, ElementsAre("loaded data name list", "File load complete!"));
    EXPECT_EQ(names, (Texts{{"a.json", "b.json"}}));
    // Two files give three reports: the first shows both as loading, the last both as complete,
    // with a tab between name and state.
    ASSERT_EQ(progress.size(), 3u);
    EXPECT_EQ(progress[0], (Texts{{"a.json\tloading", "b.json\tloading"}}));
    EXPECT_EQ(progress[2], (Texts{{"a.json\tcomplete", "b.json\tcomplete"}}));
    EXPECT_EQ(data, (Texts{{"A", "B"}}));
    EXPECT_NE(engine::GameObject::Find("DataLoader"), nullptr);
}

// Each name is trimmed; a blank line names no file, so the folder itself is never asked for.
TEST_F(DataLoaderTest, NamesAreTrimmedAndBlankLinesNameNoFile) {
    const struct {
        const char* list;
        std::vector<std::string> names;
    } cases[] = {{"a.json\n\nb.json", {"a.json", "b.json"}},
                 {"\ta.json \r\n   \r\n", {"a.json"}},
                 {"\n", {}},
                 {"", {}}};
    fetcher.replies["https://cdn.test/levels/a.json"] = "A";
    fetcher.replies["https://cdn.test/levels/b.json"] = "B";
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.list)));
        fetcher.replies["https://cdn.test/levels/file_list.txt"] = c.list;
        // All cases share one fixture, so what the previous case recorded is cleared first. names
        // and data need no reset, since the callbacks overwrite them.
        fetcher.requested.clear();
        messages.clear();
        dataCalled = false;
        Start();
        Run(8);
        EXPECT_EQ(names, Texts{c.names});
        // One request is for the list itself: two names make three requests, and a list holding
        // only a line break makes one.
        EXPECT_EQ(fetcher.requested.size(), c.names.size() + 1);
        EXPECT_THAT(messages, ElementsAre("loaded data name list", "File load complete!"));
        EXPECT_TRUE(dataCalled);
        // A list without names is still a success, so data holds an empty vector rather than no
        // value.
        ASSERT_TRUE(data.has_value());
        EXPECT_EQ(data->size(), c.names.size());
    }
}

TEST_F(DataLoaderTest, FailedListAnswersNoneEverywhere) {
    testsupport::LogCapture log;
    // The reply table is empty here, so the very first request, for the list, is the one that
    // fails.
    Start();
    Run(4);
    EXPECT_THAT(messages, ElementsAre("do not load file list "));
    EXPECT_FALSE(names.has_value());
    // Progress is still reported once on failure, and that report has no value.
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_FALSE(progress[0].has_value());
    EXPECT_TRUE(dataCalled);
    EXPECT_FALSE(data.has_value());
    EXPECT_TRUE(log.Contains("404"));
}

TEST_F(DataLoaderTest, FailedFileStopsTheFetchNamingIt) {
    testsupport::LogCapture log;
    fetcher.replies["https://cdn.test/levels/file_list.txt"] = "a.json\nmissing.json\nc.json";
    fetcher.replies["https://cdn.test/levels/a.json"] = "A";
    Start();
    Run(12);
    EXPECT_THAT(messages, ElementsAre("loaded data name list", "Load fail at file missing.json: 404"));
    EXPECT_TRUE(dataCalled);
    EXPECT_FALSE(data.has_value());
    // The list, a.json and missing.json are requested; c.json is not, because the first failure
    // ends the run. The text already fetched for a.json is dropped too, as data has no value.
    EXPECT_EQ(fetcher.requested.size(), 3u);
}

TEST_F(DataLoaderTest, DebugLoaderRemovesItsOwnObject) {
    engine::GameObject* object = engine::GameObject::Create("Debug");
    object->AddComponent<DebugDataLoader>();
    Frames(1);
    EXPECT_EQ(engine::GameObject::Find("Debug"), nullptr);
    EXPECT_EQ(DebugDataLoader::Instance(), nullptr);
}

} // namespace
} // namespace game
