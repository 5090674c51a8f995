/*
 * Loads, checks and holds the settings and fixed step that the ball formulas read. Start is the
 * strict way in: it checks the step, loads and validates the resource, then installs both as a
 * pair. When nothing was installed, the slot serves ShippedPhysics instead, which logs a load
 * failure and carries on with defaults. Parsing and validation share one field table. The derived
 * properties at the end are computed from the pair in use on each call, so a new install takes
 * effect at once.
 */
#include "game/billiards/GamePhysics.h"

#include "engine/core/InstallSlot.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace game {
namespace {

// [SECTION] Settings in use.

/// The settings and the fixed step the formulas read.
struct PhysicsInUse {
    GamePhysics settings;
    // Also the step that goes with the shipped settings, as ShippedPhysics replaces only the
    // settings.
    float fixedStep = 0.02f;
};

/// Serves while nothing is installed: the shipped settings, loaded on first use, or the defaults when they
/// cannot be read.
struct ShippedPhysics : PhysicsInUse {
    // Runs where no error can be returned to a caller, so a failed load is logged and the member
    // defaults stay.
    ShippedPhysics() {
        engine::Result<GamePhysics> loaded = GamePhysics::LoadSettingsAsset();
        if (loaded) {
            settings = loaded.Value();
            return;
        }
        engine::Log::Error("Check Upgrage Settings not found! Please create an new settings. ({})",
                           loaded.ErrorMessage());
    }
};

using PhysicsSlot = engine::InstallSlot<PhysicsInUse, ShippedPhysics>;

// Ties a JSON key to the member it fills, so the parser and the checks can loop over the fields
// and name the one at fault.
struct FieldRef {
    const char* name;
    float GamePhysics::*member;
};

// Order matters: Validate picks the entries that must be positive by index. Inserting or moving an
// entry means updating that list too.
constexpr FieldRef kFields[] = {
    {"_g", &GamePhysics::_g},
    {"_m", &GamePhysics::_m},
    {"_R", &GamePhysics::_R},
    {"_u_s", &GamePhysics::_u_s},
    {"_u_r", &GamePhysics::_u_r},
    {"_u_sp_fraction", &GamePhysics::_u_sp_fraction},
    {"_drag_v", &GamePhysics::_drag_v},
    {"_cushion_height_fraction", &GamePhysics::_cushion_height_fraction},
    {"_distance_scale", &GamePhysics::_distance_scale},
    {"_pocket_normal_velocity", &GamePhysics::_pocket_normal_velocity},
    {"_pocket_energy_reduce_ratio", &GamePhysics::_pocket_energy_reduce_ratio},
};

engine::Status FieldError(const char* name, float value, const char* rule) {
    return engine::Error{fmt::format("field '{}' is {}: it must be {}", name, value, rule)};
}

} // namespace

engine::Result<GamePhysics> GamePhysics::FromJson(std::string_view text, std::string_view path) {
    // The last argument turns exceptions off; bad syntax then yields a discarded value, tested
    // below.
    const auto json = nlohmann::ordered_json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object())
        return engine::Error{fmt::format("Failed to load settings '{}': not a JSON object", path)};
    GamePhysics settings;
    for (const FieldRef& field : kFields) {
        // Integers count as numbers too, and keys outside the table are ignored.
        const auto it = json.find(field.name);
        if (it == json.end() || !it->is_number())
            return engine::Error{fmt::format(
                "Failed to load settings '{}': field '{}' missing or not a number", path, field.name)};
        settings.*field.member = it->get<float>();
    }
    // Runs after the narrowing to float, so a number such as 1e39, too large for a float, is
    // caught as not finite.
    if (engine::Status valid = settings.Validate(); !valid)
        return engine::Error{fmt::format("Failed to load settings '{}': {}", path, valid.ErrorMessage())};
    return settings;
}

engine::Status GamePhysics::Validate() const {
    for (const FieldRef& field : kFields) {
        if (!std::isfinite(this->*field.member))
            return FieldError(field.name, this->*field.member, "a finite number");
    }
    // Entries 0 to 5 and 8 are gravity, mass, radius, the three frictions and the distance scale.
    // The motion and impulse formulas divide by values built from them, so zero can't be allowed.
    // The negated test rejects NaN as well.
    for (const FieldRef& field :
         {kFields[0], kFields[1], kFields[2], kFields[3], kFields[4], kFields[5], kFields[8]}) {
        if (!(this->*field.member > 0.0f))
            return FieldError(field.name, this->*field.member, "positive");
    }
    // At 1 or more, the share of speed kept per step, 1 - _drag_v, would be zero or negative.
    if (!(_drag_v < 1.0f))
        return FieldError("_drag_v", _drag_v, "below 1 (0 or less means no drag)");
    // Within this range the cushion height differs from the radius by at most one radius, which
    // keeps the root in cushion_height_tan() from a negative argument.
    if (!(_cushion_height_fraction >= 0.0f && _cushion_height_fraction <= 1.0f))
        return FieldError("_cushion_height_fraction", _cushion_height_fraction, "within 0..1");
    if (!(_pocket_normal_velocity > 0.0f))
        return FieldError("_pocket_normal_velocity", _pocket_normal_velocity, "positive");
    if (!(_pocket_energy_reduce_ratio >= 0.0f && _pocket_energy_reduce_ratio < 1.0f))
        return FieldError("_pocket_energy_reduce_ratio", _pocket_energy_reduce_ratio,
                          "at least 0 and below 1");
    return engine::Status::Success();
}

engine::Status GamePhysics::ValidateFixedStep(float dt) {
    if (!std::isfinite(dt) || dt <= 0.0f)
        return engine::Error{fmt::format("fixed step {} s must be a positive number of seconds", dt)};
    const double hundredths = static_cast<double>(dt) * 100.0;
    // The tolerance absorbs float error: 0.02f times 100 is slightly below 2.
    if (std::fabs(hundredths - std::nearbyint(hundredths)) > 1e-4)
        return engine::Error{fmt::format("fixed step {} s is not a whole multiple of 0.01 s", dt)};
    // Being a multiple of 0.01 isn't enough. 0.05f is stored slightly above 0.05, so 0.05 / dt
    // falls just below 1 and is cut to 0 steps. A tiny step such as 1e-7 passes the tolerance
    // above but also counts as 0.
    if (StepCount(dt, dt) != 1)
        return engine::Error{fmt::format(
            "fixed step {} s counts as {} whole steps in 32-bit floats; the ball model would stall", dt,
            StepCount(dt, dt))};
    return engine::Status::Success();
}

engine::Status GamePhysics::Start(float fixedStep) {
    // Everything that can fail comes before Install, which is what keeps the old pair intact on
    // error.
    if (engine::Status step = ValidateFixedStep(fixedStep); !step)
        return engine::Error{fmt::format("Failed to start the ball physics: {}", step.ErrorMessage())};
    engine::Result<GamePhysics> loaded = LoadSettingsAsset();
    if (!loaded)
        return engine::Error{loaded.ErrorMessage()};
    Install(loaded.Value(), fixedStep);
    return engine::Status::Success();
}

void GamePhysics::Install(const GamePhysics& settings, float fixedStep) {
    // The slot holds no copy of its own: the installed pair lives here until the next install.
    static PhysicsInUse installed;
    // The pair is built as a temporary first, so passing Instance() itself as the settings works.
    installed = {settings, fixedStep};
    PhysicsSlot::Install(&installed);
}

const GamePhysics& GamePhysics::Instance() {
    return PhysicsSlot::Get().settings;
}

engine::Result<GamePhysics> GamePhysics::LoadSettingsAsset() {
    constexpr std::string_view kPath = "GamePhysics";
    engine::Result<std::string> text = engine::Resources::LoadText(kPath);
    if (!text)
        return engine::Error{fmt::format("Failed to load settings '{}': {}", kPath, text.ErrorMessage())};
    return FromJson(text.Value(), kPath);
}

float GamePhysics::fixedDeltaTime() {
    return PhysicsSlot::Get().fixedStep;
}

// [SECTION] Derived properties.

float GamePhysics::m() {
    // Mass grows with volume, so the scale is cubed: 0.170097 at a scale of 10 gives 170.097,
    // while R() grows only tenfold.
    const float scale = Instance()._distance_scale;
    return Instance()._m * scale * scale * scale;
}

float GamePhysics::cushion_height() {
    const GamePhysics& s = Instance();
    return s._cushion_height_fraction * s._R * 2.0f * s._distance_scale;
}

float GamePhysics::cushion_height_tan() {
    const float r = R();
    // Height of the contact above the ball's centre. With the default fraction of 0.64 it is 0.28
    // * r, giving a tangent of 0.28 / 0.96, about 0.292.
    const float offset = cushion_height() - r;
    return offset / std::sqrt(r * r - offset * offset);
}

float GamePhysics::spin_deceleration() {
    // With the defaults this is about 1.089 rad/s^2. The ball radius cancels out, since u_sp() and
    // R() both contain it; the distance scale doesn't.
    return 5.0f * u_sp() * g() / (2.0f * R());
}

} // namespace game
