/*
 * Checks the static ad event lists: handlers run in the order they were added, a component's
 * member function can be added and removed beside lambdas, and each run starts with empty lists.
 * The one test adds three handlers to the rewarded completion event, raises it once, removes the
 * member function and boots again.
 */
#include "sdk/Data/AdsManagerCallbacks.h"

#include "engine/core/behaviour.h"
#include "tests/sdk/sdk_fixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using Mavik::Data::AdData;
using Mavik::Data::AdShowStatus;
using Mavik::Data::AdsManagerCallbacks;
using ::testing::ElementsAre;

class Listener : public engine::Behaviour {
public:
    void OnCompleted(const AdData& ad, AdShowStatus status, bool earned)
    {
        heard.push_back(ad.Placement + " " + engine::EnumName(status) + (earned ? " True" : " False"));
    }
    std::vector<std::string> heard;
};

class AdsManagerCallbacksTest : public lanesplit::testing::SdkTest { };

TEST_F(AdsManagerCallbacksTest, ListenersRunInTheOrderAddedAndEachRunStartsWithNone)
{
    std::vector<std::string> order;
    auto* listener = lanesplit::testing::Spawn<Listener>("Listener");
    AdsManagerCallbacks::Rewarded::OnDisplayCompletedEvent().Add(
        [&order](const AdData&, AdShowStatus, bool) { order.push_back("first"); });
    AdsManagerCallbacks::Rewarded::OnDisplayCompletedEvent().Add({listener, &Listener::OnCompleted});
    AdsManagerCallbacks::Rewarded::OnDisplayCompletedEvent().Add(
        [&order](const AdData&, AdShowStatus, bool) { order.push_back("third"); });
    AdsManagerCallbacks::Rewarded::OnDisplayCompletedEvent().Invoke(
        AdData::PlacementOnly("spin", Mavik::Data::AdUnitType::Reward), AdShowStatus::ShowOk, true);
    EXPECT_THAT(order, ElementsAre("first", "third"));
    EXPECT_THAT(listener->heard, ElementsAre("spin ShowOk True"));
    // Holders are separate.
    EXPECT_TRUE(AdsManagerCallbacks::Interstitial::OnDisplayCompletedEvent().empty());

    // The handler is found by an equal pair of listener and method, built afresh here. The two
    // lambdas stay, so the count falls from 3 to 2.
    AdsManagerCallbacks::Rewarded::OnDisplayCompletedEvent().Remove({listener, &Listener::OnCompleted});
    EXPECT_EQ(AdsManagerCallbacks::Rewarded::OnDisplayCompletedEvent().count(), 2u);

    // The lists are static and would outlive this run's objects; booting is what empties them.
    Boot();
    EXPECT_TRUE(AdsManagerCallbacks::Rewarded::OnDisplayCompletedEvent().empty());
}

} // namespace
