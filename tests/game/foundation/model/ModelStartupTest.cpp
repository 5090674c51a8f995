#include "tests/game/foundation/model/ModelTestContext.h"

#include "game/foundation/model/ModelStartup.h"

namespace game::testing {
namespace {

using M = ApplicationModel;

class ModelStartupTest : public ModelTest {
protected:
    /// One run: the start-up steps, a grant of coins once loaded, and the frames for the save to land.
    std::int64_t RunGranting(std::int32_t coins) {
        bool loaded = false;
        ModelStartup::Begin(GetEngine(), [&loaded, coins] {
            loaded = true;
            M::AddCoin(coins);
        });
        Frames(2);
        EXPECT_FALSE(loaded) << "the load comes on the third frame";
        EXPECT_TRUE(FramesUntil([&loaded] { return loaded; }, 1));
        Frames(3);
        auto saved = ReadLocalFile();
        return saved.Ok() ? saved.Value().value("CurrentCoin", std::int64_t{-1}) : -1;
    }
};

TEST_F(ModelStartupTest, EachRunLoadsTheSaveAndItsGrantReachesTheFile) {
    EXPECT_EQ(RunGranting(5), 5);
    RestartRun();
    EXPECT_EQ(RunGranting(5), 10);
    EXPECT_EQ(M::GetCurrentCoin(), 10);
}

} // namespace
} // namespace game::testing
