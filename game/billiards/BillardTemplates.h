#pragma once

#include "engine/core/Result.h"

#include <string>
#include <vector>

namespace game {

/// The ball and shadow templates, built from the content file "Billard/Billard": one look per ball
/// number (16) and the shadow blob's look.
class BillardTemplates {
public:
    static constexpr const char* kContentPath = "Billard/Billard";
    /// Numbered looks a ball set needs: 0 (cue ball) to 15.
    static constexpr int kLookCount = 16;

    struct Looks {
        std::vector<std::string> mats;
        std::string shadow;
    };

    /// Reads the looks; the error names the path and the bad field.
    [[nodiscard]] static engine::Result<Looks> LoadLooks();
    /// Registers "Billard/Billard" (its skin child drawn by a BillardView with every look loaded here) and
    /// "Billard/BillardShadow" with the looks read from content.
    [[nodiscard]] static engine::Status Register();
};

} // namespace game
