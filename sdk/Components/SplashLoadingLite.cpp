/*
 * Shows a loading overlay with simulated progress while it holds the game's time scale. Show takes
 * the hold and starts LoadingProcess, which fills the bar by counted time steps, not by work done.
 * Reaching maxLoadTime only ends the animation: the overlay and the hold stay until Hide is
 * called.
 */
#include "sdk/Components/SplashLoadingLite.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rich_text.h"
#include "sdk/Utilities/SdkScreenUtils.h"
#include "sdk/Utilities/SdkTimeScale.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

namespace {

size_t DotsCount(int numDots)
{
    // A negative count would turn into a huge size_t, so it becomes 0.
    return static_cast<size_t>(std::max(numDots, 0));
}

} // namespace

void SplashLoadingLite::Awake()
{
    if (_canvasScaler) {
        const float match = SdkScreenUtils::IsTablet() ? matchSizeTablet : matchSizePhone;
        if (match >= 0.0f) {
            _canvasScaler->SetMatchWidthOrHeight(match);
        }
    }
    // -1 marks that no time scale is saved.
    _curTimeScale = -1.0f;
    _dotsBuilder.reserve(MaxDots);
    _isHasLoadingTextElement = _txtLoading || _txtLoadingMesh;
    _isHasPercentElement = _txtPercent || _txtPercentMesh;
    gameObject()->SetActive(false);
}

void SplashLoadingLite::Show(float maxLoadTime)
{
    // Without this, a repeated Show would leave two routines writing to the same bar.
    StopRoutine(_loadingProgressRoutine);
    _loadingProgressRoutine = {};
    // A second Show keeps the first one's saved scale: the hold is already ours.
    const bool held = SdkTimeScale::IsHeld(SdkTimeScaleHolder::LoadingOverlay);
    const float saved = SdkTimeScale::Hold(SdkTimeScaleHolder::LoadingOverlay);
    if (!held) {
        _curTimeScale = saved;
    }
    gameObject()->SetActive(true);
    UpdateLoadingText(0);
    UpdateProgress(0.0f);
    _loadingProgressRoutine = StartRoutine(LoadingProcess(maxLoadTime));
}

void SplashLoadingLite::Hide()
{
    StopRoutine(_loadingProgressRoutine);
    _loadingProgressRoutine = {};
    UpdateProgress(1.0f);
    // The holder sets the saved scale back only when nothing else changed it meanwhile and no other
    // SDK overlay still stops the game.
    SdkTimeScale::Release(SdkTimeScaleHolder::LoadingOverlay);
    _curTimeScale = -1.0f;
    gameObject()->SetActive(false);
}

void SplashLoadingLite::UpdateProgress(float percent)
{
    if (_progressBar) {
        _progressBar->SetFillAmount(percent);
    }
    if (!_isHasPercentElement) {
        return;
    }
    std::array<char, 16> buffer{};
    // The cast drops the fraction: 0.667 shows as 66%.
    const auto whole = static_cast<long long>(percent * 100.0f);
    // One byte is held back for the percent sign. to_chars writes no terminator, so the view takes
    // its length from `end`.
    char* end = std::to_chars(buffer.data(), buffer.data() + buffer.size() - 1, whole).ptr;
    *end++ = '%';
    const std::string_view text(buffer.data(), static_cast<size_t>(end - buffer.data()));
    if (_txtPercent) {
        _txtPercent->SetText(text);
    } else if (_txtPercentMesh) {
        _txtPercentMesh->SetText(text);
    }
}

void SplashLoadingLite::UpdateLoadingText(int dots)
{
    if (!_isHasLoadingTextElement) {
        return;
    }
    // Within the builder's capacity for every count the overlay itself writes.
    _dotsBuilder.assign(DotsCount(dots), '.');
    if (_txtLoading) {
        _txtLoading->SetText(_dotsBuilder);
    } else if (_txtLoadingMesh) {
        _txtLoadingMesh->SetText(_dotsBuilder);
    }
}

std::string SplashLoadingLite::GenDots(int numDots)
{
    return std::string(DotsCount(numDots), '.');
}

engine::Routine SplashLoadingLite::LoadingProcess(float maxLoadTime)
{
    float elapsed = 0.0f;
    float dotsTime = 0.0f;
    int dots = 0;
    // A maxLoadTime of 0 or less skips the loop, which also keeps the division below from a zero
    // divisor; the bar then stays empty until Hide.
    while (elapsed < maxLoadTime) {
        UpdateProgress(elapsed / maxLoadTime);
        if (_isHasLoadingTextElement) {
            if (dotsTime > kDotsStepSeconds) {
                // After MaxDots the next step goes back to no dots.
                dots = dots < MaxDots ? dots + 1 : 0;
                UpdateLoadingText(dots);
                dotsTime = 0.0f;
            }
            dotsTime += kProgressStepSeconds;
        }
        // A wait on game time could not end while the hold stops the game.
        co_await engine::WaitForSecondsRealtime{kProgressStepSeconds};
        // Adds the nominal step, not the measured time, so long frames stretch the run beyond
        // maxLoadTime.
        elapsed += kProgressStepSeconds;
    }
}
