#pragma once

#include <string>

namespace game {

/// Where the shot controls get a cue skin's icon: the skin catalogue and its view cache fill this in (the
/// skin looked up by id, its icon sprite path answered). Until one is installed (and in tests that install
/// none) every skin shows the plain cue icon.
class CueSkinIcons {
public:
    static constexpr const char* kPlainCueIcon = "Art/icon/cue";

    virtual ~CueSkinIcons() = default;
    /// The icon sprite (a resource path) of the skin with that id.
    [[nodiscard]] virtual std::string IconOf(int skinId) const {
        (void)skinId;
        return kPlainCueIcon;
    }

    /// The source in use: the installed one, else the plain icon. Never null.
    [[nodiscard]] static CueSkinIcons& Instance();
    /// Installs a source (not owned; null restores the plain icon).
    static void Install(CueSkinIcons* source);
};

} // namespace game
