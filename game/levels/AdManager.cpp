/*
 * Keeps the installed ad manager and reads what decides about ads: the ads-removal preference and
 * the local ad settings. AdSettings::From starts from the struct's defaults and overwrites them
 * with usable values, so a bad setting costs a log line and not the run.
 */
#include "game/levels/AdManager.h"

#include "engine/core/InstallSlot.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Settings.h"

#include <algorithm>

namespace game {

namespace {
// The slot keeps the installed manager; the facade asks for it without a fallback, so a missing manager
// stays visible as null.
using Slot = engine::InstallSlot<AdManager, NoAdManager>;
} // namespace

AdManager* AdManager::Instance() {
    return Slot::Installed();
}

void AdManager::Install(AdManager* manager) {
    Slot::Install(manager);
}

void AdManager::Uninstall(AdManager* manager) {
    Slot::Uninstall(manager);
}

bool AdManager::AdRemovedIn(const engine::Preferences* prefs) {
    if (prefs == nullptr)
        if (engine::Platform* platform = engine::Platform::TryCurrent())
            prefs = &platform->Prefs();
    // Exactly 1 counts as bought; a missing key reads as 0, and without a store the answer is
    // false.
    return prefs != nullptr && prefs->GetInt(kAdRemovedKey, 0) == 1;
}

AdSettings AdSettings::From(const engine::Settings& settings) {
    AdSettings out;
    const std::string mode = settings.GetString(kModeKey, "none");
    if (mode == "test") {
        out.mode = Mode::Test;
    } else if (mode != "none") {
        // The mode is left at None here, its default.
        engine::Log::Error("Unknown ad mode '{}' in the setting '{}' (expected \"none\" or \"test\"); "
                           "no ads are shown",
                           mode, kModeKey);
    }
    // A std::string, so the key's parts can be joined with +: "ads.test" and ".loadSeconds" give
    // "ads.test.loadSeconds".
    const std::string test = kTestKey;
    // The default passed in is the struct's own value; a negative time such as -1 becomes 0.
    out.loadSeconds = std::max(0.0, settings.GetDouble(test + ".loadSeconds", out.loadSeconds));
    out.showSeconds = std::max(0.0, settings.GetDouble(test + ".showSeconds", out.showSeconds));
    const std::string outcome = settings.GetString(test + ".outcome", "reward");
    if (outcome == "skip") {
        out.rewards = false;
    } else if (outcome != "reward") {
        engine::Log::Error("Unknown ad outcome '{}' in the setting '{}.outcome' (expected \"reward\" or "
                           "\"skip\"); test videos reward",
                           outcome, kTestKey);
    }
    return out;
}

} // namespace game
