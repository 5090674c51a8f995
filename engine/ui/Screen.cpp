/*
 * Forwards both the lookup and the installation of the current screen to InstallSlot.
 */
#include "engine/ui/Screen.h"

#include "engine/core/InstallSlot.h"

namespace engine::ui {

Screen& Screen::Current() {
    return InstallSlot<Screen>::Get();
}

void Screen::Install(Screen* screen) {
    InstallSlot<Screen>::Install(screen);
}

} // namespace engine::ui
