#pragma once

#include "game/foundation/SaveStoreHooks.h"

#include "engine/core/Component.h"
#include "engine/services/ISignInService.h"

#include <string>

namespace game {

/// The player's account sign-in at start-up, over the run's one sign-in service. The first component to
/// wake becomes the instance, keeps its object across scene loads and starts the sign-in at once; a later
/// copy is left as it is and does nothing. When the attempt finishes it logs "Authentication successful"
/// or "Authentication failed" and then runs OnAuthCallback, either way. Build it on an inactive object, set
/// the service, then activate the object (or use Create).
class KLOVGPGSAuthManager : public engine::Component {
public:
    /// The first instance while it lives, else null.
    [[nodiscard]] static KLOVGPGSAuthManager* Instance();
    /// A kept object "KLOVGPGSAuthManager" over the service (not owned; it must outlive the object).
    static KLOVGPGSAuthManager* Create(engine::ISignInService* service);

    /// True when there is a sign-in service and it reports the player signed in.
    [[nodiscard]] static bool IsAuthenticated();
    /// The signed-in player's id, or empty text when not signed in.
    [[nodiscard]] static std::string UserId();

    /// The sign-in service (layout data, set before the object wakes).
    engine::ISignInService* service = nullptr;
    /// Runs once each sign-in attempt has finished, successful or not.
    SaveEvent<> OnAuthCallback;

    [[nodiscard]] bool IsTheInstance() const { return m_isInstance; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void onSignInFinished();

    bool m_isInstance = false;
    engine::ISignInService::CallbackId m_serviceCallback = 0;
};

} // namespace game
