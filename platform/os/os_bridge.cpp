/*
 * Answers operating system queries from a simulated set-up and records what was asked. The free
 * functions forward to the current Runtime's OsBridge, which reads its file once when it is made,
 * and each has a fallback for when there is no bridge.
 */
#include "platform/os/os_bridge.h"

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "platform/common/sim_config.h"

#include <cstdio>

namespace platform::os {

namespace {

struct OsFile {
    std::optional<float> adaptiveBannerHeight;
    std::optional<float> screenDpi;
    LANESPLIT_RECORD(OsFile, adaptiveBannerHeight, screenDpi)
};

} // namespace

std::optional<float> GetAdaptiveBannerHeight(int32_t widthDp, bool portrait)
{
    auto* bridge = engine::GetOrAddSubsystem<OsBridge>();
    // No bridge gives the same answer as a missing plug-in.
    return bridge != nullptr ? bridge->GetAdaptiveBannerHeight(widthDp, portrait) : std::nullopt;
}

void StartActivity(std::string_view action, int32_t flags)
{
    if (auto* bridge = engine::GetOrAddSubsystem<OsBridge>()) {
        bridge->StartActivity(action, flags);
    }
}

float ScreenDpi()
{
    auto* bridge = engine::GetOrAddSubsystem<OsBridge>();
    return bridge != nullptr ? bridge->ScreenDpi() : engine::Screen::dpi();
}

OsBridge::OsBridge()
{
    const auto file = ReadSimFile<OsFile>("os.json");
    config_.adaptiveBannerHeight = file.adaptiveBannerHeight;
    config_.screenDpi = file.screenDpi;
}

std::optional<float> OsBridge::GetAdaptiveBannerHeight(int32_t widthDp, bool portrait)
{
    // The size and orientation do not affect the answer; they are kept for
    // lastBannerHeightRequest.
    lastBannerHeightRequest_ = BannerHeightRequest{widthDp, portrait};
    return config_.adaptiveBannerHeight;
}

void OsBridge::StartActivity(std::string_view action, int32_t flags)
{
    startedActivities_.push_back({std::string(action), flags});
    char flagText[16];
    // %x takes an unsigned value, hence the cast. Flags of 268435456 print as 0x10000000, ten
    // characters that fit the buffer with their terminator.
    std::snprintf(flagText, sizeof(flagText), "0x%08x", static_cast<unsigned>(flags));
    std::string line = "OS (simulated): start activity ";
    line += action;
    line += " (flags ";
    line += flagText;
    line += ")";
    engine::Debug::Log(line);
}

float OsBridge::ScreenDpi() const
{
    return config_.screenDpi.value_or(engine::Screen::dpi());
}

} // namespace platform::os
