#include "sdk/Utilities/SdkTimeScale.h"

#include "engine/core/time.h"
#include "tests/sdk/sdk_fixture.h"

#include <gtest/gtest.h>

namespace {

using H = SdkTimeScaleHolder;

class SdkTimeScaleTest : public lanesplit::testing::SdkTest { };

TEST_F(SdkTimeScaleTest, TheGameRunsAgainOnlyWhenTheLastHolderLetsGo)
{
    engine::Time::SetTimeScale(0.8f);
    EXPECT_EQ(SdkTimeScale::Hold(H::NoInternetPopup), 0.8f);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // The second holder finds the game stopped and saves nothing, but still keeps it stopped.
    EXPECT_EQ(SdkTimeScale::Hold(H::AdBreak), -1.0f);
    EXPECT_EQ(SdkTimeScale::Hold(H::AdBreak), -1.0f);
    SdkTimeScale::Release(H::NoInternetPopup);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_FALSE(SdkTimeScale::IsHeld(H::NoInternetPopup));
    EXPECT_TRUE(SdkTimeScale::IsHeld(H::AdBreak));
    SdkTimeScale::Release(H::LoadingOverlay); // holds nothing
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    SdkTimeScale::Release(H::AdBreak);
    EXPECT_EQ(engine::Time::timeScale(), 0.8f);
    // Released twice: the second does nothing.
    engine::Time::SetTimeScale(0.0f);
    SdkTimeScale::Release(H::AdBreak);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(SdkTimeScaleTest, AScaleSetMeanwhileOrAPausedGameIsLeftAlone)
{
    // Over a paused game nothing is saved and nothing is set back.
    engine::Time::SetTimeScale(0.0f);
    SdkTimeScale::Hold(H::LoadingOverlay);
    SdkTimeScale::Release(H::LoadingOverlay);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    // The game set its own scale while held: the release keeps it.
    engine::Time::SetTimeScale(1.0f);
    SdkTimeScale::Hold(H::LoadingOverlay);
    engine::Time::SetTimeScale(0.5f);
    SdkTimeScale::Release(H::LoadingOverlay);
    EXPECT_EQ(engine::Time::timeScale(), 0.5f);

    // A scale set meanwhile and stopped again by a later holder is the one to come back to.
    SdkTimeScale::Hold(H::LoadingOverlay);
    engine::Time::SetTimeScale(0.25f);
    SdkTimeScale::Hold(H::AdBreak);
    SdkTimeScale::Release(H::LoadingOverlay);
    SdkTimeScale::Release(H::AdBreak);
    EXPECT_EQ(engine::Time::timeScale(), 0.25f);
}

} // namespace
