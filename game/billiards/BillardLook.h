#pragma once

#include "engine/core/Result.h"
#include "engine/render/Color.h"

#include <glm/vec2.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// How one ball looks, as stored under its look path ("Billard/ball_7"): its colour, whether the colour is
/// a band round a white ball, and the number on its decal (0: the cue ball, no decal).
struct BillardLook {
    int number = 0;
    engine::render::Color color = engine::render::Color::White();
    bool striped = false;

    /// Parses a look; a missing or malformed field is an error naming the path.
    [[nodiscard]] static engine::Result<BillardLook> FromJson(std::string_view text, std::string_view path);
    [[nodiscard]] static engine::Result<BillardLook> Load(std::string_view path);
};

/// How the blob under a ball looks ("Billard/shadow_blob"): its tint, its size in ball diameters and how
/// far it falls from the ball, in ball radii on the table (x right, z up the screen).
struct BillardShadowLook {
    engine::render::Color color{0.0f, 0.0f, 0.0f, 0.8f};
    float size = 1.35f;
    glm::vec2 offset{0.3f, -0.4f};

    /// Parses a shadow look; missing fields keep their defaults, malformed ones are an error naming the path.
    [[nodiscard]] static engine::Result<BillardShadowLook> FromJson(std::string_view text,
                                                                    std::string_view path);
    [[nodiscard]] static engine::Result<BillardShadowLook> Load(std::string_view path);
};

/// Every look a ball template can show, by look path, and the shadow's look; shared by the template's
/// balls.
struct BillardLookBook {
    std::map<std::string, BillardLook, std::less<>> balls;
    BillardShadowLook shadow;

    /// The look at that path, or null.
    [[nodiscard]] const BillardLook* Find(std::string_view path) const;
    /// Loads the looks at the paths (index i is ball number i) and the shadow's. A look that cannot load
    /// logs its error and shows as a plain white ball of its index's number; a missing shadow look keeps
    /// the default shadow.
    [[nodiscard]] static std::shared_ptr<const BillardLookBook> Load(const std::vector<std::string>& paths,
                                                                     const std::string& shadowPath);
};

} // namespace game
