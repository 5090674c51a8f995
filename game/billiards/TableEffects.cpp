#include "game/billiards/TableEffects.h"

#include "engine/core/InstallSlot.h"

#include <array>

namespace game {

namespace {

// The nine ball colours of the set (cue ball white, then 1 to 8); stripes share their solid's colour.
constexpr std::array<engine::render::Color, 9> kBillardColors{{
    {1.00f, 1.00f, 1.00f, 1.0f}, // 0 cue ball
    {0.98f, 0.78f, 0.10f, 1.0f}, // 1 yellow
    {0.10f, 0.35f, 0.85f, 1.0f}, // 2 blue
    {0.90f, 0.15f, 0.12f, 1.0f}, // 3 red
    {0.50f, 0.20f, 0.65f, 1.0f}, // 4 purple
    {0.98f, 0.50f, 0.10f, 1.0f}, // 5 orange
    {0.10f, 0.60f, 0.25f, 1.0f}, // 6 green
    {0.60f, 0.18f, 0.12f, 1.0f}, // 7 maroon
    {0.12f, 0.12f, 0.12f, 1.0f}, // 8 black
}};

} // namespace

int TableEffects::BillardColorIndex(int number) {
    if (number < 0)
        return 0;
    if (number <= 8)
        return number;
    if (number <= 15)
        return number - 8;
    return 7;
}

engine::render::Color TableEffects::GetColorByBillardNumber(int number) const {
    return kBillardColors[static_cast<std::size_t>(BillardColorIndex(number))];
}

TableEffects& TableEffects::Instance() {
    return engine::InstallSlot<TableEffects>::Get();
}

void TableEffects::Install(TableEffects* effects) {
    engine::InstallSlot<TableEffects>::Install(effects);
}

} // namespace game
