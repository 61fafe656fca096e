/*
 * Turns the outcome of a rewarded advert into a message and opens it as an alert through
 * GameScreens.
 */
#include "game/ride/Data/GlobalGame.h"

#include "game/ride/Screens/GameScreens.h"

#include "framework/Core/UI/AlertSetup.h"

GlobalGame::~GlobalGame() = default;

void GlobalGame::ShowNotiRewardAdFailed(Mavik::Data::AdShowStatus status, float timeHide)
{
    Zarvo::AlertSetup setup;
    switch (status) {
    case Mavik::Data::AdShowStatus::NoInternet:
        setup.message = "You're offline. Please connect to the internet to unlock your reward.";
        break;
    // The advert did open here but was closed before the reward, so the text asks for the whole
    // video.
    case Mavik::Data::AdShowStatus::ShowOk:
        setup.message = "观看完整视频领取奖励。";
        break;
    default:
        setup.message = "No ads available right now. Please wait a moment and try again.";
        break;
    }
    setup.timeHide = timeHide;
    GameScreens::OpenAlert(setup);
}
