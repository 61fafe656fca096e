#pragma once
// The endless road: a ring of four road parts laid end to end along +z. Whenever the bike has
// ridden 10 m into the second part, the rearmost part is moved out of sight and the next part of
// the current road group is laid at the front. A group is a starting part, a run of inner parts
// laid `loopCount` times and an ending part; after it the next group allowed at the graphics level
// follows. A group may bring the one tunnel (placed ahead of its starting part) or, once per race
// and with a chance of 1 in 4, the train beside the road. The manager tracks whether the bike is
// in the tunnel or its shadow zone. One per race scene. Main thread only.
//
// The groups are either set on the component before it wakes or read from `roadFile` (content
// JSON, see ReadRoadData). Either way they are checked before the first part is laid: a group
// without inner parts or a missing part, or a graphics level with no group to start from, leaves
// the road unlaid with one error line instead of looping or indexing an empty list.

#include "game/ride/Data/GameTypes.h"
#include "game/ride/Utility/SingleBehaviour.h"

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/vector.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine
class MotorMover;

enum class RoadPutState : int32_t {
    Starting = 0,
    Inner = 1,
    Ending = 2
};

struct RoadGroup {
    std::string groupName;
    int32_t loopCount = 1;
    GraphicsQuality requiredGfxQuality = GraphicsQuality::Low;
    engine::Ref<engine::GameObject> startingRoadPart;
    engine::Ref<engine::GameObject> endingRoadPart;
    std::vector<engine::Ref<engine::GameObject>> innerRoadParts;
    bool hasTunnel = false;
    bool hasTrain = false;
};

// Why these groups cannot make a road, or nothing when they can: every group has its starting and
// ending part, at least one inner part and a loop count of at least 1, and at each graphics level
// some allowed group without tunnel has at least 5 inner parts (the first group of a race); and at
// no graphics level is a part laid again before four other placements have followed it (the ring
// would need it in two places, or hide it at the front as its old place leaves the ring).
std::optional<std::string> RoadGroupsProblem(const std::vector<RoadGroup>& groups);

class TerrainManager : public SingleBehaviour<TerrainManager> {
public:
    TerrainManager() = default;
    TerrainManager(const TerrainManager&) = default;
    ~TerrainManager() override = default;

    // The race's bike.
    MotorMover* motorMover() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // The tunnel is active and posZ lies strictly inside it.
    bool IsInTunnel(float posZ) const;
    // Hides the tunnel object 3 s of scaled time later.
    engine::Routine DeactivateTunnel();

    // Reads the road of `text` (the content of `roadFile`): the lengths, the tunnel's values and the
    // groups, whose parts are named objects made under this manager (one object per name). Data
    // that fails RoadGroupsProblem or has a length that is not a finite number (or a road part
    // length outside 1 .. 10000) is refused whole: the error, and no groups.
    std::optional<std::string> ReadRoadData(std::string_view text);

    // Content file of the road, below the content folder; empty for groups set on the component.
    std::string roadFile = "data/road.json";

    engine::Ref<engine::GameObject> trainObject;
    engine::Ref<engine::Transform> trainTrans;
    bool isTrainActive = false;
    bool hasTrainActivatedThisRun = false;
    engine::Ref<engine::GameObject> tunnelObject;
    float tunnelDistanceToStartingRoad = 0.0f;
    float tunnelHalfLength = 0.0f;
    float tunnelShadowLength = 0.0f;
    float tunnelPosX = 0.0f, tunnelPosY = 0.0f;
    float terrainOffsetY = 0.0f;
    float roadLength = 90.0f;
    std::vector<RoadGroup> roadGroups;
    engine::Vector3 awayVec{5000.0f, 5000.0f, -5000.0f};
    std::vector<engine::Ref<engine::GameObject>> activeTerrains;
    float targetZ = 0.0f;
    int32_t curRoadGroupIndex = 0;
    int32_t curLoopCount = 1;
    int32_t curInnerRoadPartIndex = 3;
    RoadPutState curRoadPutState = RoadPutState::Inner;
    bool isMotorInTunnel = false;
    bool isMotorInTunnelShadow = false;
    bool isTunnelActive = false;
    float tunnelPosZ = 0.0f;
    engine::Ref<engine::Transform> tunnelTrans;

    // The groups passed the check and the ring was laid.
    bool IsRoadLaid() const { return isRoadLaid_; }

private:
    void UpdateTunnel(float z);
    void PutNextPart();
    void TryStartTrain(float z);
    void SetReverbZoneActive(bool active) const;
    void PublishTunnelFlags() const;
    bool IsStartGroup(const RoadGroup& group) const;
    // The next allowed group after `from`, wrapping, at least one step on; `from` when none.
    int32_t NextAllowedGroup(int32_t from) const;
    engine::GameObject* PartNamed(const std::string& name);

    bool isRoadLaid_ = false;
};
