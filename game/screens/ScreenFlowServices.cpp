/*
 * Forwards the game flow's requests for screens, popups, tutorials, music and sounds to the live
 * screen manager, item manager or audio player. The target is looked up again on each call and no
 * pointer is kept, so a manager may come or go between two calls. A request that finds no manager
 * is dropped quietly, except for the level-clear show and the rate-us popup, where the caller
 * depends on an outcome.
 */
#include "game/screens/ScreenFlowServices.h"

#include "game/screens/AudioPlayer.h"
#include "game/screens/UIItemManager.h"
#include "game/screens/UIManager.h"

namespace game {

void ScreenFlowServices::ShowUI(UIType type) {
    if (UIManager* screens = UIManager::Instance())
        screens->ShowUI(type);
}

void ScreenFlowServices::ShowPopUp(UIType type) {
    if (UIManager* screens = UIManager::Instance())
        screens->ShowPopUp(type);
}

void ScreenFlowServices::PopAll() {
    if (UIManager* screens = UIManager::Instance())
        screens->PopAll();
}

void ScreenFlowServices::ShowAdbreak(const std::string& placement) {
    if (UIManager* screens = UIManager::Instance())
        screens->ShowAdbreak(placement);
}

void ScreenFlowServices::TutorialShow(int tutorial, int step) {
    if (UIManager* screens = UIManager::Instance())
        screens->TutorialShow(tutorial, step);
}

void ScreenFlowServices::TutorialHide() {
    if (UIManager* screens = UIManager::Instance())
        screens->TutorialHide();
}

// Hands `done` to exactly one receiver: the item manager while it lives, otherwise the base class
// version, so the callback is not lost when no screens exist.
void ScreenFlowServices::ShowLevelClear(int starCount, std::function<void()> done) {
    if (UIItemManager* items = UIItemManager::Instance())
        items->ShowLevelClear(starCount, std::move(done));
    else
        GameFlowServices::ShowLevelClear(starCount, std::move(done));
}

void ScreenFlowServices::PlayGameStart() {
    if (AudioPlayer* player = AudioPlayer::Instance())
        player->PlayGameStart();
}

void ScreenFlowServices::ChangeMusic(int index) {
    // The player takes a flag instead of an index: 1 becomes true, and 0, 2 or any other value
    // becomes false.
    if (AudioPlayer* player = AudioPlayer::Instance())
        player->ChangeMusic(index == 1);
}

void ScreenFlowServices::PlayDelayMusic() {
    if (AudioPlayer* player = AudioPlayer::Instance())
        player->PlayDelayMusic();
}

void ScreenFlowServices::StopMusic(bool fadeOut) {
    if (AudioPlayer* player = AudioPlayer::Instance())
        player->StopMusic(fadeOut);
}

void ScreenFlowServices::PlayCueBallToPocket() {
    if (AudioPlayer* player = AudioPlayer::Instance())
        player->PlayCueBallToPocket();
}

bool ScreenRateUsPopUpHost::ShowRateUsPopUp() {
    UIManager* screens = UIManager::Instance();
    // False tells the caller that no popup was pushed; true means only that it was pushed, not
    // that the player answered it.
    if (screens == nullptr)
        return false;
    screens->PushUI(UIType::RateUsPopUp);
    return true;
}

} // namespace game
