#pragma once
// The application-wide game object: start-up flags, the names of the two medium-rectangle advert
// slots, and the notice for a rewarded advert that gave no reward. Stands in the first scene and is
// kept for the whole run.

#include "sdk/Data/AdShowStatus.h"
#include "sdk/Patterns/SdkSingleton.h"

#include <string_view>

class GlobalGame : public SdkSingleton<GlobalGame> {
public:
    static constexpr std::string_view AdMrecLeftName = "mrec_left";
    static constexpr std::string_view AdMrecRightName = "mrec_right";

    GlobalGame() = default;
    GlobalGame(const GlobalGame&) = default;
    ~GlobalGame() override;

    // Set by the splash once its loading has ended; the race's first countdown waits for it.
    static bool IsCanStartGame() { return isCanStartGame_; }
    static void SetIsCanStartGame(bool value) { isCanStartGame_ = value; }
    // Set by the splash once the main scene has loaded.
    static bool IsMainGameLoaded() { return isMainGameLoaded_; }
    static void SetIsMainGameLoaded(bool value) { isMainGameLoaded_ = value; }

    // A notice that closes by itself after `timeHide` seconds: offline, closed before the reward,
    // or no advert available.
    static void ShowNotiRewardAdFailed(Mavik::Data::AdShowStatus status, float timeHide);

    static void RestoreDefaults()
    {
        isCanStartGame_ = false;
        isMainGameLoaded_ = false;
    }

private:
    static inline bool isCanStartGame_ = false;
    static inline bool isMainGameLoaded_ = false;
};
