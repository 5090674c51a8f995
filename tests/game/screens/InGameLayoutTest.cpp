// The in-game HUD laid out on portrait phones from 16:9 to 22:9: its bars where the position calculator
// puts them, every widget on the screen and clear of the others, the tutorial's masks over the top bar
// framing its widgets whole, and the band at the foot left to the banner on the screens tall enough to
// show one.

#include "game/screens/InGame.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Screen.h"
#include "game/billiards/ShotControls.h"
#include "game/levels/AdManager.h"
#include "game/levels/IngamePositionCalculator.h"
#include "game/levels/KLOVADCustom.h"
#include "game/screens/TestAdNetwork.h"
#include "game/screens/Tutorial.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::ui::Rect;
using Calc = game::IngamePositionCalculator;

class PhoneScreen final : public engine::ui::Screen {
public:
    explicit PhoneScreen(glm::ivec2 size) : m_size(size) {}
    [[nodiscard]] glm::ivec2 Size() const override { return m_size; }

private:
    glm::ivec2 m_size;
};

// A 50-point banner across a 360-point-wide phone, in canvas units (1080 across).
constexpr float kBannerHeight = 150.0f;

struct Phone {
    const char* name;
    int height; // pixels, 1080 across
    float top, bottom;
    bool banner;
};

// Below 1.85 (16:9) the banner is neither shown nor hidden and the bars keep their base places; from 18:9
// on the bars stand 115 units further out and the banner shows.
const Phone kPhones[] = {
    {"16:9", 1920, 885.0f, -762.0f, false},  {"18:9", 2160, 925.0f, -805.0f, true},
    {"19.5:9", 2340, 925.0f, -805.0f, true}, {"20:9", 2400, 925.0f, -805.0f, true},
    {"22:9", 2640, 925.0f, -805.0f, true},
};

// The widgets a player sees and taps, by their path under the HUD.
const char* const kTopWidgets[] = {"TopBar/Pause",    "TopBar/Text",     "TopBar/Count",
                                   "TopBar/Shots",    "TopBar/HeadCoin", "TopBar/HeadCoin/Icon",
                                   "TopBar/GoalFrame"};
const char* const kSideWidgets[] = {"ShotControls/RightBar/Rate", "ShotControls/RightBar/PowerSlider",
                                    "ShotControls/RightBar/PadButton"};

/// The node's rectangle on the canvas (origin at the centre, y up).
Rect CanvasRect(const engine::ui::RectNode& node) {
    const Rect local = node.LocalRect();
    const glm::vec2 a = node.LocalToCanvas(local.min);
    const glm::vec2 b = node.LocalToCanvas(local.Max());
    return Rect{glm::min(a, b), glm::abs(b - a)};
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.min.x < b.Max().x && b.min.x < a.Max().x && a.min.y < b.Max().y && b.min.y < a.Max().y;
}

std::string Describe(const Rect& r) {
    return "(" + std::to_string(r.min.x) + ", " + std::to_string(r.min.y) + ") .. (" +
           std::to_string(r.Max().x) + ", " + std::to_string(r.Max().y) + ")";
}

class InGameLayoutTest : public testsupport::EngineFixture {
protected:
    void SetUp() override { game::ShotControls::Register(); }
    void TearDown() override {
        engine::ui::Screen::Install(nullptr);
        EngineFixture::TearDown();
    }

    /// The HUD built and initialised on a canvas for the phone.
    game::InGame& Build(PhoneScreen& screen) {
        engine::ui::Screen::Install(&screen);
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::ui::Canvas>()->SetScreenSize(screen.Size().x, screen.Size().y);
        game::InGame* hud = game::InGame::Build(*canvas);
        hud->Init();
        return *hud;
    }
    /// The canvas rectangle of the node at the path under the HUD (an empty one, and a failure, if none).
    static Rect At(game::InGame& hud, const std::string& path) {
        engine::Transform* found = hud.GetGameObject().GetTransform().Find(path);
        const auto* node =
            found != nullptr ? found->GetGameObject().GetComponent<engine::ui::RectNode>() : nullptr;
        if (node == nullptr) {
            ADD_FAILURE() << "no widget at " << path;
            return {};
        }
        return CanvasRect(*node);
    }
};

TEST_F(InGameLayoutTest, EveryWidgetIsOnTheScreenClearOfTheOthersAndOfTheBanner) {
    for (const Phone& phone : kPhones) {
        SCOPED_TRACE(phone.name);
        PhoneScreen screen({1080, phone.height});
        game::InGame& hud = Build(screen);
        const float half = 540.0f * static_cast<float>(phone.height) / 1080.0f;
        const Rect canvas{{-540.0f, -half}, {1080.0f, 2.0f * half}};

        // The bars at the calculator's places.
        EXPECT_FLOAT_EQ(Calc::GetFixedTopY(), phone.top);
        EXPECT_FLOAT_EQ(Calc::GetFixedBottomY(), phone.bottom);
        EXPECT_FLOAT_EQ(CanvasRect(*hud.topRectRrans.Get()).Center().y, phone.top);
        EXPECT_FLOAT_EQ(CanvasRect(*hud.bottomRectTrans.Get()).Center().y, phone.bottom);

        // Each group of widgets: the top bar's, the bottom bar's props and cue button, the right bar's, and
        // the fine-rotation strip. Within a group no two overlap; groups stay clear of each other.
        std::vector<std::vector<std::pair<std::string, Rect>>> groups(4);
        for (const char* path : kTopWidgets)
            groups[0].emplace_back(path, At(hud, path));
        for (const auto& prop : hud.propButtons)
            groups[1].emplace_back("prop " + std::to_string(prop->id),
                                   CanvasRect(*prop->GetGameObject().GetComponent<engine::ui::RectNode>()));
        groups[1].emplace_back("BottomBar/CueChange", At(hud, "BottomBar/CueChange"));
        for (const char* path : kSideWidgets)
            groups[2].emplace_back(path, At(hud, path));
        groups[3].emplace_back("RotateStrip", At(hud, "ShotControls/RotateStrip"));
        // Its ticks scroll on its track, not above it.
        const Rect ticks = At(hud, "ShotControls/RotateStrip/Ticks");
        const Rect& strip = groups[3][0].second;
        EXPECT_TRUE(strip.Contains(ticks.min) && strip.Contains(ticks.Max())) << "ticks " << Describe(ticks);
        // The top bar's plate holds its widgets and stays on the screen too.
        const Rect plate = At(hud, "TopBar/Plate");

        std::vector<std::pair<std::string, Rect>> all;
        for (const auto& group : groups)
            all.insert(all.end(), group.begin(), group.end());
        all.emplace_back("TopBar/Plate", plate);
        for (const auto& [name, rect] : all) {
            EXPECT_GE(rect.min.x, canvas.min.x) << name << " " << Describe(rect);
            EXPECT_LE(rect.Max().x, canvas.Max().x) << name << " " << Describe(rect);
            EXPECT_GE(rect.min.y, canvas.min.y) << name << " " << Describe(rect);
            EXPECT_LE(rect.Max().y, canvas.Max().y) << name << " " << Describe(rect);
        }
        for (const auto& [name, rect] : groups[0]) {
            EXPECT_GE(rect.min.y, plate.min.y) << name << " sticks out of the top bar";
            EXPECT_LE(rect.Max().y, plate.Max().y) << name << " sticks out of the top bar";
        }
        for (std::size_t g = 0; g < groups.size(); ++g)
            for (std::size_t i = 0; i < groups[g].size(); ++i) {
                const auto& [name, rect] = groups[g][i];
                for (std::size_t h = g; h < groups.size(); ++h)
                    for (std::size_t j = h == g ? i + 1 : 0; j < groups[h].size(); ++j) {
                        const std::string& other = groups[h][j].first;
                        if (other.rfind(name + "/", 0) == 0)
                            continue; // a widget's own part
                        EXPECT_FALSE(Overlap(rect, groups[h][j].second))
                            << name << " " << Describe(rect) << " overlaps " << groups[h][j].first << " "
                            << Describe(groups[h][j].second);
                    }
                if (g != 0) {
                    EXPECT_FALSE(Overlap(rect, plate)) << name << " under the top bar";
                }
            }

        // The mode introductions of the tutorial frame the top bar's left part and its goal whole.
        engine::GameObject* overlayParent = engine::GameObject::Create("Overlay");
        game::Tutorial* tutorial = game::Tutorial::Build(*overlayParent, 1080, phone.height);
        const auto mask = [tutorial](const char* name) {
            engine::Transform* found =
                tutorial->GetGameObject().GetTransform().Find(std::string("Tutorial2/") + name);
            return found != nullptr ? CanvasRect(*found->GetGameObject().GetComponent<engine::ui::RectNode>())
                                    : Rect{};
        };
        const auto inside = [](const Rect& outer, const Rect& inner) {
            return outer.Contains(inner.min) && outer.Contains(inner.Max());
        };
        for (const auto& [name, rect] : groups[0]) {
            const Rect frame = name == "TopBar/GoalFrame" ? mask("MaskRight") : mask("MaskLeft");
            EXPECT_TRUE(inside(frame, rect))
                << name << " " << Describe(rect) << " cut by its tutorial mask " << Describe(frame);
        }
        engine::Destroy(overlayParent);

        // The banner: shown only on the taller screens, where the band at the foot is free for it.
        game::AdSettings settings;
        settings.mode = game::AdSettings::Mode::Test;
        game::TestAdNetwork* network = game::TestAdNetwork::Create(settings);
        ASSERT_NE(network, nullptr);
        game::KLOVADCustom::ShowBanner();
        EXPECT_EQ(network->BannerShown(), phone.banner);
        EXPECT_EQ(static_cast<float>(phone.height) / 1080.0f >= game::KLOVADCustom::kBannerMinRatio,
                  phone.banner);
        if (phone.banner) {
            const Rect band{{-540.0f, -half}, {1080.0f, kBannerHeight}};
            for (const auto& [name, rect] : all) {
                EXPECT_FALSE(Overlap(rect, band)) << name << " " << Describe(rect) << " covers the banner";
            }
        }
        engine::Destroy(&network->GetGameObject());
        engine::Destroy(&hud.GetGameObject().GetTransform().Parent()->GetGameObject());
        Frames(1);
    }
}

} // namespace
