/*
 * Checks that the quality level starts at the top of three named levels, reads back what is set,
 * and is kept within them.
 */
#include "engine/graphics/quality_settings.h"

#include "tests/support/headless.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

using ::testing::ElementsAre;

class QualitySettingsTest : public lanesplit::testing::HeadlessTest { };

TEST_F(QualitySettingsTest, StartsAtTheHighestLevelAndReadsBackWhatIsSet)
{
    EXPECT_THAT(QualitySettings::names(), ElementsAre("Low", "Medium", "High"));
    EXPECT_EQ(QualitySettings::qualityLevel(), 2);
    QualitySettings::SetQualityLevel(1);
    EXPECT_EQ(QualitySettings::qualityLevel(), 1);
    // A valid change is silent, so a warning in the log points to a bad level.
    EXPECT_TRUE(log().lines().empty());
}

TEST_F(QualitySettingsTest, ALevelOutsideTheNamedOnesIsClampedWithAWarning)
{
    QualitySettings::SetQualityLevel(7);
    EXPECT_EQ(QualitySettings::qualityLevel(), 2);
    QualitySettings::SetQualityLevel(-1);
    EXPECT_EQ(QualitySettings::qualityLevel(), 0);
    // The log is not cleared between the two calls, so both warnings are expected, in call order.
    EXPECT_THAT(log().lines(LogType::Warning),
        ElementsAre("Quality level 7 is not one of the levels 0 to 2; using 2",
            "Quality level -1 is not one of the levels 0 to 2; using 0"));
}

} // namespace
} // namespace engine
