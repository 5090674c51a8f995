/*
 * Checks a static slot that hands out a fallback object until another one is installed. Each
 * implementation returns its own number, so the greeting tells which object Get chose. The tests
 * share the slot, so each one leaves it empty before its local objects go out of scope.
 */
#include "engine/core/InstallSlot.h"

#include <gtest/gtest.h>

namespace {

struct Greeter {
    virtual ~Greeter() = default;
    virtual int Greet() const { return 0; }
};

struct LoudGreeter : Greeter {
    explicit LoudGreeter(int value) : m_value(value) {}
    int Greet() const override { return m_value; }
    int m_value;
};

using GreeterSlot = engine::InstallSlot<Greeter>;

TEST(InstallSlotTest, TheFallbackServesUntilAnImplementationIsInstalled) {
    GreeterSlot::Reset();
    EXPECT_EQ(GreeterSlot::Installed(), nullptr);
    EXPECT_EQ(GreeterSlot::Get().Greet(), 0);
    LoudGreeter loud(7);
    GreeterSlot::Install(&loud);
    EXPECT_EQ(GreeterSlot::Get().Greet(), 7);
    GreeterSlot::Install(nullptr);
    EXPECT_EQ(GreeterSlot::Get().Greet(), 0);
}

TEST(InstallSlotTest, UninstallLeavesALaterInstallInPlace) {
    LoudGreeter first(1);
    LoudGreeter second(2);
    GreeterSlot::Install(&first);
    GreeterSlot::Install(&second);
    // The slot holds second by now, so uninstalling first must change nothing.
    GreeterSlot::Uninstall(&first);
    EXPECT_EQ(GreeterSlot::Get().Greet(), 2);
    GreeterSlot::Uninstall(&second);
    EXPECT_EQ(GreeterSlot::Installed(), nullptr);
}

TEST(InstallSlotTest, AScopedInstallPutsBackWhatWasThereBefore) {
    LoudGreeter outer(1);
    GreeterSlot::Install(&outer);
    {
        LoudGreeter inner(2);
        // Declared after inner, so it is destroyed first and the slot points at outer again before
        // inner is gone.
        engine::ScopedInstall<Greeter> scoped(&inner);
        EXPECT_EQ(GreeterSlot::Get().Greet(), 2);
    }
    EXPECT_EQ(GreeterSlot::Get().Greet(), 1);
    GreeterSlot::Reset();
}

TEST(InstallSlotTest, ResetInstallSlotsClearsEverySlotThatWasUsed) {
    LoudGreeter loud(5);
    GreeterSlot::Install(&loud);
    engine::ResetInstallSlots();
    EXPECT_EQ(GreeterSlot::Installed(), nullptr);
}

} // namespace
