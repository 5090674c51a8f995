/*
 * Works out from a mode, a level id and an attempt number how hard a level should be. PlanLevel
 * drives the rest: Progress places the level on a 0 to 1 curve using RecordCount, BadgeOf turns
 * that place and the id into a badge, and RuleOf supplies the least number of goal balls. Nothing
 * is random or stored, so equal arguments give equal plans. Within PlanLevel the order matters,
 * since attempts ease the counts before they are clamped and the waves are derived from the
 * clamped counts.
 */
#include "apps/levelc/generator/LevelPlan.h"

#include "game/foundation/DataBase.h"

#include <algorithm>
#include <cmath>

namespace levelc {
namespace {

int Round(double value) {
    return static_cast<int>(std::lround(value));
}

// Multiples of ten are settled first, so the id % 3 test does not see them in Normal mode. There,
// level 270 (t about 0.297) is Hard and level 280 (t about 0.303) is VeryHard.
game::LevelType BadgeOf(game::GameMode mode, int id, double t) {
    if (mode == game::GameMode::Normal) {
        if (id % 10 == 0)
            return t >= 0.3 ? game::LevelType::VeryHard : game::LevelType::Hard;
        if ((id % 10 == 5 && t >= 0.2) || (id % 3 == 0 && t >= 0.7))
            return game::LevelType::Hard;
        return game::LevelType::Normal;
    }
    if (id % 10 == 0 && t >= 0.5)
        return game::LevelType::VeryHard;
    if (id % 5 == 0 || (id % 3 == 0 && t >= 0.7))
        return game::LevelType::Hard;
    return game::LevelType::Normal;
}

} // namespace

int RecordCount(game::GameMode mode) {
    switch (mode) {
    case game::GameMode::Normal:
        return 2040;
    case game::GameMode::TargetBall:
        return game::DataBase::TargetBallLevelMax;
    case game::GameMode::TargetPocket:
        return game::DataBase::TargetPocketLevelMax;
    case game::GameMode::Squence:
        return game::DataBase::SquenceLevelMax;
    case game::GameMode::Mixed:
        return game::DataBase::MixedLevelMax;
    }
    return 0;
}

double Progress(game::GameMode mode, int levelId) {
    const int count = RecordCount(mode);
    // Keeps the division below from dividing by zero; a mode without records also ends here.
    if (count <= 1)
        return 0.0;
    // The clamp gives ids past the last record the full 1.0. The power lifts early Normal levels:
    // level 205 is a tenth of the way along but gets about 0.25.
    const double linear = std::clamp(static_cast<double>(levelId - 1) / (count - 1), 0.0, 1.0);
    return mode == game::GameMode::Normal ? std::pow(linear, 0.6) : linear;
}

GoalRule RuleOf(game::GameMode mode, int levelId) {
    switch (mode) {
    case game::GameMode::Normal:
        return {game::GoalType::Normal, false};
    case game::GameMode::TargetBall:
        return {game::GoalType::Target, false};
    case game::GameMode::TargetPocket:
        return {game::GoalType::Normal, true};
    case game::GameMode::Squence:
        return {game::GoalType::Sequentially, false};
    case game::GameMode::Mixed:
        return {levelId % 2 == 1 ? game::GoalType::Sequentially : game::GoalType::Target, true};
    }
    return {};
}

LevelPlan PlanLevel(game::GameMode mode, int levelId, int attempt, int hardestTable) {
    LevelPlan plan;
    const double t = Progress(mode, levelId);
    plan.progress = t;
    plan.badge = BadgeOf(mode, levelId, t);
    // The badge's enum value serves as a number here, so renumbering LevelType would change the
    // plans. Where it is halved below, the division is whole: an extra of 1 adds no goal ball.
    const int extra = static_cast<int>(plan.badge);

    // Goal and obstacle balls grow along the curve; a badge adds to both.
    switch (mode) {
    case game::GameMode::Normal:
        plan.goals = 1 + Round(t * 4.5) + extra;
        plan.obstacles = Round(t * 5.0) + extra;
        break;
    case game::GameMode::TargetBall:
        plan.goals = 1 + Round(t * 2.5) + extra / 2;
        plan.obstacles = 2 + Round(t * 5.0) + extra;
        break;
    case game::GameMode::TargetPocket:
        plan.goals = 1 + Round(t * 3.0) + extra / 2;
        plan.obstacles = Round(t * 4.0) + extra;
        break;
    case game::GameMode::Squence:
        plan.goals = 2 + Round(t * 3.5) + extra / 2;
        plan.obstacles = Round(t * 4.0) + extra;
        break;
    case game::GameMode::Mixed:
        plan.goals = 1 + Round(t * 3.0) + extra / 2;
        plan.obstacles = 1 + Round(t * 4.0) + extra;
        break;
    }
    plan.blockShare = std::min(1.0, 0.1 + t * 0.8 + 0.1 * extra);
    if (t < 0.05)
        plan.blockShare = 0.0;
    plan.blockedPockets = t >= 0.5 ? 2 : 1;
    // At t = 0.5 this gives Round(1.75) = 2 spare shots, or 1 with a badge; the max keeps a badge
    // late in the curve from making it negative.
    plan.slack = std::max(0, Round(3.5 * (1.0 - t)) - (extra > 0 ? 1 : 0));

    // A level the solver could not win comes back a little kinder on each later attempt.
    if (attempt >= 2)
        plan.blockShare *= 0.6;
    // Comes on top of the cut to blockShare above, which these attempts get as well.
    if (attempt >= 4) {
        plan.goals -= 1;
        plan.obstacles -= 1;
        plan.blockedPockets = 1;
    }
    const int leastGoals = RuleOf(mode, levelId).type == game::GoalType::Sequentially ? 2 : 1;
    // Done after the easing, so a kinder attempt cannot fall below what the rule needs. Goals go
    // first because obstacles get what is left of 14: with 8 goals, at most 6.
    plan.goals = std::clamp(plan.goals, leastGoals, 8);
    plan.obstacles = std::clamp(plan.obstacles, 0, 14 - plan.goals);

    // Waves: more of them later; every wave holds a ball.
    plan.goalWaves = std::clamp(1 + static_cast<int>(t * 2.5 + 0.25 * extra), 1, std::max(1, plan.goals / 2));
    plan.obstacleWaves = (t >= 0.55 && plan.obstacles >= 3) ? 2 : 1;

    // Harder tables come in along the curve; the easiest stay in the mix a while.
    const int top = std::max(1, hardestTable);
    // With a top of 5 and no badge, t = 0.5 gives tables 1 to 3 and t = 1 gives 3 to 5.
    plan.maxTable = std::clamp(1 + Round(t * (top - 1) + 0.5 * extra), 1, top);
    plan.minTable = std::max(1, plan.maxTable - 2);
    return plan;
}

} // namespace levelc
