/*
 * Turns the table as it stands into an ordered list of shots to try, and rates the position a shot
 * leaves. Candidates takes ranked aim points from Aims, pairs them with the strokes below and
 * keeps the cheapest pairs as yaw, power and hit. Score, StraightShots and PositionKey read the
 * live run, so they must be called after a shot is played and before the run is restored. The
 * geometry is flat and rests on the ghost ball: the spot two radii behind a goal ball, on its line
 * to the pocket, where the cue ball's centre must be at contact.
 */
#include "apps/levelc/solver/ShotSearch.h"

#include "apps/levelc/solver/HeadlessRun.h"
#include "apps/levelc/solver/LevelSolver.h"

#include "engine/physics/PhysicsWorld.h"
#include "game/billiards/Billard.h"
#include "game/billiards/BillardPhysics.h"
#include "game/billiards/BillardWorld.h"
#include "game/billiards/GamePhysics.h"
#include "game/billiards/PocketTrigger.h"
#include "game/billiards/Table.h"
#include "game/levels/LevelStep.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace levelc {

namespace {

// The powers and spins tried for each aim, the likeliest first.
struct Stroke {
    float power;
    glm::vec2 hit;
};
// A stroke's index is its cost in Candidates, so reordering this table changes which shots are
// tried. With 18 aims or more, the cut to 72 lines leaves only the first seven strokes in use.
constexpr Stroke kStrokes[] = {
    {0.55f, {0.0f, 0.0f}},  {0.8f, {0.0f, 0.0f}},   {0.35f, {0.0f, 0.0f}}, {0.55f, {0.0f, 0.5f}},
    {0.55f, {0.0f, -0.5f}}, {1.0f, {0.0f, 0.0f}},   {0.8f, {0.0f, 0.5f}},  {0.8f, {0.0f, -0.5f}},
    {0.35f, {0.0f, 0.5f}},  {0.35f, {0.0f, -0.5f}}, {1.0f, {0.0f, 0.5f}},  {1.0f, {0.0f, -0.5f}},
};
// How far an aim's rank weighs against trying another stroke on a better aim.
constexpr double kStrokeWeight = 2.5;
// Small turns off the best aims, for the shots where the balls do not go quite where the ghost ball says.
constexpr float kNudges[] = {0.5f, -0.5f, 1.0f, -1.0f};
// Four aims with four turns each add at most 16 aims to the list.
constexpr std::size_t kNudgedAims = 4;
// Cut angles beyond these are not tried (degrees): a straight pot, and each leg of a combination.
constexpr float kMaxCut = 78.0f;
constexpr float kMaxComboCut = 60.0f;

// Without the height, lengths and angles stay in the table plane, so a pocket centre above or
// below the balls does not distort an aim.
glm::vec3 Flat(glm::vec3 v) {
    return {v.x, 0.0f, v.z};
}

// In degrees, 0 to 180. A vector too short to have a direction gives 180, which fails every cut
// limit here, so a cue ball already on its ghost point yields no direct pot. The clamp keeps
// rounding from pushing the cosine past 1, where acos gives NaN.
float Angle(glm::vec3 a, glm::vec3 b) {
    const float la = glm::length(a);
    const float lb = glm::length(b);
    if (la < 1e-6f || lb < 1e-6f)
        return 180.0f;
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)));
}

/// The distance from p to the segment a-b.
float SegmentDistance(glm::vec3 p, glm::vec3 a, glm::vec3 b) {
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // Holding t to 0..1 measures a ball beyond either end to that end point. With a at 0, b at 2
    // and p at 3 on one line, t is 1.5, clamped to 1, and the distance is 1. A segment of no
    // length is measured from a.
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + t * ab));
}

glm::vec3 PositionOf(const game::Billard& ball) {
    const game::BillardPhysics* body = ball.physics();
    return Flat(body != nullptr ? body->position() : ball.GetTransform().Position());
}

} // namespace

// The rails are measured once, here, so the run needs its table before the search is built.
// Without one there are no rails, and the bank and cushion aims drop out.
ShotSearch::ShotSearch(HeadlessRun& run, std::uint64_t seed) : m_run(run), m_random(seed) {
    FindRails();
}

void ShotSearch::FindRails() {
    const game::Table* table = m_run.CurrentTable();
    if (table == nullptr || table->World() == nullptr)
        return;
    const float R = game::GamePhysics::R();
    for (int axis : {0, 2}) {
        for (float sign : {1.0f, -1.0f}) {
            // A direction that meets no cushion within 3 units adds no rail. A hit 0.60 away on
            // the negative side with R = 0.03 gives at = -0.57, one radius short of the cushion,
            // where the ball's centre turns back.
            engine::CastQuery query;
            query.origin = {0.0f, 0.0f, 0.0f};
            query.direction = {axis == 0 ? sign : 0.0f, 0.0f, axis == 2 ? sign : 0.0f};
            query.maxDistance = 3.0f;
            query.layerMask = engine::LayerBit(game::BillardWorld::kCushionLayer);
            if (auto hit = table->World()->Physics().RayCast(query))
                m_rails.push_back(Rail{axis, sign * (hit->distance - R)});
        }
    }
}

std::vector<ShotSearch::Aim> ShotSearch::Aims() const {
    std::vector<Aim> aims;
    game::LevelStep* rules = m_run.Rules();
    game::Billard* white = m_run.CueBall();
    const game::Table* table = m_run.CurrentTable();
    if (rules == nullptr || white == nullptr || table == nullptr)
        return aims;
    const float R = game::GamePhysics::R();
    const glm::vec3 W = PositionOf(*white);
    std::vector<game::Billard*> onTable = m_run.BallsOnTable();
    std::vector<const game::PocketTrigger*> pockets;
    // When the rules name a pocket, it alone is aimed at. If that pocket is null the list stays
    // empty, and the plain shots further down are used.
    if (rules->NeedGoalPocket()) {
        if (const game::PocketTrigger* target = rules->TragetPocket())
            pockets.push_back(target);
    } else {
        for (const game::PocketTrigger* pocket : table->Pockets())
            if (pocket != nullptr)
                pockets.push_back(pocket);
    }
    // A path is clear when no ball but the ones named lies within two radii of it.
    const auto clear = [&](glm::vec3 a, glm::vec3 b, const game::Billard* skipA, const game::Billard* skipB) {
        for (const game::Billard* ball : onTable) {
            if (ball == white || ball == skipA || ball == skipB)
                continue;
            // The limit is 2% under two radii, so a ball that barely grazes the path does not
            // count as blocking it.
            if (SegmentDistance(PositionOf(*ball), a, b) < 2.0f * R * 0.98f)
                return false;
        }
        return true;
    };
    const auto mirror = [](glm::vec3 p, const Rail& rail) {
        glm::vec3 m = p;
        // With at = 0.5, an x of 0.2 becomes 0.8. The straight line to the image is as long as the
        // path that bounces off the rail.
        m[rail.axis] = 2.0f * rail.at - p[rail.axis];
        return m;
    };
    for (const engine::Ref<game::Billard>& ref : rules->GetTargetBillardLst()) {
        const game::Billard* target = ref.Get();
        if (target == nullptr)
            continue;
        const glm::vec3 T = PositionOf(*target);
        for (const game::PocketTrigger* pocket : pockets) {
            const glm::vec3 P = Flat(pocket->position());
            // Straight in, the cue ball to the ghost ball directly or off a cushion.
            const glm::vec3 toPocket = P - T;
            // Worked out before the cut test, because the combinations below need it even when the
            // direct cut is too thin.
            const glm::vec3 ghost = T - glm::normalize(toPocket) * 2.0f * R;
            const float cut = Angle(ghost - W, toPocket);
            if (cut < kMaxCut) {
                const bool open = clear(T, P, target, nullptr);
                const bool direct = clear(W, ghost, target, nullptr);
                const double length = glm::length(ghost - W) + glm::length(toPocket);
                // Lower ranks are tried earlier. A 30 degree cut over 1.2 units ranks 3 + 2.4 =
                // 5.4 with both paths clear and 11.4 with one blocked: a blocked pot is put back,
                // not dropped.
                aims.push_back(
                    {ghost, cut / 10.0 + length * 2.0 + (open ? 0.0 : 6.0) + (direct ? 0.0 : 6.0)});
                for (const Rail& rail : m_rails) {
                    const glm::vec3 via = mirror(ghost, rail);
                    // The aim point is the ghost's image, but the cut is taken from the cue ball's
                    // image, since that gives the direction in which the cue ball arrives after
                    // the bounce.
                    const float cueCut = Angle(ghost - mirror(W, rail), toPocket);
                    if (cueCut < kMaxCut)
                        aims.push_back({via, 8.0 + cueCut / 10.0 + glm::length(via - W) * 2.0});
                }
            }
            // Banked: the goal ball sent to the pocket's mirror in a cushion.
            for (const Rail& rail : m_rails) {
                const glm::vec3 image = mirror(P, rail);
                // The cushion turns a ball sent at the image towards the real pocket, so ghost and
                // cut are both taken on this line.
                const glm::vec3 toImage = image - T;
                const glm::vec3 bankGhost = T - glm::normalize(toImage) * 2.0f * R;
                const float bankCut = Angle(bankGhost - W, toImage);
                if (bankCut < kMaxCut)
                    aims.push_back({bankGhost, 10.0 + bankCut / 10.0 + glm::length(toImage) * 2.0 +
                                                   (clear(W, bankGhost, target, nullptr) ? 0.0 : 6.0)});
            }
            // A combination: another ball sent onto the goal ball's ghost.
            for (const game::Billard* other : onTable) {
                if (other == white || other == target)
                    continue;
                const glm::vec3 A = PositionOf(*other);
                const glm::vec3 toGhost = ghost - A;
                // The length test comes first because toGhost is normalised below, and a ball
                // already on the ghost point has no direction to be sent in.
                if (glm::length(toGhost) < 1e-4f || Angle(toGhost, toPocket) > kMaxComboCut)
                    continue;
                const glm::vec3 first = A - glm::normalize(toGhost) * 2.0f * R;
                const float firstCut = Angle(first - W, toGhost);
                if (firstCut > kMaxComboCut)
                    continue;
                // The starting cost of 12 compares with 0 for a direct pot, 8 for the cue ball off
                // a cushion and 10 for a bank.
                aims.push_back({first, 12.0 + firstCut / 10.0 + Angle(toGhost, toPocket) / 10.0 +
                                           (clear(W, first, other, nullptr) ? 0.0 : 6.0)});
            }
        }
    }
    // Nothing to aim at (the next goal balls are not out yet, say): a few plain shots around the table.
    if (aims.empty())
        for (int i = 0; i < 8; ++i) {
            // Angle 0 points along +z, as yaw does in Candidates, and the ranks 0 to 7 keep the
            // eight directions in turn.
            const float a = glm::radians(45.0f * static_cast<float>(i));
            aims.push_back({W + glm::vec3(std::sin(a), 0.0f, std::cos(a)), static_cast<double>(i)});
        }
    // The next step takes the first entries as the best, so the list must be in order by now.
    std::stable_sort(aims.begin(), aims.end(), [](const Aim& a, const Aim& b) { return a.rank < b.rank; });
    // The best few again, turned a little either way, after their own aim.
    const std::size_t best = std::min(aims.size(), kNudgedAims);
    for (std::size_t i = 0; i < best; ++i)
        for (const float nudge : kNudges) {
            Aim turned = aims[i];
            turned.nudge = nudge;
            // Half a degree adds 5 and a full degree 6, so a turned aim may also fall behind other
            // aims; the second sort puts it in its place.
            turned.rank += 4.0 + 2.0 * std::abs(nudge);
            aims.push_back(turned);
        }
    std::stable_sort(aims.begin(), aims.end(), [](const Aim& a, const Aim& b) { return a.rank < b.rank; });
    return aims;
}

std::vector<game::ScriptedShot> ShotSearch::Candidates() {
    std::vector<game::ScriptedShot> lines;
    game::Billard* white = m_run.CueBall();
    if (white == nullptr)
        return lines;
    const glm::vec3 W = PositionOf(*white);
    const std::vector<Aim> aims = Aims();
    struct Pick {
        // Aim position plus 2.5 for each step down the stroke table. Aim 0 with stroke 1 gets 2.5
        // and comes between aims 2 and 3; aim 0 with stroke 2 gets 5, level with aim 5 and stroke
        // 0.
        double key;
        std::size_t aim;
        std::size_t stroke;
    };
    std::vector<Pick> picks;
    for (std::size_t a = 0; a < aims.size(); ++a)
        for (std::size_t s = 0; s < std::size(kStrokes); ++s)
            picks.push_back({static_cast<double>(a) + kStrokeWeight * static_cast<double>(s), a, s});
    // Equal keys are shuffled by the seed, so another seed tries another order.
    std::shuffle(picks.begin(), picks.end(), m_random);
    // Must be stable, or the shuffled order of equal keys would not survive.
    std::stable_sort(picks.begin(), picks.end(), [](const Pick& x, const Pick& y) { return x.key < y.key; });
    if (picks.size() > static_cast<std::size_t>(kMaxLines))
        picks.resize(static_cast<std::size_t>(kMaxLines));
    std::string error;
    for (const Pick& pick : picks) {
        const glm::vec3 d = aims[pick.aim].point - W;
        game::ScriptedShot shot;
        shot.yaw = glm::degrees(std::atan2(d.x, d.z)) + aims[pick.aim].nudge;
        // atan2 gives -180 to 180, so -90 becomes 270 and the yaw stays within one positive turn.
        shot.yaw = std::fmod(shot.yaw + 360.0f, 360.0f);
        shot.power = kStrokes[pick.stroke].power;
        shot.hit = kStrokes[pick.stroke].hit;
        // As the stored line reads back.
        if (auto read = game::ShotScript::Parse(ShotLineText(shot), error); read && read->lines.size() == 1)
            lines.push_back(read->lines.front());
    }
    return lines;
}

int ShotSearch::StraightShots() const {
    game::LevelStep* rules = m_run.Rules();
    game::Billard* white = m_run.CueBall();
    const game::Table* table = m_run.CurrentTable();
    if (rules == nullptr || white == nullptr || table == nullptr)
        return 0;
    const float R = game::GamePhysics::R();
    const glm::vec3 W = PositionOf(*white);
    const std::vector<game::Billard*> onTable = m_run.BallsOnTable();
    // Stricter than the test in Aims: the full two radii apply, and a blocked path rules the pot
    // out.
    const auto clear = [&](glm::vec3 a, glm::vec3 b, const game::Billard* skip) {
        for (const game::Billard* ball : onTable)
            if (ball != white && ball != skip && SegmentDistance(PositionOf(*ball), a, b) < 2.0f * R)
                return false;
        return true;
    };
    int count = 0;
    for (const engine::Ref<game::Billard>& ref : rules->GetTargetBillardLst()) {
        const game::Billard* target = ref.Get();
        if (target == nullptr)
            continue;
        const glm::vec3 T = PositionOf(*target);
        for (const game::PocketTrigger* pocket : table->Pockets()) {
            if (pocket == nullptr || (rules->NeedGoalPocket() && pocket != rules->TragetPocket()))
                continue;
            const glm::vec3 P = Flat(pocket->position());
            const glm::vec3 ghost = T - glm::normalize(P - T) * 2.0f * R;
            // Pairs of ball and pocket are counted, so one ball with two open pockets adds 2.
            if (Angle(ghost - W, P - T) < 60.0f && clear(W, ghost, target) && clear(T, P, target))
                ++count;
        }
    }
    return count;
}

double ShotSearch::Score(const ShotOutcome& outcome) const {
    const game::LevelStep* rules = m_run.Rules();
    const int goals = rules != nullptr ? rules->GoalStep() : 0;
    // Two goals, 3 straight shots and 5 shots left score 20305. The cap of 20 holds the middle
    // term to 2000, so it can't outweigh a goal worth 10000.
    return goals * 10000.0 + std::min(StraightShots(), 20) * 100.0 + outcome.shotsLeft;
}

std::string ShotSearch::PositionKey() const {
    std::string key;
    // The goal step and the rest count are part of the key, so the same layout reached at a
    // different stage stays a separate child.
    if (const game::LevelStep* rules = m_run.Rules())
        key = std::to_string(rules->GoalStep()) + "/" + std::to_string(rules->CueRest());
    for (const game::Billard* ball : m_run.BallsOnTable()) {
        const glm::vec3 p = PositionOf(*ball);
        // An x of 0.1234 is written as 247. Balls follow the order of BallsOnTable, and the same
        // layout listed in another order would give another key.
        key +=
            fmt::format(" {}:{}:{}", ball->Number(), std::lround(p.x * 2000.0f), std::lround(p.z * 2000.0f));
    }
    return key;
}

} // namespace levelc
