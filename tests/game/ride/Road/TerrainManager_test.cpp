/*
 * Drives a TerrainManager through rides on small invented roads and on road JSON, and checks which
 * parts it lays, where they stand and when the tunnel and train appear. A road object is created
 * inactive, given its groups or file, then activated; one frame later a usable road has a ring of
 * four parts. From then on a test sets the bike's z and runs a frame, and the road lays at most
 * one part in that frame. Groups or data that break the road's rules must leave it unlaid, with a
 * single error that names the reason.
 */
#include "game/ride/Road/TerrainManager.h"

#include "game/ride/Data/Globals.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "tests/game/ride/Bike/MotorMoverFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using lanesplit::testing::MotorMoverTest;

// A group named `name` whose parts are objects "<name>_S", "<name>_E" and "<name>_0" ...
struct GroupPlan {
    std::string name;
    // Five is the least that lets a group open the race, and the least that can be looped: a
    // looped part returns five places later, just after it has left the ring.
    int inner = 5;
    // Counts how often the inner run is laid between start and end: 2 gives S, 0 to 4, 0 to 4
    // again, then E. A count below 1 is refused.
    int loops = 1;
    // Low admits the group at each graphics level; a higher value leaves it out on the levels
    // below.
    GraphicsQuality quality = GraphicsQuality::Low;
    // A tunnel group cannot open the race, so a usable road needs at least one group without this
    // flag.
    bool tunnel = false;
    bool train = false;
};

// Holds one road at a time on top of the bike fixture. The bike is parked in the constructor, so
// the audio has its reverb zone before a test builds the road that switches it.
class TerrainManagerTest : public MotorMoverTest {
protected:
    TerrainManagerTest() { Parked(); }

    // The bike woken, then held still: the tests move it themselves.
    void Parked()
    {
        Spawn();
        // With its own update off, the bike keeps the z that RideTo gives it, and the expected
        // positions can be exact.
        bike->SetEnabled(false);
        zone = engine::GameObject::Create("Reverb");
        audio->reverbZone = zone;
    }
    // A new race with a parked bike.
    void Fresh()
    {
        // After the rebuild, road, tunnel and train still hold the previous race's pointers until
        // the next Build, Unwoken or Loaded call sets them.
        Rebuild();
        Parked();
    }
    // A road that is not woken yet, without a content file.
    TerrainManager* Unwoken()
    {
        engine::GameObject* object = engine::GameObject::Create("Road");
        // Must come before AddComponent: on an active object the road would wake at once, before
        // its groups and settings are in place.
        object->SetActive(false);
        road = object->AddComponent<TerrainManager>();
        // With no file named, the road works from the groups the test pushes into roadGroups.
        road->roadFile.clear();
        return road;
    }

    // Creates a new object for each part, so two plans never share one. The names derive from the
    // plan's name, which lets a test read the laying order from them.
    RoadGroup Group(const GroupPlan& plan)
    {
        RoadGroup group;
        group.groupName = plan.name;
        group.loopCount = plan.loops;
        group.requiredGfxQuality = plan.quality;
        group.hasTunnel = plan.tunnel;
        group.hasTrain = plan.train;
        group.startingRoadPart = engine::GameObject::Create(plan.name + "_S");
        group.endingRoadPart = engine::GameObject::Create(plan.name + "_E");
        for (int i = 0; i < plan.inner; ++i) {
            group.innerRoadParts.emplace_back(
                engine::GameObject::Create(plan.name + "_" + std::to_string(i)));
        }
        return group;
    }

    // A road of these groups, with the tunnel and the train, woken and started.
    void Build(const std::vector<GroupPlan>& plans)
    {
        engine::GameObject* object = Unwoken()->gameObject();
        for (const GroupPlan& plan : plans) {
            road->roadGroups.push_back(Group(plan));
        }
        tunnel = engine::GameObject::Create("Tunnel");
        train = engine::GameObject::Create("Train");
        road->tunnelObject = tunnel;
        road->trainObject = train;
        // A tunnel group whose starting part lies at z = p then gets its tunnel centred on p +
        // 200, reaching from p + 100 to p + 300, with the shadow zone starting 20 before the
        // entrance.
        road->tunnelDistanceToStartingRoad = 200.0f;
        road->tunnelHalfLength = 100.0f;
        road->tunnelShadowLength = 20.0f;
        // Activation comes after all fields are set, and the frame that follows lets the road
        // start, so the ring or the error is there when Build returns.
        object->SetActive(true);
        Frame();
    }

    // Places the bike directly at z, however far away, and runs one frame so that the road reacts
    // to the new position.
    void RideTo(float z)
    {
        bike->transform()->SetPosition({1.48092f, 0.0f, z});
        Frame();
    }

    // Rides on until `count` more parts were laid; the names laid, in order.
    std::vector<std::string> Lay(int count)
    {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) {
            // The road lays a part only when the bike is beyond targetZ + 10, so 10.5 is just
            // enough. Each part laid moves targetZ on by one road length, so every pass asks for
            // exactly one more.
            RideTo(road->targetZ + 10.5f);
            names.push_back(road->activeTerrains.back()->name());
        }
        return names;
    }

    // Gives the z of the ring's parts from the rearmost to the foremost.
    std::vector<float> RingZ() const
    {
        std::vector<float> zs;
        for (const auto& part : road->activeTerrains) {
            zs.push_back(part->transform()->position().z);
        }
        return zs;
    }

    TerrainManager* road = nullptr;
    engine::GameObject* zone = nullptr;
    engine::GameObject* tunnel = nullptr;
    engine::GameObject* train = nullptr;
};

// Six inner parts make the order A_S, A_0 to A_5, A_E. The first four fill the ring at 0, 90, 180
// and 270, so the next part is A_3 at 360.
TEST_F(TerrainManagerTest, TheRingLaysOnePartAheadOncePastTheSecondPartAndRetiresTheRearmost)
{
    Build({{.name = "A", .inner = 6}});
    ASSERT_TRUE(road->IsRoadLaid());
    EXPECT_THAT(RingZ(), ::testing::ElementsAre(0.0f, 90.0f, 180.0f, 270.0f));
    // The raw pointer stays usable after the part leaves the ring, because a retired part is
    // switched off and moved away for later use, not destroyed.
    engine::GameObject* rear = road->activeTerrains.front().get();
    EXPECT_EQ(rear->name(), "A_S");
    EXPECT_FLOAT_EQ(road->targetZ, 45.0f);

    RideTo(55.0f); // not past targetZ + 10
    EXPECT_EQ(road->activeTerrains.front().get(), rear);

    RideTo(55.5f);
    EXPECT_THAT(RingZ(), ::testing::ElementsAre(90.0f, 180.0f, 270.0f, 360.0f));
    EXPECT_EQ(road->activeTerrains.back()->name(), "A_3");
    EXPECT_TRUE(road->activeTerrains.back()->activeSelf());
    EXPECT_FALSE(rear->activeSelf());
    EXPECT_EQ(rear->transform()->position(), engine::Vector3(5000.0f, 5000.0f, -5000.0f));
    EXPECT_FLOAT_EQ(road->targetZ, 135.0f);

    // Far ahead at once: still one part a step.
    RideTo(1000.0f);
    // targetZ stood at 135, so the bike was far beyond several thresholds, yet the frame added
    // only the part at 450.
    EXPECT_THAT(RingZ(), ::testing::ElementsAre(180.0f, 270.0f, 360.0f, 450.0f));
}

TEST_F(TerrainManagerTest, GroupsLayStartInnerRunsAndEndThenTheNextAllowedGroup)
{
    Build({{.name = "A", .inner = 5}, {.name = "B", .inner = 5, .loops = 2, .tunnel = true}});
    // Whichever group the race starts from, it must be A: B brings the tunnel.
    EXPECT_EQ(road->curRoadGroupIndex, 0);
    // The ring already holds A_S, A_0, A_1 and A_2, so the list starts at A_3. The 18 names are
    // the last three of A, the twelve of B with its run laid twice, and the first three of A
    // again.
    EXPECT_THAT(Lay(18),
        ::testing::ElementsAre("A_3", "A_4", "A_E", "B_S", "B_0", "B_1", "B_2", "B_3", "B_4", "B_0", "B_1",
            "B_2", "B_3", "B_4", "B_E", "A_S", "A_0", "A_1"));
    // The message comes with a change of group, not with the choice of the first one; otherwise
    // index 0 would be counted twice.
    EXPECT_EQ(log().Count("check road group index: 1"), 1u);
    EXPECT_EQ(log().Count("check road group index: 0"), 1u);
}

TEST_F(TerrainManagerTest, GroupsAboveTheGraphicsLevelAreSkippedAtStartAndAtChanges)
{
    for (int run = 0; run < 6; ++run) {
        Fresh();
        // Set before Build, because the road picks its first group while it starts. On Low only L
        // qualifies, so index 1 must come out of each of the six races.
        Globals::graphicsQuality = GraphicsQuality::Low;
        Build({{.name = "H", .quality = GraphicsQuality::High}, {.name = "L"},
            {.name = "M", .quality = GraphicsQuality::Medium}});
        EXPECT_EQ(road->curRoadGroupIndex, 1);
        const std::vector<std::string> laid = Lay(10);
        // The ring opens with L_S to L_2, so the next parts are L_3, L_4, L_E and then L_S.
        EXPECT_EQ(laid[2], "L_E");
        EXPECT_EQ(laid[3], "L_S"); // the only allowed group comes again
    }
    // The level is a global that outlives this test, so it is put back for the tests that run
    // after it.
    Globals::graphicsQuality = GraphicsQuality::Medium;
}

// T_S is the eighth part, at 7 * 90 = 630. The tunnel is then centred on 830, with its entrance at
// 730 and its exit at 930.
TEST_F(TerrainManagerTest, TheTunnelIsLaidWithItsGroupAndTracksTheBikeThroughIt)
{
    Build({{.name = "A", .inner = 5}, {.name = "T", .tunnel = true}});
    Lay(3); // A_3, A_4, A_E
    EXPECT_FALSE(road->isTunnelActive);
    Lay(1); // T_S at p
    const float p = road->activeTerrains.back()->transform()->position().z;
    ASSERT_TRUE(road->isTunnelActive);
    EXPECT_TRUE(tunnel->activeSelf());
    EXPECT_FLOAT_EQ(road->tunnelPosZ, p + 200.0f);
    EXPECT_FALSE(zone->activeSelf());

    const float entrance = road->tunnelPosZ - 100.0f;
    const float exit = road->tunnelPosZ + 100.0f;
    // The train is switched on by hand to show that riding into the tunnel ends it.
    road->isTrainActive = true;
    train->SetActive(true);
    RideTo(entrance - 20.0f); // not yet strictly in the shadow zone
    EXPECT_FALSE(road->isMotorInTunnelShadow);
    RideTo(entrance - 19.0f);
    EXPECT_TRUE(road->isMotorInTunnelShadow);
    EXPECT_TRUE(race->isMotorInTunnelShadow);
    EXPECT_FALSE(road->isMotorInTunnel);
    RideTo(entrance + 0.5f);
    EXPECT_TRUE(road->isMotorInTunnel);
    EXPECT_TRUE(race->isMotorInTunnel);
    EXPECT_TRUE(zone->activeSelf());
    EXPECT_FALSE(road->isTrainActive);
    EXPECT_FALSE(train->activeSelf());
    EXPECT_TRUE(road->IsInTunnel(entrance + 0.5f));
    // Both ends are exclusive: a z exactly at the entrance or the exit counts as outside.
    EXPECT_FALSE(road->IsInTunnel(entrance));
    EXPECT_FALSE(road->IsInTunnel(exit));

    // The shadow ends before the tunnel does: at 911 the bike is out of the shadow but still
    // inside.
    RideTo(exit - 19.0f);
    EXPECT_FALSE(road->isMotorInTunnelShadow);
    EXPECT_TRUE(road->isMotorInTunnel);
    RideTo(exit + 0.5f);
    EXPECT_FALSE(road->isMotorInTunnel);
    EXPECT_FALSE(road->isTunnelActive);
    EXPECT_FALSE(zone->activeSelf());
    EXPECT_FALSE(road->IsInTunnel(exit - 1.0f));
    EXPECT_TRUE(tunnel->activeSelf()); // hidden 3 s later
    // Frames last 0.02 s, so 3 s are 150 frames; the checks at 149 and 151 leave one frame of
    // slack on either side.
    Frames(149);
    EXPECT_TRUE(tunnel->activeSelf());
    Frames(2);
    EXPECT_FALSE(tunnel->activeSelf());
}

TEST_F(TerrainManagerTest, ATunnelGroupLaidWhileTheTunnelStandsGetsNoSecondTunnel)
{
    Build({{.name = "A", .inner = 5}, {.name = "T", .inner = 1, .tunnel = true},
        {.name = "U", .inner = 1, .tunnel = true, .train = true}});
    Lay(4); // up to T_S: the tunnel stands
    const float tunnelZ = road->tunnelPosZ;
    // The bike stays short of the tunnel while T and U are laid (the laying needs only targetZ).
    road->tunnelHalfLength = 0.0f;
    road->tunnelShadowLength = 0.0f;
    // A centre this far off keeps the bike from reaching the exit, which would clear the tunnel.
    // It also serves as a marker: if U_S, at z = 900, had moved the tunnel, this would read 1100.
    road->tunnelPosZ = 1.0e6f;
    Lay(3); // T_0, T_E, U_S
    EXPECT_EQ(road->activeTerrains.back()->name(), "U_S");
    EXPECT_FLOAT_EQ(road->tunnelPosZ, 1.0e6f);
    EXPECT_NE(road->tunnelPosZ, tunnelZ);
}

TEST_F(TerrainManagerTest, TheTrainRunsAtMostOncePerRaceAndMovesWithTheBikesTopSpeed)
{
    int started = 0;
    for (int run = 0; run < 40; ++run) {
        Fresh();
        // The seed must be set between Fresh and Build, since the draw for the train falls within
        // Build. One seed per run makes the outcome repeatable.
        engine::Random::InitState(run);
        Build({{.name = "A", .train = true}});
        if (road->isTrainActive) {
            ++started;
            EXPECT_TRUE(road->hasTrainActivatedThisRun);
            EXPECT_TRUE(train->activeSelf());
            const float z = train->transform()->localPosition().z;
            // The train starts at 50 and has moved for one frame of 0.02 s at 0.55 of the bike's
            // top speed.
            EXPECT_NEAR(z, 50.0f + 0.55f * bike->GetMaxSpeed() * 0.02f, 1e-3f);
            EXPECT_FLOAT_EQ(train->transform()->localPosition().x, 30.1f);
            EXPECT_FLOAT_EQ(train->transform()->localPosition().y, 1.3f);
        } else {
            EXPECT_FALSE(train->activeSelf());
        }
        // Later starting parts of the group never bring a second train.
        const bool had = road->hasTrainActivatedThisRun;
        // Clearing only the active flag mimics a train that has finished, so
        // hasTrainActivatedThisRun alone must hold back a second one. The 12 parts that follow
        // include A_S twice, as the fourth and the eleventh.
        road->isTrainActive = false;
        Lay(12);
        EXPECT_EQ(road->isTrainActive, !had && road->hasTrainActivatedThisRun);
    }
    // The train is a matter of chance, so the 40 seeds are held to a wide band, 3 to 24 starts at
    // the first starting part, not to an exact number.
    EXPECT_GT(started, 2);
    EXPECT_LT(started, 25);
}

TEST_F(TerrainManagerTest, UnusableGroupsLeaveTheRoadUnlaidWithAnError)
{
    struct Case {
        const char* what;
        std::vector<GroupPlan> groups;
        const char* error;
    };
    // Each graphics level is checked, not just the current one, and the message names the level
    // that fails: a lone Medium group fails for Low. A run of four looped twice would need B_0
    // while it is still the rearmost part.
    const std::vector<Case> cases{
        {"no groups", {}, "there are no road groups"},
        {"an empty inner list", {{.name = "A"}, {.name = "E", .inner = 0}}, "group 1 (E) has no inner parts"},
        {"no loop", {{.name = "A", .loops = 0}}, "loop count below 1"},
        {"only tunnels", {{.name = "T", .tunnel = true}}, "allowed on High graphics"},
        {"too short to start", {{.name = "S", .inner = 4}}, "at least 5 inner parts"},
        {"nothing on Low graphics", {{.name = "H", .quality = GraphicsQuality::Medium}}, "on Low graphics"},
        // The ring holds four parts and lays the fifth before it moves the rearmost away.
        {"an inner run of three laid twice", {{.name = "A"}, {.name = "B", .inner = 3, .loops = 2}},
            "group 1 (B) lays the part B_0 again while it is still in the ring on High graphics"},
        {"an inner run of four laid twice", {{.name = "A"}, {.name = "B", .inner = 4, .loops = 2}},
            "group 1 (B) lays the part B_0 again"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fresh();
        Build(c.groups);
        EXPECT_FALSE(road->IsRoadLaid());
        EXPECT_TRUE(road->activeTerrains.empty());
        EXPECT_THAT(log().lines(engine::LogType::Error),
            ::testing::ElementsAre(::testing::AllOf(
                ::testing::HasSubstr("The road groups are not usable"), ::testing::HasSubstr(c.error))));
        RideTo(500.0f); // nothing to lay, nothing indexed
        EXPECT_TRUE(road->activeTerrains.empty());
    }
    // A missing part object.
    Fresh();
    engine::GameObject* object = Unwoken()->gameObject();
    road->roadGroups.push_back(Group({.name = "A"}));
    // Nulled before activation, so the check meets the gap while the road wakes or starts and no
    // ring is laid.
    road->roadGroups[0].innerRoadParts[2] = nullptr;
    object->SetActive(true);
    Frame();
    EXPECT_FALSE(road->IsRoadLaid());
    EXPECT_TRUE(log().Contains("group 0 (A) lacks an inner part"));
}

class RoadDataTest : public TerrainManagerTest {
protected:
    // Takes the same inactive, set, activate path as Build, but leaves the groups, tunnel and
    // train to the file.
    TerrainManager* Loaded(const std::string& file)
    {
        engine::GameObject* object = engine::GameObject::Create("Road");
        object->SetActive(false);
        road = object->AddComponent<TerrainManager>();
        road->roadFile = file;
        object->SetActive(true);
        Frame();
        return road;
    }
};

TEST_F(RoadDataTest, TheShippedRoadLoadsAndStartsAtEveryGraphicsLevel)
{
    for (GraphicsQuality level : {GraphicsQuality::High, GraphicsQuality::Medium, GraphicsQuality::Low}) {
        Fresh();
        Globals::graphicsQuality = level;
        Loaded("data/road.json");
        EXPECT_THAT(log().lines(engine::LogType::Error), ::testing::IsEmpty());
        ASSERT_TRUE(road->IsRoadLaid());
        EXPECT_GE(road->roadGroups.size(), 2u);
        EXPECT_TRUE(road->tunnelObject);
        EXPECT_FALSE(road->tunnelObject->activeSelf());
        // Lay measures from targetZ, so this works for whatever road length the file sets, and it
        // carries the ring well past its first parts.
        Lay(40);
    }
    Globals::graphicsQuality = GraphicsQuality::Medium;
}

TEST_F(RoadDataTest, BadRoadDataIsRefusedWholeWithItsReason)
{
    const std::string group = R"({"startingRoadPart":"S","endingRoadPart":"E",)"
                              R"("innerRoadParts":["1","2","3","4","5"]})";
    struct Case {
        std::string text;
        const char* reason;
    };
    // The first two rows fail on the text itself or an empty list, the next ones on single values,
    // the rest on the groups. In the row with quality 7 the starting part is absent too, yet the
    // quality is what gets reported.
    const std::vector<Case> cases{
        {"{", "JSON"},
        {R"({"roadGroups":[]})", "there are no road groups"},
        {R"({"roadLength":0,"roadGroups":[)" + group + "]}", "roadLength must be from 1 to 10000"},
        {R"({"roadLength":20000,"roadGroups":[)" + group + "]}", "roadLength must be from 1 to 10000"},
        {R"({"roadLength":null,"roadGroups":[)" + group + "]}", "roadLength is not a finite number"},
        {R"({"tunnelHalfLength":-1,"roadGroups":[)" + group + "]}", "must not be negative"},
        {R"({"roadGroups":[{"requiredGfxQuality":7,"innerRoadParts":["1"]}]})", "unknown graphics quality 7"},
        {R"({"roadGroups":[)" + group + R"(,{"startingRoadPart":"S","endingRoadPart":"E"}]})",
            "group 1 () has no inner parts"},
        {R"({"roadGroups":[{"startingRoadPart":"S","endingRoadPart":"E","innerRoadParts":["1","","3","4","5"]}]})",
            "lacks an inner part"},
        {R"({"roadGroups":[{"endingRoadPart":"E","innerRoadParts":["1","2","3","4","5"]}]})",
            "lacks its starting or ending part"},
        // Parts are told apart by name; the cycle of groups wraps onto the first group's start.
        {R"({"roadGroups":[)" + group
                + R"(,{"startingRoadPart":"T","endingRoadPart":"S","innerRoadParts":["X"]}]})",
            "group 0 () lays the part S again while it is still in the ring on High graphics"},
        {R"({"roadGroups":[)" + group
                + R"(,{"startingRoadPart":"T","endingRoadPart":"U","innerRoadParts":["b","c","d","e"],"loopCount":2}]})",
            "group 1 () lays the part b again"},
        // Only Medium graphics and above lay the Medium group.
        {R"({"roadGroups":[)" + group
                + R"(,{"requiredGfxQuality":1,"startingRoadPart":"5","endingRoadPart":"U","innerRoadParts":["b"]}]})",
            "lays the part 5 again while it is still in the ring on High graphics"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Fresh();
        Unwoken();
        // Called on a road that is still inactive, so only the reader acts and its returned reason
        // can be compared directly.
        const std::optional<std::string> problem = road->ReadRoadData(c.text);
        ASSERT_TRUE(problem.has_value());
        EXPECT_THAT(*problem, ::testing::HasSubstr(c.reason));
        EXPECT_TRUE(road->roadGroups.empty());
        EXPECT_EQ(road->transform()->childCount(), 0); // no part objects made
    }
    Fresh();
    Loaded("data/no_such_road.json");
    EXPECT_FALSE(road->IsRoadLaid());
    EXPECT_THAT(log().lines(engine::LogType::Error),
        ::testing::ElementsAre(::testing::AllOf(
            ::testing::HasSubstr("no_such_road.json cannot be read"), ::testing::EndsWith("no road"))));
}

// The repeated group is accepted because each name returns after seven parts, long after it has
// left the ring. Sharing one object per name is why the ring check compares names.
TEST_F(RoadDataTest, PartNamesSharedBetweenGroupsAreOneObject)
{
    Unwoken();
    const std::string group = R"({"startingRoadPart":"S","endingRoadPart":"E",)"
                              R"("innerRoadParts":["1","2","3","4","5"]})";
    ASSERT_EQ(
        road->ReadRoadData(R"({"hasTrain":true,"roadGroups":[)" + group + "," + group + "]}"), std::nullopt);
    ASSERT_EQ(road->roadGroups.size(), 2u);
    EXPECT_EQ(road->roadGroups[0].startingRoadPart, road->roadGroups[1].startingRoadPart);
    EXPECT_EQ(road->roadGroups[0].innerRoadParts[4], road->roadGroups[1].innerRoadParts[4]);
    EXPECT_TRUE(road->trainObject);
    EXPECT_TRUE(road->tunnelObject);
}

} // namespace
