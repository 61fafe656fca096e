#pragma once
// The loading overlay the return-to-game ad shows while it waits. DataSdkManager makes it from the
// settings' template once the main scene has loaded; the object is inactive except while shown.
//
// Show stops the game's time (SdkTimeScale, so another SDK overlay still up keeps it stopped) and
// runs the progress routine: the bar fills over the given load time in steps of 0.033 s of real
// time, the percent text shows whole percents ("45%") and the dots text cycles "", ".", "..", "..."
// every 0.2 s. When the time is up the bar stays just below full until Hide, which fills it, lets
// the game's time run again and deactivates the object. Every element is optional.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

#include <string>

namespace engine {
class CanvasScaler;
class Image;
class Text;
class UIRichText;
} // namespace engine

class SplashLoadingLite : public engine::Behaviour {
public:
    static constexpr int MaxDots = 3;
    static constexpr float kProgressStepSeconds = 0.033f;
    static constexpr float kDotsStepSeconds = 0.2f;

    void Awake() override;

    void Show(float maxLoadTime);
    void Hide();
    // 0 to 1.
    void UpdateProgress(float percent);
    void UpdateLoadingText(int dots);
    // "" for 0 (or less), otherwise that many ".".
    static std::string GenDots(int numDots);
    engine::Routine LoadingProcess(float maxLoadTime);

    // Set in the editor; each may be none.
    engine::Ref<engine::CanvasScaler> _canvasScaler;
    engine::Ref<engine::Image> _progressBar;
    engine::Ref<engine::Text> _txtLoading;
    engine::Ref<engine::UIRichText> _txtLoadingMesh;
    engine::Ref<engine::Text> _txtPercent;
    engine::Ref<engine::UIRichText> _txtPercentMesh;
    // The scaler's width-or-height match on phones and on tablets; negative leaves it unchanged.
    float matchSizePhone = 0.0f;
    float matchSizeTablet = 1.0f;

private:
    std::string _dotsBuilder;
    engine::RoutineHandle _loadingProgressRoutine;
    // The game's time scale saved while the overlay is shown, -1 when none is saved.
    float _curTimeScale = -1.0f;
    bool _isHasLoadingTextElement = false;
    bool _isHasPercentElement = false;
};
