#pragma once

#include "engine/core/Result.h"
#include "game/billiards/BillardPhysicsData.h"
#include "game/billiards/SVCouple.h"
#include "game/billiards/SVCoupleVector3.h"

#include <glm/vec3.hpp>

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace game {

class BillardPhysics;
class BillardStatus;

/// Physics settings (ball size and mass, cloth frictions, drag, cushion height, pocket constants) and
/// the static formulas of the ball motion model, the impulses and the cue strike. Every static property
/// reads the settings in use; the formulas step with the fixed physics step installed with them.
class GamePhysics {
public:
    // [SECTION] Settings, in the order of the "GamePhysics" resource.
    float _g = 9.8f;                          ///< gravity, used without scaling
    float _m = 0.170097f;                     ///< ball mass in kilograms
    float _R = 0.028575f;                     ///< ball radius in metres
    float _u_s = 0.2f;                        ///< sliding (and cushion) friction coefficient
    float _u_r = 0.01f;                       ///< rolling friction coefficient
    float _u_sp_fraction = 0.44444445f;       ///< spinning friction per metre of radius
    float _drag_v = 0.05f;                    ///< velocity lost per fixed step while rolling; <= 0: none
    float _cushion_height_fraction = 0.64f;   ///< cushion contact height / ball diameter
    float _distance_scale = 10.0f;            ///< world units per metre
    float _pocket_normal_velocity = 0.2f;     ///< speed at which a potted ball stops bouncing
    float _pocket_energy_reduce_ratio = 0.6f; ///< share of speed kept per bounce inside a pocket

    /// Parses settings from JSON text; every field must be present. The error names the path and field.
    [[nodiscard]] static engine::Result<GamePhysics> FromJson(std::string_view text, std::string_view path);
    /// Checks every field; the error names the first bad one.
    [[nodiscard]] engine::Status Validate() const;
    /// Checks that a fixed step suits the whole-step model (a whole number of hundredths that counts as
    /// one whole step in 32-bit floats).
    [[nodiscard]] static engine::Status ValidateFixedStep(float dt);

    // [SECTION] Settings in use.
    /// Loads the "GamePhysics" resource, validates it and the fixed step, and installs both; on error
    /// nothing changes and the caller refuses to start.
    [[nodiscard]] static engine::Status Start(float fixedStep);
    /// Installs settings and the fixed step as they are (tests inject the worked examples' settings).
    static void Install(const GamePhysics& settings, float fixedStep);
    /// The settings in use; on first use without installed settings, loads them or falls back to defaults.
    [[nodiscard]] static const GamePhysics& Instance();
    /// The "GamePhysics" resource, parsed and validated.
    [[nodiscard]] static engine::Result<GamePhysics> LoadSettingsAsset();
    /// The fixed physics step the formulas count in, seconds.
    [[nodiscard]] static float fixedDeltaTime();

    // [SECTION] Derived properties.
    [[nodiscard]] static float R() { return Instance()._R * Instance()._distance_scale; }
    [[nodiscard]] static float m();
    [[nodiscard]] static float g() { return Instance()._g; }
    [[nodiscard]] static float u_s() { return Instance()._u_s; }
    [[nodiscard]] static float u_r() { return Instance()._u_r; }
    [[nodiscard]] static float u_sp() { return Instance()._u_sp_fraction * Instance()._R; }
    [[nodiscard]] static float drag_v() { return Instance()._drag_v; }
    [[nodiscard]] static float cushion_height();
    [[nodiscard]] static float cushion_height_ratio() { return Instance()._cushion_height_fraction; }
    /// Tangent of the cushion contact derived from the cushion height.
    [[nodiscard]] static float cushion_height_tan();
    [[nodiscard]] static float pocket_normal_velocity() { return Instance()._pocket_normal_velocity; }
    [[nodiscard]] static float pocket_energy_reduce_ratio() { return Instance()._pocket_energy_reduce_ratio; }
    /// Deceleration of the spin about the vertical axis, rad/s^2.
    [[nodiscard]] static float spin_deceleration();

    // [SECTION] Motion model.
    /// Whole fixed steps in a time rounded to hundredths (ties to even); 0 for negative or non-finite t.
    [[nodiscard]] static std::int32_t get_fixed_time_step(float t);
    /// The same count for a given fixed step.
    [[nodiscard]] static std::int32_t StepCount(float t, float dt);
    /// Velocity of the contact point over the cloth.
    [[nodiscard]] static glm::vec3 get_rel_velocity(glm::vec3 velocity, glm::vec3 angularVelocity);
    [[nodiscard]] static float get_slide_time(glm::vec3 velocity, glm::vec3 angularVelocity);
    [[nodiscard]] static float get_roll_time(glm::vec3 velocity, glm::vec3 angularVelocity);
    [[nodiscard]] static float get_spin_time(float angularVelocityY);
    [[nodiscard]] static float get_slide_time_discretization(glm::vec3 velocity, glm::vec3 angularVelocity);
    [[nodiscard]] static float get_roll_time_discretization(glm::vec3 velocity, glm::vec3 angularVelocity);
    [[nodiscard]] static float get_spin_time_discretization(float angularVelocityY);

    /// Value and rate after n steps of stepLength under a constant acceleration, with the rolling drag
    /// when the flag is set and the drag is positive.
    [[nodiscard]] static SVCoupleVector3 calculate_with_acceleration_discretization(glm::vec3 s0,
                                                                                    glm::vec3 v0, glm::vec3 a,
                                                                                    float n, float stepLength,
                                                                                    bool drag);
    /// The drag-free scalar form.
    [[nodiscard]] static SVCouple calculate_with_acceleration_discretization(float s0, float v0, float a,
                                                                             float n, float stepLength);
    /// Angle and rate of the vertical spin after t, in whole steps.
    [[nodiscard]] static SVCouple calculate_perpendicular_spin_state_discretization(float theta0,
                                                                                    float omega0, float t);
    /// The rate alone.
    [[nodiscard]] static float calculate_perpendicular_spin_state_discretization(float omega0, float t);
    /// Continuous form of the vertical spin.
    [[nodiscard]] static SVCouple calculate_perpendicular_spin_state(float theta0, float omega0, float t);
    /// Continuous motion under a constant acceleration.
    [[nodiscard]] static SVCoupleVector3 CalculateWithAcceleration(glm::vec3 s0, glm::vec3 v0, glm::vec3 a,
                                                                   float t);

    /// Evolve the current phase over a spend t from its start record (t exactly 0 leaves it untouched).
    static void evolve_slide_state_discretization(BillardStatus& status, float t);
    static void evolve_roll_state_discretization(BillardStatus& status, float t);
    static void evolve_perpendicular_spin_state_discretization(BillardStatus& status, float t);
    /// Advances a status by one fixed step of length dt, through every phase end within it.
    static void UpdateBallStatusDiscretization(float dt, BillardStatus& status);

    // [SECTION] Contacts and strike.
    /// Index of the contact point with the smallest separation, the earliest on ties; 0 for none.
    template <typename Point>
    [[nodiscard]] static std::size_t GetNormalContactPointIndex(std::span<const Point> p) {
        std::size_t best = 0;
        for (std::size_t i = 1; i < p.size(); ++i) {
            if (p[i].separation < p[best].separation)
                best = i;
        }
        return best;
    }
    /// The contact point with the smallest separation; the list must not be empty.
    template <typename Point>
    [[nodiscard]] static const Point& GetNormalContactPoint(std::span<const Point> p) {
        return p[GetNormalContactPointIndex(p)];
    }

    /// Ball-ball impulse: exchanges the normal parts of v1 and v2 (normal from ball 2 toward ball 1).
    /// Answers the closing speed; 0 or less means the balls separate and nothing changed.
    [[nodiscard]] static float CollisionBillardVelocities(glm::vec3& v1, glm::vec3& v2,
                                                          glm::vec3 contactNormal);
    /// Ball-ball impulse between two balls' components (normal from physics2 toward physics1); plays the
    /// knock with the closing speed.
    static void CollisionBall(BillardPhysics& physics1, BillardPhysics& physics2, glm::vec3 contactNormal);
    /// Cushion impulse on a status (normal from the cushion toward the ball); starts a collision phase.
    static void CollisionTable(BillardStatus& ballStatus, glm::vec3 contactNormal, glm::vec3 currentPos,
                               glm::vec3 currentAngular);
    /// Strike of a cue of mass cueM moving at cueVelocity, elevated cueHeightAngle degrees, meeting the
    /// ball at offsets a (sideways) and b (up) in ball radii; spin scaled by cueSpinRate.
    [[nodiscard]] static BillardPhysicsData CueStrikeCal(glm::vec3 ballPosition, glm::vec3 ballAngular,
                                                         float cueM, glm::vec3 cueVelocity,
                                                         float cueHeightAngle, float a, float b,
                                                         float cueSpinRate);

    /// The same strike applied at once: CueStrikeCal from the ball's own position and Euler angles, then the
    /// ball's CueStrike with the answered velocity and angular velocity.
    static void CueStrike(BillardPhysics& ballPhysics, float cueM, glm::vec3 cueVelocity,
                          float cueHeightAngle, float a, float b, float cueSpinRate);

    /// Steered velocity: the part along normal keeps (1 - k), the part across it grows by k / 2.
    [[nodiscard]] static glm::vec3 WhiteFixVelocity(glm::vec3 velocity, glm::vec3 normal, float reduceRate);
    /// v normalised, or zero when its length is 1e-5 or less.
    [[nodiscard]] static glm::vec3 SafeNormalize(glm::vec3 v);
};

} // namespace game
