/*
 * Forwards the static calls to the GameScreens held by the current Runtime, looked up anew on each
 * call, so no pointer here outlives the installed object.
 */
#include "game/ride/Screens/GameScreens.h"

GameScreens::~GameScreens() = default;

GameScreens* GameScreens::Current()
{
    return engine::FindSubsystem<GameScreens>();
}

void GameScreens::Install(std::unique_ptr<GameScreens> screens)
{
    // Without a current Runtime nothing is installed, and the passed screens are destroyed with
    // the parameter.
    if (engine::Runtime* runtime = engine::Runtime::current()) {
        runtime->AddSubsystem<GameScreens>(std::move(screens));
    }
}

void GameScreens::HideAll()
{
    if (GameScreens* screens = Current()) {
        screens->HideAllScreens();
    }
}

void GameScreens::OpenAlert(const Zarvo::AlertSetup& setup)
{
    if (GameScreens* screens = Current()) {
        screens->OpenNotification(setup);
    }
}

IMenuThumbnailManager* GameScreens::Thumbnails()
{
    GameScreens* screens = Current();
    return screens != nullptr ? screens->thumbnailManager() : nullptr;
}

IMenuMotorPainter* GameScreens::ActiveMotorPainter()
{
    GameScreens* screens = Current();
    return screens != nullptr ? screens->activeMotorPainter() : nullptr;
}
