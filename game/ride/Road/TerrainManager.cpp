/*
 * Loads, checks and lays the endless road, and runs the tunnel and the train that go with it.
 * Awake reads the road file if no groups are set and hides the objects; Start checks the groups
 * and lays the first four parts. From then on FixedUpdate compares the bike's z with the tunnel's
 * bounds and with targetZ, and PutNextPart steps a small state machine through starting, inner and
 * ending parts. Update only moves the train. Tunnel state is kept in the manager's flags and
 * copied to RaceStandIn after changes.
 */
#include "game/ride/Road/TerrainManager.h"

#include "game/ride/Audio/AudioManager.h"
#include "game/ride/Bike/MotorMover.h"
#include "game/ride/Bike/RaceStandIn.h"
#include "game/ride/Utility/Utility.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/io/json_record.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

namespace {

constexpr float kLayAhead = 10.0f;
// Start's four placements, the spacing in PutNextPart and the reuse check's window all depend on
// this number, and Start lists its four parts by hand, so it cannot be changed here alone.
constexpr int32_t kRingSize = 4;
// Start lays inner parts 0 to 2 and leaves the index at 3, so a first group with three inner parts
// or fewer would be indexed past its end.
constexpr size_t kFirstGroupInnerParts = 5;
constexpr engine::Vector3 kTrainStart{30.1f, 1.3f, 50.0f};
constexpr float kTrainSpeedFactor = 0.55f;
constexpr float kTunnelHideDelay = 3.0f;
// A part shorter than a metre could never be caught up with; a longer one than this overflows.
constexpr float kMinRoadLength = 1.0f;
constexpr float kMaxRoadLength = 10000.0f;

// One group as the content file names its parts.
struct RoadGroupRecord {
    std::string groupName;
    int32_t loopCount = 1;
    // Kept as a plain number so that RecordProblem can refuse a value outside the enum before it
    // is cast.
    int32_t requiredGfxQuality = static_cast<int32_t>(GraphicsQuality::Low);
    std::string startingRoadPart;
    std::string endingRoadPart;
    std::vector<std::string> innerRoadParts;
    bool hasTunnel = false;
    bool hasTrain = false;
    LANESPLIT_RECORD(RoadGroupRecord, groupName, loopCount, requiredGfxQuality, startingRoadPart,
        endingRoadPart, innerRoadParts, hasTunnel, hasTrain)
};

struct RoadDataRecord {
    float roadLength = 90.0f;
    float terrainOffsetY = 0.0f;
    float tunnelDistanceToStartingRoad = 0.0f;
    float tunnelHalfLength = 0.0f;
    float tunnelShadowLength = 0.0f;
    float tunnelPosX = 0.0f;
    float tunnelPosY = 0.0f;
    bool hasTrain = false;
    std::vector<RoadGroupRecord> roadGroups;
    LANESPLIT_RECORD(RoadDataRecord, roadLength, terrainOffsetY, tunnelDistanceToStartingRoad,
        tunnelHalfLength, tunnelShadowLength, tunnelPosX, tunnelPosY, hasTrain, roadGroups)
};

bool IsAllowedAt(const RoadGroup& group, GraphicsQuality level)
{
    // High is the smallest value of the enum and Low the largest, so a group marked Low passes at
    // every level while one marked High passes only at High.
    return static_cast<int32_t>(group.requiredGfxQuality) >= static_cast<int32_t>(level);
}

std::optional<std::string> RecordProblem(const RoadDataRecord& data)
{
    const std::array<std::pair<const char*, float>, 7> lengths{
        {{"roadLength", data.roadLength}, {"terrainOffsetY", data.terrainOffsetY},
            {"tunnelDistanceToStartingRoad", data.tunnelDistanceToStartingRoad},
            {"tunnelHalfLength", data.tunnelHalfLength}, {"tunnelShadowLength", data.tunnelShadowLength},
            {"tunnelPosX", data.tunnelPosX}, {"tunnelPosY", data.tunnelPosY}}};
    // Must come before the range checks: a NaN compares false with both limits, so it would pass
    // them as a valid length.
    for (const auto& [name, value] : lengths) {
        if (!std::isfinite(value)) {
            return std::string(name) + " is not a finite number";
        }
    }
    if (data.roadLength < kMinRoadLength || data.roadLength > kMaxRoadLength) {
        return std::string("roadLength must be from 1 to 10000");
    }
    if (data.tunnelHalfLength < 0.0f || data.tunnelShadowLength < 0.0f) {
        return std::string("the tunnel's lengths must not be negative");
    }
    for (size_t i = 0; i < data.roadGroups.size(); ++i) {
        const int32_t quality = data.roadGroups[i].requiredGfxQuality;
        if (quality < static_cast<int32_t>(GraphicsQuality::High)
            || quality > static_cast<int32_t>(GraphicsQuality::Low)) {
            return "group " + std::to_string(i) + " requires an unknown graphics quality "
                + std::to_string(quality);
        }
    }
    return std::nullopt;
}

// One group's placements as the reuse check sees them: a key telling parts apart and the name
// shown in the error, for the starting part, each inner part and the ending part.
struct PartRun {
    std::string groupName;
    GraphicsQuality requiredGfxQuality = GraphicsQuality::Low;
    int32_t loopCount = 1;
    std::vector<std::pair<std::string, std::string>> start, inner, end;
};

// A part may come back only after four others: while laid it stays in the ring for the next three
// placements, and the placement after those lays the new part before it moves the rearmost away,
// so a part laid again then would be hidden at the front. Walks each level's cycle of allowed
// groups (a group is laid whole, its inner run loopCount times) and compares every placement with
// the four after it, the cycle's wrap included. Runs of more than five passes add no new window.
std::optional<std::string> PartReuseProblem(const std::vector<PartRun>& runs)
{
    constexpr int32_t kMaxPasses = 5;
    struct Placement {
        const std::pair<std::string, std::string>* part;
        size_t group;
    };
    // Placements point into `runs`, which must stay unchanged while the cycle is in use.
    std::vector<Placement> cycle;
    for (GraphicsQuality level : {GraphicsQuality::High, GraphicsQuality::Medium, GraphicsQuality::Low}) {
        cycle.clear();
        for (size_t g = 0; g < runs.size(); ++g) {
            const PartRun& run = runs[g];
            if (static_cast<int32_t>(run.requiredGfxQuality) < static_cast<int32_t>(level)) {
                continue;
            }
            for (const auto& part : run.start) {
                cycle.push_back({&part, g});
            }
            // A pass count of 2 over inner parts A, B, C gives A B C A B C, where A returns after
            // two others and is refused. With five different inner parts each returns after four
            // others and is accepted.
            for (int32_t pass = 0; pass < std::min(run.loopCount, kMaxPasses); ++pass) {
                for (const auto& part : run.inner) {
                    cycle.push_back({&part, g});
                }
            }
            for (const auto& part : run.end) {
                cycle.push_back({&part, g});
            }
        }
        for (size_t i = 0; i < cycle.size(); ++i) {
            for (size_t k = 1; k <= static_cast<size_t>(kRingSize); ++k) {
                // The index wraps, so the last group's parts are also compared with the first
                // group's. A cycle of four placements or fewer meets itself here and is reported
                // as reuse, which is right: its parts would come round too soon.
                const Placement& later = cycle[(i + k) % cycle.size()];
                if (later.part->first == cycle[i].part->first) {
                    return "group " + std::to_string(later.group) + " (" + runs[later.group].groupName
                        + ") lays the part " + later.part->second + " again while it is still in the ring on "
                        + std::string(engine::EnumName(level)) + " graphics";
                }
            }
        }
    }
    return std::nullopt;
}

std::vector<PartRun> RunsOf(const std::vector<RoadGroup>& groups)
{
    // Reads the parts without a null check, so the groups must have passed GroupsShapeProblem
    // first. The instance ID is the key because two different objects may share a name.
    const auto placement = [](const engine::Ref<engine::GameObject>& part) {
        return std::pair{std::to_string(part->GetInstanceID()), part->name()};
    };
    std::vector<PartRun> runs;
    for (const RoadGroup& group : groups) {
        PartRun run{group.groupName, group.requiredGfxQuality, group.loopCount, {}, {}, {}};
        run.start.push_back(placement(group.startingRoadPart));
        for (const engine::Ref<engine::GameObject>& part : group.innerRoadParts) {
            run.inner.push_back(placement(part));
        }
        run.end.push_back(placement(group.endingRoadPart));
        runs.push_back(std::move(run));
    }
    return runs;
}

std::vector<PartRun> RunsOf(const std::vector<RoadGroupRecord>& records)
{
    std::vector<PartRun> runs;
    for (const RoadGroupRecord& record : records) {
        PartRun run{record.groupName, static_cast<GraphicsQuality>(record.requiredGfxQuality),
            record.loopCount, {}, {}, {}};
        // The name serves as both key and label, since PartNamed later gives equal names the same
        // object.
        run.start.emplace_back(record.startingRoadPart, record.startingRoadPart);
        for (const std::string& name : record.innerRoadParts) {
            run.inner.emplace_back(name, name);
        }
        run.end.emplace_back(record.endingRoadPart, record.endingRoadPart);
        runs.push_back(std::move(run));
    }
    return runs;
}

// Every group complete and a first group at each graphics level.
std::optional<std::string> GroupsShapeProblem(const std::vector<RoadGroup>& groups)
{
    if (groups.empty()) {
        return std::string("there are no road groups");
    }
    for (size_t i = 0; i < groups.size(); ++i) {
        const RoadGroup& group = groups[i];
        const std::string which = "group " + std::to_string(i) + " (" + group.groupName + ")";
        if (group.loopCount < 1) {
            return which + " has a loop count below 1";
        }
        if (!group.startingRoadPart || !group.endingRoadPart) {
            return which + " lacks its starting or ending part";
        }
        if (group.innerRoadParts.empty()) {
            return which + " has no inner parts";
        }
        for (const engine::Ref<engine::GameObject>& part : group.innerRoadParts) {
            if (!part) {
                return which + " lacks an inner part";
            }
        }
    }
    // Checked for each level and not only the current one, so that a road is refused whatever
    // graphics setting the player has, instead of failing only on some settings.
    for (GraphicsQuality level : {GraphicsQuality::High, GraphicsQuality::Medium, GraphicsQuality::Low}) {
        bool found = false;
        for (const RoadGroup& group : groups) {
            found = found
                || (IsAllowedAt(group, level) && !group.hasTunnel
                    && group.innerRoadParts.size() >= kFirstGroupInnerParts);
        }
        if (!found) {
            return "no group without tunnel and with at least 5 inner parts is allowed on "
                + std::string(engine::EnumName(level)) + " graphics";
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string> RoadGroupsProblem(const std::vector<RoadGroup>& groups)
{
    // The shape check has to run first: RunsOf dereferences every part that it has shown to be
    // present.
    if (std::optional<std::string> problem = GroupsShapeProblem(groups)) {
        return problem;
    }
    return PartReuseProblem(RunsOf(groups));
}

MotorMover* TerrainManager::motorMover() const
{
    return RaceStandIn::Instance()->motorMover.get();
}

engine::GameObject* TerrainManager::PartNamed(const std::string& name)
{
    if (name.empty()) {
        return nullptr;
    }
    // Looking for an existing child first is what makes a name used in several groups, or several
    // times in one, stand for a single object. Only a name not found yet creates a new child.
    if (engine::Transform* child = transform()->Find(name)) {
        return child->gameObject();
    }
    engine::GameObject* part = engine::GameObject::Create(name);
    part->transform()->SetParent(transform(), false);
    return part;
}

// Works on local copies until all checks have passed, so a refused text leaves the component's
// fields as they were and creates no objects. Malformed JSON is turned into the returned error and
// does not throw out of here.
std::optional<std::string> TerrainManager::ReadRoadData(std::string_view text)
{
    RoadDataRecord data;
    try {
        data = engine::io::FromJson<RoadDataRecord>(text);
    } catch (const engine::io::JsonException& error) {
        return std::string(error.what());
    }
    if (std::optional<std::string> problem = RecordProblem(data)) {
        return problem;
    }
    // The objects are made only for data that passes: names are checked first.
    std::vector<RoadGroup> groups;
    for (const RoadGroupRecord& record : data.roadGroups) {
        RoadGroup group;
        group.groupName = record.groupName;
        group.loopCount = record.loopCount;
        group.requiredGfxQuality = static_cast<GraphicsQuality>(record.requiredGfxQuality);
        group.hasTunnel = record.hasTunnel;
        group.hasTrain = record.hasTrain;
        // Placeholders that tell present names from missing ones; replaced by objects below.
        group.startingRoadPart = record.startingRoadPart.empty() ? nullptr : gameObject();
        group.endingRoadPart = record.endingRoadPart.empty() ? nullptr : gameObject();
        for (const std::string& name : record.innerRoadParts) {
            group.innerRoadParts.emplace_back(name.empty() ? nullptr : gameObject());
        }
        groups.push_back(std::move(group));
    }
    if (std::optional<std::string> problem = GroupsShapeProblem(groups)) {
        return problem;
    }
    // The placeholders are all one object: reuse is judged by the parts' names.
    if (std::optional<std::string> problem = PartReuseProblem(RunsOf(data.roadGroups))) {
        return problem;
    }
    // The groups were built from the records in the same order and with the same inner part
    // counts, so both indices match. Empty names were refused above, so PartNamed gives an object
    // for each part.
    for (size_t i = 0; i < groups.size(); ++i) {
        const RoadGroupRecord& record = data.roadGroups[i];
        groups[i].startingRoadPart = PartNamed(record.startingRoadPart);
        groups[i].endingRoadPart = PartNamed(record.endingRoadPart);
        for (size_t k = 0; k < record.innerRoadParts.size(); ++k) {
            groups[i].innerRoadParts[k] = PartNamed(record.innerRoadParts[k]);
        }
    }
    roadLength = data.roadLength;
    terrainOffsetY = data.terrainOffsetY;
    tunnelDistanceToStartingRoad = data.tunnelDistanceToStartingRoad;
    tunnelHalfLength = data.tunnelHalfLength;
    tunnelShadowLength = data.tunnelShadowLength;
    tunnelPosX = data.tunnelPosX;
    tunnelPosY = data.tunnelPosY;
    roadGroups = std::move(groups);
    // A tunnel or train object already set on the component is kept; the file only fills the gap.
    // The tunnel object is made even if no group uses it, the train only when the data asks for
    // it.
    if (!tunnelObject) {
        tunnelObject = PartNamed("Tunnel");
    }
    if (data.hasTrain && !trainObject) {
        trainObject = PartNamed("Train");
    }
    return std::nullopt;
}

void TerrainManager::Awake()
{
    (void)Instance(); // known as the scene's road from now on, for the traffic's tunnel test
    // Groups set on the component take precedence, and the file is then not read. Reading comes
    // before the rest of Awake because it may supply the train, the tunnel, the parts and the road
    // length used below.
    if (roadGroups.empty() && !roadFile.empty()) {
        const std::filesystem::path file = engine::io::ContentFolder() / roadFile;
        const std::optional<std::string> text = engine::io::ReadText(engine::io::FilePath::Absolute(file));
        if (!text) {
            engine::Debug::LogError("The road " + file.string() + " cannot be read; no road");
        } else if (std::optional<std::string> problem = ReadRoadData(*text)) {
            engine::Debug::LogError(
                "The road " + file.string() + " is not usable: " + *problem + "; no road");
        }
    }
    if (trainObject) {
        trainTrans = trainObject->transform();
        trainObject->SetActive(false);
        isTrainActive = false;
        hasTrainActivatedThisRun = false;
    }
    if (tunnelObject) {
        tunnelTrans = tunnelObject->transform();
    }
    isMotorInTunnel = false;
    isMotorInTunnelShadow = false;
    isTunnelActive = false;
    // Parts are centred on their z, so this is the border between the first and second part: 45
    // for a length of 90. PutNextPart keeps it at a border by adding whole lengths.
    targetZ = roadLength * 0.5f;
    for (const RoadGroup& group : roadGroups) {
        for (const engine::Ref<engine::GameObject>& part : {group.startingRoadPart, group.endingRoadPart}) {
            if (part) {
                part->SetActive(false);
            }
        }
        for (const engine::Ref<engine::GameObject>& part : group.innerRoadParts) {
            if (part) {
                part->SetActive(false);
            }
        }
    }
    if (tunnelObject) {
        tunnelObject->SetActive(false);
    }
}

bool TerrainManager::IsStartGroup(const RoadGroup& group) const
{
    return !group.hasTunnel && group.innerRoadParts.size() >= kFirstGroupInnerParts
        && Utility::IsGfxQualityAllowed(group.requiredGfxQuality);
}

int32_t TerrainManager::NextAllowedGroup(int32_t from) const
{
    const auto count = static_cast<int32_t>(roadGroups.size());
    // Starts one step on and ends at `from` itself: with three groups and `from` 2 it tries 0, 1,
    // then 2. A lone allowed group therefore follows itself. An empty list skips the loop, so
    // there is no division by zero.
    for (int32_t step = 1; step <= count; ++step) {
        const int32_t index = (from + step) % count;
        if (Utility::IsGfxQualityAllowed(roadGroups[static_cast<size_t>(index)].requiredGfxQuality)) {
            return index;
        }
    }
    return from;
}

void TerrainManager::Start()
{
    // Done before the check below can return, so that a race without a road also begins with the
    // reverb off and the shared tunnel flags set from this manager.
    SetReverbZoneActive(false);
    PublishTunnelFlags();
    if (std::optional<std::string> problem = RoadGroupsProblem(roadGroups)) {
        // Empty groups with a road file named mean that Awake has already logged why the file
        // failed, so a second error line is left out.
        if (!roadGroups.empty() || roadFile.empty()) {
            engine::Debug::LogError("The road groups are not usable: " + *problem + "; no road");
        }
        return;
    }
    const auto count = static_cast<int32_t>(roadGroups.size());
    // Picks a random place and takes the first suitable group from there on, wrapping round. With
    // five groups, a draw of 3 and tunnels in groups 3 and 4, group 0 starts the race.
    const int32_t start = engine::Random::Range(0, count);
    int32_t first = -1;
    for (int32_t step = 0; step < count && first < 0; ++step) {
        const int32_t index = (start + step) % count;
        if (IsStartGroup(roadGroups[static_cast<size_t>(index)])) {
            first = index;
        }
    }
    if (first < 0) {
        return; // RoadGroupsProblem rules this out.
    }
    curRoadGroupIndex = first;
    const RoadGroup& group = roadGroups[static_cast<size_t>(first)];
    // Ordered from rear to front, which PutNextPart relies on when it removes the first entry and
    // appends the new one.
    activeTerrains
        = {group.startingRoadPart, group.innerRoadParts[0], group.innerRoadParts[1], group.innerRoadParts[2]};
    for (int32_t i = 0; i < kRingSize; ++i) {
        engine::GameObject* part = activeTerrains[static_cast<size_t>(i)].get();
        // With a length of 90 the parts lie at z 0, 90, 180 and 270.
        part->transform()->SetPosition({0.0f, terrainOffsetY, roadLength * static_cast<float>(i)});
        part->SetActive(true);
    }
    // Inner parts 0 to 2 are already down. The state and loop count are not set here: they rely on
    // their initial values, Inner and 1, to continue this group's first pass.
    curInnerRoadPartIndex = 3;
    isRoadLaid_ = true;
    // The draw from 0 to 3 starts the train one time in four. The flag stays set for the rest of
    // the race, so later groups do not start it again.
    if (group.hasTrain && !hasTrainActivatedThisRun && trainObject && engine::Random::Range(0, 4) == 0) {
        trainTrans->SetLocalPosition(kTrainStart);
        isTrainActive = true;
        hasTrainActivatedThisRun = true;
        trainObject->SetActive(true);
    }
}

void TerrainManager::Update()
{
    if (!isTrainActive || !trainTrans) {
        return;
    }
    const MotorMover* bike = motorMover();
    if (bike == nullptr) {
        return;
    }
    engine::Vector3 position = trainTrans->localPosition();
    // The speed follows the bike's maximum and not its current speed, so the train keeps moving
    // when the bike stands still.
    position.z += kTrainSpeedFactor * bike->GetMaxSpeed() * engine::Time::deltaTime();
    trainTrans->SetLocalPosition(position);
}

void TerrainManager::FixedUpdate()
{
    const MotorMover* bike = motorMover();
    if (bike == nullptr) {
        return;
    }
    const float z = bike->transform()->position().z;
    // The tunnel is tested before a part is laid, so a tunnel placed in this step is first tested
    // in the next one.
    if (isTunnelActive) {
        UpdateTunnel(z);
    }
    // At most one part is laid per physics step. If the bike is several parts ahead, the road
    // catches up over the following steps.
    if (isRoadLaid_ && z > targetZ + kLayAhead) {
        PutNextPart();
    }
}

// Follows the bike through the tunnel, whose position is its centre. With the centre at 1000, a
// half length of 50 and a shadow length of 10, the shadow flag goes on past 940, the tunnel flag
// on past 950, the shadow flag off past 1040 and the tunnel flag off past 1050. The farther limit
// is tested first in each branch, because a z beyond it also passes the nearer one.
void TerrainManager::UpdateTunnel(float z)
{
    if (isMotorInTunnel) {
        if (z > tunnelPosZ + tunnelHalfLength) {
            // The object stays visible for a while behind the bike, but the tunnel counts as
            // inactive at once: IsInTunnel turns false and FixedUpdate stops calling this method.
            StartRoutine(DeactivateTunnel());
            isMotorInTunnel = false;
            isTunnelActive = false;
            SetReverbZoneActive(false);
        } else if (z > tunnelPosZ + tunnelHalfLength - tunnelShadowLength) {
            isMotorInTunnelShadow = false;
        }
    } else if (z > tunnelPosZ - tunnelHalfLength) {
        isMotorInTunnel = true;
        SetReverbZoneActive(true);
        // The train gives way to the tunnel. Its once-per-race flag stays set, so it does not come
        // back afterwards.
        if (isTrainActive) {
            isTrainActive = false;
            trainObject->SetActive(false);
        }
    } else if (z > tunnelPosZ - tunnelHalfLength - tunnelShadowLength) {
        isMotorInTunnelShadow = true;
    }
    PublishTunnelFlags();
}

void TerrainManager::TryStartTrain(float z)
{
    if (!trainObject || hasTrainActivatedThisRun || engine::Random::Range(0, 4) != 0) {
        return;
    }
    // `z` is where the group's starting part is being laid, so the train appears 50 units beyond
    // that part's centre: at 770 for a part at 720.
    trainTrans->SetLocalPosition({kTrainStart.x, kTrainStart.y, z + kTrainStart.z});
    isTrainActive = true;
    hasTrainActivatedThisRun = true;
    trainObject->SetActive(true);
}

void TerrainManager::PutNextPart()
{
    // The centre of the slot just past the front part. With a length of 90, the first call has
    // targetZ 45 and gives 360, one length after the part at 270; the next has 135 and gives 450.
    const float p = static_cast<float>(kRingSize) * roadLength + targetZ - roadLength * 0.5f;
    RoadGroup& group = roadGroups[static_cast<size_t>(curRoadGroupIndex)];
    engine::GameObject* part = nullptr;
    // The state names the kind of part to lay now; each case picks that part and then prepares the
    // state and indices for the next call.
    switch (curRoadPutState) {
    case RoadPutState::Starting:
        part = group.startingRoadPart.get();
        curInnerRoadPartIndex = 0;
        curRoadPutState = RoadPutState::Inner;
        // There is one tunnel object, so a group that wants it while it is still active is laid
        // without it, and may then try for the train if it has one.
        if (group.hasTunnel && !isTunnelActive && tunnelObject) {
            const engine::Vector3 at{
                tunnelPosX, terrainOffsetY + tunnelPosY, p + tunnelDistanceToStartingRoad};
            tunnelTrans->SetPosition(at);
            // UpdateTunnel and IsInTunnel measure from this stored value, so it must change
            // together with the object's position.
            tunnelPosZ = at.z;
            tunnelObject->SetActive(true);
            isTunnelActive = true;
            isMotorInTunnel = false;
            PublishTunnelFlags();
        } else if (group.hasTrain) {
            TryStartTrain(p);
        }
        break;
    case RoadPutState::Inner: {
        const auto last = static_cast<int32_t>(group.innerRoadParts.size()) - 1;
        part = group.innerRoadParts[static_cast<size_t>(curInnerRoadPartIndex)].get();
        if (curInnerRoadPartIndex < last) {
            ++curInnerRoadPartIndex;
        } else {
            curInnerRoadPartIndex = 0;
            // curLoopCount is the number of the current pass, from 1. With a loopCount of 2, the
            // end of pass 1 raises it to 2 and the end of pass 2 moves on to the ending part.
            if (curLoopCount < group.loopCount) {
                ++curLoopCount;
            } else {
                curRoadPutState = RoadPutState::Ending;
                curLoopCount = 1;
            }
        }
        break;
    }
    case RoadPutState::Ending:
        part = group.endingRoadPart.get();
        // Only the index moves on; `group` still refers to the group whose ending part is being
        // laid. Graphics quality is tested again here, so a changed setting takes effect at the
        // next group.
        curRoadGroupIndex = NextAllowedGroup(curRoadGroupIndex);
        curLoopCount = 1;
        curInnerRoadPartIndex = 0;
        curRoadPutState = RoadPutState::Starting;
        engine::Debug::Log("check road group index: " + std::to_string(curRoadGroupIndex));
        break;
    }
    // The list holds five entries until the rearmost is erased below, and the new part must go at
    // the back to keep the rear-to-front order.
    activeTerrains.emplace_back(part);
    part->transform()->SetPosition({0.0f, terrainOffsetY, p});
    part->SetActive(true);
    engine::GameObject* rear = activeTerrains.front().get();
    if (rear != nullptr) {
        rear->transform()->SetPosition(awayVec);
        rear->SetActive(false);
    }
    activeTerrains.erase(activeTerrains.begin());
    // The next part is due one length later: after the first at z 55, the second follows at 145
    // for a length of 90.
    targetZ += roadLength;
}

bool TerrainManager::IsInTunnel(float posZ) const
{
    // The flag is needed because tunnelPosZ keeps its last value after the bike has left the
    // tunnel.
    return isTunnelActive && tunnelPosZ - tunnelHalfLength < posZ && posZ < tunnelPosZ + tunnelHalfLength;
}

engine::Routine TerrainManager::DeactivateTunnel()
{
    co_await engine::WaitForSeconds{kTunnelHideDelay};
    if (tunnelObject) {
        tunnelObject->SetActive(false);
    }
}

void TerrainManager::SetReverbZoneActive(bool active) const
{
    // A missing reverb zone is passed over, but the AudioManager instance itself must exist.
    if (engine::GameObject* zone = AudioManager::Instance()->reverbZone.get()) {
        zone->SetActive(active);
    }
}

void TerrainManager::PublishTunnelFlags() const
{
    // Readers of RaceStandIn see only this copy, so a change to either flag has to be followed by
    // a call here.
    RaceStandIn* race = RaceStandIn::Instance();
    race->isMotorInTunnel = isMotorInTunnel;
    race->isMotorInTunnelShadow = isMotorInTunnelShadow;
}
