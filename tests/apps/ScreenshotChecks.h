#pragma once

// Running the game, reading its saved 540 x 1170 pictures back, and the checks of the level-complete page
// shared by the windowed and the headless runs.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace screenshots {

/// Runs the built game with the arguments and a data folder inside the folder; its exit code (-1 when it
/// did not exit), its output in `output`.
inline int RunGame(const std::string& arguments, const std::filesystem::path& folder, std::string& output) {
    const std::filesystem::path log = folder / "run.log";
    const std::string command = std::string("'") + BILLIARDS_EXE + "' " + arguments + " --data-dir '" +
                                (folder / "data").string() + "' > '" + log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    output = text.str();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

using Picture = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

/// The PNG as RGBA, or null (a failure is added) when it cannot be read.
inline Picture Load(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (loaded == nullptr) {
        ADD_FAILURE() << "cannot read " << file << ": " << IMG_GetError();
        return {nullptr, SDL_FreeSurface};
    }
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return {image, SDL_FreeSurface};
}

/// Keeps a copy with the test artefacts when ctest names their folder.
inline void KeepAsArtefact(SDL_Surface& image, const std::string& name) {
    if (const char* folder = std::getenv("BILLIARDS_TEST_ARTIFACTS")) {
        std::filesystem::create_directories(folder);
        EXPECT_EQ(IMG_SavePNG(&image, (std::filesystem::path(folder) / name).string().c_str()), 0);
    }
}

/// The pixel at a canvas point: canvas units are twice the picture's pixels, origin in the middle, y up.
inline Rgb At(const SDL_Surface& image, float x, float y) {
    const int px = static_cast<int>(270.0f + x / 2.0f);
    const int py = static_cast<int>(585.0f - y / 2.0f);
    const auto* p = static_cast<const Uint8*>(image.pixels) + py * image.pitch + 4 * px;
    return Rgb{p[0], p[1], p[2]};
}

/// The level-complete page once its entry has played: its continue button, ribbon, stars and panel.
inline void ExpectLevelCompletePage(const SDL_Surface& image) {
    // The continue button (green) at the foot, grown to full size: green across its width.
    for (float x : {-200.0f, 200.0f}) {
        const Rgb button = At(image, x, -745.0f);
        EXPECT_GT(button.g, button.r + 40) << "continue button at x " << x;
        EXPECT_GT(button.g, button.b + 40) << "continue button at x " << x;
    }
    // The ribbon (orange) over the panel, and the stars counter (gold) in the middle of the panel.
    const Rgb ribbon = At(image, -250.0f, 630.0f);
    EXPECT_GT(ribbon.r, ribbon.b + 80) << "ribbon";
    const Rgb star = At(image, -60.0f, -30.0f);
    EXPECT_GT(star.r, star.b + 60) << "stars counter";
    // The panel (cream) between the numbers and the stars.
    const Rgb panel = At(image, -380.0f, -400.0f);
    EXPECT_GT(panel.r, 200);
    EXPECT_GT(panel.g, 200);
}

} // namespace screenshots
