/*
 * Keeps one sign-in component in a file-local slot and reports when its sign-in attempt ends.
 * Create sets the service while the object is inactive, so Awake finds it on activation. Awake
 * takes the slot, subscribes to the service and starts the attempt; the service's callback leads
 * to onSignInFinished, which raises OnAuthCallback. The static queries go through Instance, so
 * with no living instance they answer false or empty text.
 */
#include "game/services/KLOVGPGSAuthManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace game {

namespace {

engine::Ref<KLOVGPGSAuthManager>& InstanceSlot() {
    static engine::Ref<KLOVGPGSAuthManager> instance;
    return instance;
}

} // namespace

KLOVGPGSAuthManager* KLOVGPGSAuthManager::Instance() {
    KLOVGPGSAuthManager* instance = InstanceSlot().Get();
    // A component already being destroyed counts as gone, even while the slot still refers to it.
    return instance != nullptr && !instance->IsBeingDestroyed() ? instance : nullptr;
}

KLOVGPGSAuthManager* KLOVGPGSAuthManager::Create(engine::ISignInService* service) {
    engine::GameObject* object = engine::GameObject::Create("KLOVGPGSAuthManager");
    object->SetActive(false);
    auto* manager = object->AddComponent<KLOVGPGSAuthManager>();
    manager->service = service;
    object->SetActive(true);
    return manager;
}

bool KLOVGPGSAuthManager::IsAuthenticated() {
    const KLOVGPGSAuthManager* manager = Instance();
    return manager != nullptr && manager->service != nullptr && manager->service->IsAuthenticated();
}

std::string KLOVGPGSAuthManager::UserId() {
    return IsAuthenticated() ? Instance()->service->UserId() : std::string();
}

void KLOVGPGSAuthManager::Awake() {
    if (Instance() != nullptr)
        return; // a later copy: the first one signs in
    InstanceSlot() = this;
    m_isInstance = true;
    GetTransform().Root().GetGameObject().DontDestroyOnLoad();
    // The object keeps the slot here, but with no service no attempt starts and OnAuthCallback is
    // not raised.
    if (service == nullptr) {
        engine::Log::Error("Authentication failed");
        return;
    }
    engine::Ref<KLOVGPGSAuthManager> self = this;
    // Subscribed before SignIn, so an attempt that finishes inside that call is still heard.
    m_serviceCallback = service->AddAuthCallback([self] {
        if (KLOVGPGSAuthManager* manager = self.Get())
            manager->onSignInFinished();
    });
    service->SignIn();
}

void KLOVGPGSAuthManager::OnDestroy() {
    // A later copy took no slot and added no callback, so it has nothing to undo.
    if (!m_isInstance)
        return;
    if (service != nullptr && m_serviceCallback != 0)
        service->RemoveAuthCallback(m_serviceCallback);
    m_serviceCallback = 0;
    if (InstanceSlot().Get() == this)
        InstanceSlot().Reset();
}

void KLOVGPGSAuthManager::onSignInFinished() {
    if (service != nullptr && service->IsAuthenticated())
        engine::Log::Info("Authentication successful");
    else if (service != nullptr && service->SignedOutByChoice())
        // Not a failure: the run's settings keep it signed out, so it saves locally only.
        engine::Log::Info("Sign-in is off for this run (signIn.mode \"never\"): the save stays local");
    else
        engine::Log::Error("Authentication failed");
    OnAuthCallback.Raise();
}

} // namespace game
