/*
 * Builds one level layout as JSON from a seed, a mode, a level id and an attempt number.
 * GenerateLayout gets a plan and a goal rule, picks a table, draws ball numbers and free spots
 * from a single random stream, then groups the balls into waves. Placer remembers the balls put
 * down and tests new spots against them, so the order of placement decides what later balls must
 * avoid. Because the stream is shared, adding, dropping or moving one draw changes what is drawn
 * after it for the same seed. A ball left without a free spot ends the attempt with an error.
 */
#include "apps/levelc/generator/LayoutGenerator.h"

#include "apps/levelc/generator/LevelFit.h"

#include "game/billiards/GamePhysics.h"
#include "game/billiards/PositionCheck.h"

#include <fmt/format.h>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

namespace levelc {
namespace {

using Json = nlohmann::ordered_json;

// A small, fully specified generator, so a layout is the same on every machine and library.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : m_state(seed) {}
    // SplitMix64: the state advances by a fixed odd step and a scrambled copy is returned, so a
    // seed of zero works too. Unsigned arithmetic wraps by definition, which keeps the sequence
    // equal on every platform.
    std::uint64_t Next() {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Keeps the top 53 bits, as many as a double holds exactly, and scales them by 2 to the power
    // -53. The result is at least 0 and below 1, so Chance(0) is never true and Chance(1) always
    // is.
    double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    // Gives 0 to n - 1; for n of zero or less it returns 0 without taking a draw.
    int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    bool Chance(double p) { return Unit() < p; }

private:
    std::uint64_t m_state;
};

// The two arguments are treated differently, so their order matters when calls are chained.
std::uint64_t Mix(std::uint64_t a, std::uint64_t b) {
    Rng rng(a ^ (b + 0x632BE59BD9B4E019ull + (a << 6) + (a >> 2)));
    return rng.Next();
}

// Four decimals in the file; spots are checked as they will be read back.
float Snap(double v) {
    // For example, 0.12346 becomes 0.1235. Snap before calling Fits, or a spot that passed could
    // shift when it is written.
    return static_cast<float>(std::round(v * 10000.0) / 10000.0);
}

struct Ball {
    int number = 0;
    glm::vec3 position{0.0f};
};

struct Extent {
    float minX = 0, maxX = 0, minZ = 0, maxZ = 0;
};

// Bounding box of the outline's control points after each group's transform. Starting from the
// largest and lowest floats lets the first point set all four sides.
Extent ExtentOf(const CatalogueTable& table) {
    Extent e{std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
             std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
    for (const auto& group : table.data.groups)
        for (const auto& point : group.m_Controlpoints) {
            const glm::vec3 p = group.TransformPoint(point.position);
            e.minX = std::min(e.minX, p.x);
            e.maxX = std::max(e.maxX, p.x);
            e.minZ = std::min(e.minZ, p.z);
            e.maxZ = std::max(e.maxZ, p.z);
        }
    // Taps count only well inside the screen; keep every ball where the player can reach it.
    e.minX = std::max(e.minX, -0.5f);
    // An outline reaching x = 0.62 is cut to 0.5, while one ending at 0.4 keeps its own edge.
    e.maxX = std::min(e.maxX, 0.5f);
    e.minZ = std::max(e.minZ, -0.9f);
    e.maxZ = std::min(e.maxZ, 0.9f);
    return e;
}

// Holds references to the table and the random stream, so both must outlive it. The caller draws
// from the same stream between calls.
class Placer {
public:
    Placer(const CatalogueTable& table, Rng& rng) : m_table(table), m_rng(rng), m_extent(ExtentOf(table)) {
        m_r = game::GamePhysics::R();
    }

    [[nodiscard]] float R() const { return m_r; }
    [[nodiscard]] const std::vector<Ball>& Balls() const { return m_balls; }

    // Legal for the game with every ball placed so far, clear of the cushions by half a ball more
    // than the ball itself, and `room` radii from other balls' centres.
    [[nodiscard]] bool Fits(glm::vec3 p, float room) const {
        // A point exactly on the edge is refused too.
        if (p.x <= m_extent.minX || p.x >= m_extent.maxX || p.z <= m_extent.minZ || p.z >= m_extent.maxZ)
            return false;
        std::vector<game::SpotBillard> spots;
        spots.reserve(m_balls.size());
        for (const Ball& ball : m_balls)
            spots.push_back({ball.position, true, ball.number});
        // The scene is rebuilt from m_balls on each call, so a spot that fitted before may fail
        // after the next Put.
        if (!game::PositionCheck::IsInTableLegalPosition(m_table.Scene(spots), p))
            return false;
        if (m_table.DistanceToOutline(p) < 1.5f * m_r)
            return false;
        for (const game::SpotPocket& pocket : m_table.pockets)
            if (glm::length(p - pocket.position) < pocket.radius + 1.5f * m_r)
                return false;
        // Distances run between centres, so a room of 2 would mean touching balls; 2.6 leaves a
        // gap of 0.6 radii.
        for (const Ball& ball : m_balls)
            if (glm::length(p - ball.position) < room * m_r)
                return false;
        return true;
    }

    [[nodiscard]] glm::vec3 RandomPoint(float zLo, float zHi) {
        const float lo = std::max(zLo, m_extent.minZ);
        const float hi = std::min(zHi, m_extent.maxZ);
        // Braced arguments are evaluated left to right, so x is drawn before z on every compiler.
        // With parentheses the order would be open and layouts could differ between builds.
        return {Snap(m_rng.Range(m_extent.minX, m_extent.maxX)), 0.0f, Snap(m_rng.Range(lo, hi))};
    }

    // A free spot in the band of z, or none after many tries.
    [[nodiscard]] std::optional<glm::vec3> Free(float zLo, float zHi, float room) {
        // Each try takes two draws, so the number of refused points also shifts what is drawn
        // later.
        for (int i = 0; i < 600; ++i) {
            const glm::vec3 p = RandomPoint(zLo, zHi);
            if (Fits(p, room))
                return p;
        }
        return std::nullopt;
    }

    [[nodiscard]] float NearestPocket(glm::vec3 p) const {
        float best = std::numeric_limits<float>::max();
        for (const game::SpotPocket& pocket : m_table.pockets)
            best = std::min(best, glm::length(p - pocket.position));
        return best;
    }

    // Makes no check of its own; callers pass a spot that Fits accepted after the last Put.
    void Put(int number, glm::vec3 p) { m_balls.push_back({number, p}); }

private:
    const CatalogueTable& m_table;
    Rng& m_rng;
    Extent m_extent;
    float m_r = 0.028575f;
    std::vector<Ball> m_balls;
};

// Written with the four decimals the spots were snapped to.
double Decimals(float v) {
    // Widening a float to double brings in stray digits, such as 0.1235 turning into
    // 0.12350000...; rounding again as a double gives the short number for the file.
    return std::round(static_cast<double>(v) * 10000.0) / 10000.0;
}

Json Vec(glm::vec3 v) {
    return Json::array({Decimals(v.x), 0.0, Decimals(v.z)});
}

Json BallJson(int number, glm::vec3 position, glm::vec3 forward) {
    Json ball;
    ball["number"] = number;
    ball["position"] = Vec(position);
    ball["forward"] = Vec(forward);
    return ball;
}

// Needs at least one table, because an empty match falls back to the first; GenerateLayout checks
// that beforehand.
const CatalogueTable& PickTable(const TableCatalogue& tables, const LevelPlan& plan, Rng& rng) {
    std::vector<const CatalogueTable*> fitting;
    for (const auto& table : tables.Tables())
        if (table->difficulty >= plan.minTable && table->difficulty <= plan.maxTable)
            fitting.push_back(table.get());
    if (fitting.empty())
        return *tables.Tables().front();
    // The hardest tables on offer are met a little more often as the curve climbs.
    if (fitting.size() > 1 && rng.Chance(0.35 * plan.progress)) {
        // Takes the last match as the hardest, so this relies on Tables() being in ascending order
        // of difficulty. At progress 1 the list is narrowed about 35 times in 100, at progress 0
        // never.
        const int top = fitting.back()->difficulty;
        std::erase_if(fitting, [top](const CatalogueTable* t) { return t->difficulty != top; });
    }
    return *fitting[static_cast<std::size_t>(rng.Below(static_cast<int>(fitting.size())))];
}

int HardestTable(const TableCatalogue& tables) {
    int top = 1;
    for (const auto& table : tables.Tables())
        top = std::max(top, table->difficulty);
    return top;
}

} // namespace

LevelPlan PlanOf(const TableCatalogue& tables, const LayoutRequest& request) {
    return PlanLevel(request.mode, request.levelId, request.attempt, HardestTable(tables));
}

engine::Result<Json> GenerateLayout(const TableCatalogue& tables, const LayoutRequest& request) {
    if (tables.Tables().empty())
        return engine::Error{"no table to lay levels out on"};
    const LevelPlan plan = PlanOf(tables, request);
    const GoalRule rule = RuleOf(request.mode, request.levelId);
    // The attempt number is part of the seed, so a retry gets a different stream while the same
    // request repeats its own.
    Rng rng(Mix(Mix(Mix(request.seed, static_cast<std::uint64_t>(request.mode)),
                    static_cast<std::uint64_t>(request.levelId)),
                static_cast<std::uint64_t>(request.attempt)));
    const CatalogueTable& table = PickTable(tables, plan, rng);
    const auto where = [&](const std::string& what) {
        return engine::Error{fmt::format("{} level {} attempt {} on table {}: {}", ModeName(request.mode),
                                         request.levelId, request.attempt, table.data.id, what)};
    };

    // Ball numbers: goal numbers first (one shared number for a Target rule), then obstacles'.
    std::vector<int> numbers(15);
    std::iota(numbers.begin(), numbers.end(), 1);
    // Fisher-Yates shuffle from the end: each place swaps with itself or an earlier one, which
    // needs i + 1 choices.
    for (std::size_t i = numbers.size() - 1; i > 0; --i)
        std::swap(numbers[i], numbers[static_cast<std::size_t>(rng.Below(static_cast<int>(i) + 1))]);
    std::vector<int> goalNumbers;
    std::size_t next = 0;
    for (int i = 0; i < plan.goals; ++i)
        goalNumbers.push_back(rule.type == game::GoalType::Target ? numbers[0] : numbers[next++]);
    // If the shuffle starts 7, 2, 9, three Target goal balls are 7, 7, 7 and the obstacles go on
    // with 2, 9. Without this step the first obstacle would share the goal number 7.
    if (rule.type == game::GoalType::Target)
        next = 1;
    std::vector<int> obstacleNumbers;
    for (int i = 0; i < plan.obstacles && next < numbers.size(); ++i)
        obstacleNumbers.push_back(numbers[next++]);

    Placer placer(table, rng);
    const float r = placer.R();

    // The target pocket, when the rule has one.
    int targetPocket = -1;
    if (rule.targetPocket)
        targetPocket =
            table.data
                .pockets[static_cast<std::size_t>(rng.Below(static_cast<int>(table.data.pockets.size())))]
                .id;

    // Early levels are laid out for a straight first pot: goal balls near a pocket (the target pocket
    // where there is one) and the cue ball behind the first of them. Later ones start the cue ball in
    // the near half, wherever that leaves it.
    const bool easy = plan.progress < 0.35;
    // Finds the nearest pocket that counts: the target pocket alone when there is one, otherwise
    // any on the table.
    const auto pocketOf = [&](glm::vec3 p) {
        const game::TablePocketData* best = nullptr;
        for (const game::TablePocketData& pocket : table.data.pockets)
            if ((targetPocket < 0 || pocket.id == targetPocket) &&
                (best == nullptr || glm::length(pocket.position - p) < glm::length(best->position - p)))
                best = &pocket;
        return best->position;
    };
    std::optional<glm::vec3> cue;
    if (!easy) {
        // Placed before the goal balls, so they have to keep clear of it. Easy levels do the
        // reverse, as their cue spot depends on the first goal ball.
        cue = placer.Free(-0.85f, -0.1f, 3.0f);
        if (!cue)
            return where("no free spot for the cue ball");
        placer.Put(0, *cue);
    }

    std::vector<glm::vec3> goalSpots;
    for (int i = 0; i < plan.goals; ++i) {
        std::optional<glm::vec3> best;
        const int looks = easy ? 6 : 1;
        for (int look = 0; look < looks; ++look) {
            auto spot = placer.Free(-0.85f, 0.85f, 2.6f);
            // Of up to six free spots the one nearest its pocket wins. A look that finds nothing
            // is passed over, and the attempt fails only when no look found a spot.
            if (spot &&
                (!best || glm::length(pocketOf(*spot) - *spot) < glm::length(pocketOf(*best) - *best)))
                best = spot;
        }
        if (!best)
            return where(fmt::format("no free spot for goal ball {}", i + 1));
        goalSpots.push_back(*best);
        placer.Put(goalNumbers[static_cast<std::size_t>(i)], *best);
    }

    if (easy) {
        const glm::vec3 first = goalSpots.front();
        // Points from the pocket through the goal ball and beyond, so a cue ball on that side
        // shoots along the line into the pocket.
        const glm::vec3 away = glm::normalize(first - pocketOf(first));
        // The allowed angle off the straight line widens with progress: 5 degrees at 0, 13 degrees
        // at 0.2.
        const double spread = glm::radians(5.0 + 40.0 * plan.progress);
        for (int tries = 0; tries < 60 && !cue; ++tries) {
            const double turn = rng.Range(-spread, spread);
            const float c = static_cast<float>(std::cos(turn));
            const float sn = static_cast<float>(std::sin(turn));
            // Turns the direction about the vertical axis; its length stays 1, so the factor below
            // is the distance from the goal ball.
            const glm::vec3 dir{away.x * c - away.z * sn, 0.0f, away.x * sn + away.z * c};
            const glm::vec3 raw = first + dir * static_cast<float>(rng.Range(0.15, 0.45));
            const glm::vec3 spot{Snap(raw.x), 0.0f, Snap(raw.z)};
            if (placer.Fits(spot, 3.0f))
                cue = spot;
        }
        // When the 60 tries behind the ball all fail, any free spot will do, and the straight pot
        // is given up rather than the attempt.
        if (!cue)
            cue = placer.Free(-0.85f, 0.85f, 3.0f);
        if (!cue)
            return where("no free spot for the cue ball");
        placer.Put(0, *cue);
    }

    // Obstacle balls: some across the straight lines from goal balls to pockets, the rest anywhere.
    std::vector<glm::vec3> obstacleSpots;
    std::vector<std::size_t> blockOrder(goalSpots.size());
    std::iota(blockOrder.begin(), blockOrder.end(), 0);
    // Shuffles which goal balls get blocked; otherwise the first ones, which also make up the
    // first wave, would be picked every time.
    for (std::size_t i = blockOrder.size(); i > 1; --i)
        std::swap(blockOrder[i - 1], blockOrder[static_cast<std::size_t>(rng.Below(static_cast<int>(i)))]);
    // A blockShare of 0.5 with 3 goal balls rounds 1.5 up to 2. The share must not exceed 1, as
    // the count indexes blockOrder.
    const int blockedGoals =
        static_cast<int>(std::lround(plan.blockShare * static_cast<double>(goalSpots.size())));
    for (int b = 0; b < blockedGoals; ++b) {
        const glm::vec3 goal = goalSpots[blockOrder[static_cast<std::size_t>(b)]];
        std::vector<const game::TablePocketData*> pockets;
        for (const game::TablePocketData& pocket : table.data.pockets)
            if (targetPocket < 0 || pocket.id == targetPocket)
                pockets.push_back(&pocket);
        std::sort(pockets.begin(), pockets.end(), [&](const auto* a, const auto* c) {
            return glm::length(a->position - goal) < glm::length(c->position - goal);
        });
        // With one pocket to aim at, the blockers stand one behind the other on its line.
        const bool oneLine = pockets.size() == 1;
        // With several pockets, blocker k goes to the k-th nearest, so the loop also stops when
        // they run out. With a single pocket, each blocker uses that one.
        for (int k = 0; k < plan.blockedPockets && (oneLine || k < static_cast<int>(pockets.size())); ++k) {
            // Blockers may outnumber plan.obstacles. Each extra one takes an unused ball number,
            // as long as goal and obstacle balls together stay at 14 or fewer: 6 goal balls allow
            // up to 8 obstacles.
            if (obstacleSpots.size() >= obstacleNumbers.size()) {
                if (next >= numbers.size() || obstacleNumbers.size() + goalSpots.size() >= 14)
                    break;
                obstacleNumbers.push_back(numbers[next++]);
            }
            const glm::vec3 pocket = pockets[oneLine ? 0 : static_cast<std::size_t>(k)]->position;
            const glm::vec3 along = pocket - goal;
            const float length = glm::length(along);
            // A short line has no room for a blocker: at 6 radii its middle is just 3 radii from
            // the goal ball, and Fits wants 2.3 there plus clearance at the pocket.
            if (length < 6.0f * r)
                continue;
            const glm::vec3 dir = along / length;
            const glm::vec3 side{-dir.z, 0.0f, dir.x};
            for (int tries = 0; tries < 40; ++tries) {
                // A fraction of the way from goal ball to pocket. Separate ranges for the first
                // and later blockers on one line keep those two from competing for the same
                // stretch.
                const float f = oneLine && plan.blockedPockets > 1
                                    ? static_cast<float>(k == 0 ? rng.Range(0.25, 0.5) : rng.Range(0.55, 0.8))
                                    : static_cast<float>(rng.Range(0.3, 0.7));
                // At most 0.6 radii to the side, less than the ball's own radius, so the blocker
                // still covers the line.
                const float off = static_cast<float>(rng.Range(-0.6, 0.6)) * r;
                const glm::vec3 raw = goal + along * f + side * off;
                const glm::vec3 spot{Snap(raw.x), 0.0f, Snap(raw.z)};
                if (placer.Fits(spot, 2.3f)) {
                    obstacleSpots.push_back(spot);
                    // Spots and numbers are matched by index, so the spot just added takes the
                    // number at the same place.
                    placer.Put(obstacleNumbers[obstacleSpots.size() - 1], spot);
                    break;
                }
            }
        }
    }
    // Also takes up numbers whose blocker found no place on its line, since those are still
    // waiting without a spot.
    while (obstacleSpots.size() < obstacleNumbers.size()) {
        auto spot = placer.Free(-0.85f, 0.85f, 2.6f);
        if (!spot)
            return where(fmt::format("no free spot for obstacle ball {}", obstacleSpots.size() + 1));
        obstacleSpots.push_back(*spot);
        placer.Put(obstacleNumbers[obstacleSpots.size() - 1], *spot);
    }

    // The cue first looks at the nearest goal ball of the first wave.
    const int firstWave =
        std::max(1, plan.goals / plan.goalWaves + (plan.goals % plan.goalWaves > 0 ? 1 : 0));
    // Stands as the default direction if no goal ball gives a usable one; the length test below
    // also prevents a division by zero.
    glm::vec3 aim{0.0f, 0.0f, 1.0f};
    float nearest = std::numeric_limits<float>::max();
    // firstWave rounds up, as the wave sizes further down do: 7 goal balls in 3 waves give 3, 2
    // and 2, so the first 3 are looked at.
    for (int i = 0; i < std::min(firstWave, plan.goals); ++i) {
        const glm::vec3 d = goalSpots[static_cast<std::size_t>(i)] - *cue;
        if (glm::length(d) > 0.0f && glm::length(d) < nearest) {
            nearest = glm::length(d);
            aim = d / nearest;
        }
    }
    aim = {Snap(aim.x), 0.0f, Snap(aim.z)};

    Json layout;
    layout["levelId"] = request.levelId;
    layout["tableId"] = table.data.id;
    // Gives 1 to table.skins. This draw comes after the last spot is chosen, so it has no effect
    // on positions.
    layout["tableSkin"] = 1 + rng.Below(table.skins);
    layout["gameMode"] = ModeName(request.mode);
    static constexpr std::array<const char*, 3> kBadges{"Normal", "Hard", "VeryHard"};
    // The badge is used as an index, so it must be 0, 1 or 2.
    layout["levelType"] = kBadges[static_cast<std::size_t>(plan.badge)];
    layout["star2Need"] = 0;
    layout["star3Need"] = 0;
    layout["cueNumber"] = plan.goals + 3;
    layout["needGoalBillard"] = rule.type != game::GoalType::Normal;
    layout["firstGoalPocketId"] = targetPocket;
    layout["cue"] = {{"position", Vec(*cue)}, {"forward", Vec(aim)}};
    layout["goalDependCueNumber"] = false;

    // Goal waves: the first at the start; a later one while at most one earlier goal ball is left.
    Json goals = Json::array();
    const glm::vec3 facing{0.0f, 0.0f, 1.0f};
    std::size_t g = 0;
    for (int wave = 0; wave < plan.goalWaves; ++wave) {
        const int size = plan.goals / plan.goalWaves + (wave < plan.goals % plan.goalWaves ? 1 : 0);
        Json group;
        // Here g counts the goal balls of earlier waves. With just one of them, waiting until one
        // is left would hold from the start, so a 1 needs at least two. The draw is skipped when
        // either test before it fails.
        group["dependNumber"] = (wave > 0 && g >= 2 && rng.Chance(0.5)) ? 1 : 0;
        group["balls"] = Json::array();
        for (int i = 0; i < size && g < goalSpots.size(); ++i, ++g)
            group["balls"].push_back(BallJson(goalNumbers[g], goalSpots[g], facing));
        goals.push_back(std::move(group));
    }
    layout["goals"] = std::move(goals);

    // Obstacle waves: the blockers and the first share at the start; a second wave once some goal balls
    // are down.
    layout["obstacleDependCueNumber"] = false;
    Json obstacles = Json::array();
    if (!obstacleSpots.empty()) {
        const int waves = std::min<int>(plan.obstacleWaves, static_cast<int>(obstacleSpots.size()));
        // Later waves get about half an even share: 8 obstacles in 2 waves give 8 / 2 / 2 = 2 held
        // back and 6 at the start.
        const std::size_t firstSize =
            obstacleSpots.size() - static_cast<std::size_t>(waves - 1) *
                                       (obstacleSpots.size() / static_cast<std::size_t>(waves) / 2);
        std::size_t o = 0;
        for (int wave = 0; wave < waves; ++wave) {
            const std::size_t end = wave == 0 ? firstSize : obstacleSpots.size();
            Json group;
            // Half the goal balls, but at least 1: 5 goal balls give 2, and a single one gives 1.
            // The inner max keeps the upper bound from dropping below the lower one, which
            // std::clamp requires.
            group["dependNumber"] =
                wave == 0 ? 0 : std::clamp(plan.goals / 2, 1, std::max(1, plan.goals - 1));
            group["balls"] = Json::array();
            for (; o < end; ++o)
                group["balls"].push_back(BallJson(obstacleNumbers[o], obstacleSpots[o], facing));
            obstacles.push_back(std::move(group));
        }
    }
    layout["obstacles"] = std::move(obstacles);
    // Runs on the complete layout, after cue, goals and obstacles are filled in; a failure ends
    // the attempt just as a missing spot does.
    if (auto settled = SettleCueFacing(layout); !settled)
        return where(settled.ErrorMessage());
    return layout;
}

} // namespace levelc
