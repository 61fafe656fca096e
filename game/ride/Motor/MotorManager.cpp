/*
 * The bike list is filled from a JSON content file and serves lookups by position and by unique
 * id. Awake reads the file if the list is empty and then has SaveManager load the stored values on
 * top. ReadCatalogue parses into plain records first and then builds one child object with a
 * MotorProperties component per record. The static methods all work on the singleton's list, whose
 * order defines the selection index.
 */
#include "game/ride/Motor/MotorManager.h"

#include "game/ride/Motor/MotorProperties.h"
#include "game/ride/Save/SaveManager.h"

#include "engine/core/color.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/vector.h"
#include "engine/graphics/sprite.h"
#include "engine/io/data_folder.h"
#include "engine/io/files.h"
#include "engine/io/json_record.h"

#include <algorithm>
#include <optional>

namespace {

// One bike as the content file gives it; members it leaves out keep a new record's defaults.
struct BikeRecord {
    std::string nickName;
    int32_t uniqueId = 0;
    std::string templateName;
    std::string soundEventName;
    // The thumbnail is drawn as a rounded square of this colour.
    engine::Color32 iconColor{255, 255, 255, 255};
    int32_t requiredLevel = 0;
    EResourceType resourceType = EResourceType::Gold;
    int32_t price = 0;
    bool isOwned = false;
    int32_t baseUpgradePrice = 500;
    float powerBase = 50.0f;
    int32_t powerUpgradeMax = 3;
    float handlingBase = 50.0f;
    int32_t handlingUpgradeMax = 3;
    float brakingBase = 50.0f;
    int32_t brakingUpgradeMax = 3;
    engine::Vector3 defaultColorThumbPosition{};
    int32_t paintPrice = 500;
    // A new member has to be added to this list as well, and copied to the component in
    // ReadCatalogue.
    LANESPLIT_RECORD(BikeRecord, nickName, uniqueId, templateName, soundEventName, iconColor, requiredLevel,
        resourceType, price, isOwned, baseUpgradePrice, powerBase, powerUpgradeMax, handlingBase,
        handlingUpgradeMax, brakingBase, brakingUpgradeMax, defaultColorThumbPosition, paintPrice)
};

struct BikeCatalogue {
    std::vector<BikeRecord> bikes;
    LANESPLIT_RECORD(BikeCatalogue, bikes)
};

constexpr int32_t kIconSize = 64;

MotorManager* Catalogue()
{
    return MotorManager::Instance();
}

// The bike at `index`, nullptr outside the list.
MotorProperties* BikeAt(int32_t index)
{
    const auto& bikes = Catalogue()->motorProperties;
    if (index < 0 || static_cast<size_t>(index) >= bikes.size()) {
        return nullptr;
    }
    return bikes[static_cast<size_t>(index)].get();
}

} // namespace

// Defined here, where MotorProperties is a complete type; the header only declares it.
MotorManager::~MotorManager() = default;

int32_t MotorManager::GetMotorCount()
{
    return static_cast<int32_t>(Catalogue()->motorProperties.size());
}

int32_t MotorManager::GetMotorIdUniqueBySelectionIndex(int32_t index)
{
    const int32_t count = GetMotorCount();
    // Must come before the clamp: with no bikes the upper bound would be -1, below the lower one,
    // which std::clamp does not allow.
    if (count == 0) {
        return 0;
    }
    // With three bikes, index 7 becomes 2 and index -1 becomes 0. An empty entry in the list still
    // yields 0.
    const MotorProperties* bike = BikeAt(std::clamp(index, 0, count - 1));
    return bike != nullptr ? bike->uniqueId : 0;
}

int32_t MotorManager::GetSelectionIdUniqueByMotorId(int32_t motorId)
{
    const auto& bikes = Catalogue()->motorProperties;
    for (size_t i = 0; i < bikes.size(); ++i) {
        // The first match wins when ids repeat. A result of 0 can mean either the first bike or no
        // match, so callers cannot tell the two apart.
        if (bikes[i] && bikes[i]->uniqueId == motorId) {
            return static_cast<int32_t>(i);
        }
    }
    return 0;
}

std::shared_ptr<engine::Sprite> MotorManager::GetIconMotoIndex(int32_t index)
{
    // Unlike the id lookup this does not clamp, so a bad index gives no icon instead of a
    // neighbour's.
    const MotorProperties* bike = BikeAt(index);
    return bike != nullptr ? bike->iconThumbnail : nullptr;
}

void MotorManager::UnlockAllMotors()
{
    for (const auto& bike : Catalogue()->motorProperties) {
        if (bike) {
            bike->isOwned = true;
        }
    }
    if (GetMotorCount() > 0) {
        SaveManager::SaveAllMotorStats();
    }
}

void MotorManager::Awake()
{
    // A list filled beforehand takes precedence and the file is not read.
    if (motorProperties.empty() && !catalogueFile.empty()) {
        ReadCatalogue();
    }
    // Runs after the bikes exist, so that stored values replace the catalogue's defaults and not
    // the other way round.
    SaveManager::LoadMotorStats();
}

void MotorManager::ReadCatalogue()
{
    const std::filesystem::path file = engine::io::ContentFolder() / catalogueFile;
    const std::optional<std::string> text = engine::io::ReadText(engine::io::FilePath::Absolute(file));
    if (!text) {
        engine::Debug::LogError("The bike catalogue " + file.string() + " cannot be read; no bikes");
        return;
    }
    BikeCatalogue catalogue;
    // Parsing goes into a local catalogue, so malformed text leaves the bike list untouched: the
    // error is logged and no partial list appears.
    try {
        catalogue = engine::io::FromJson<BikeCatalogue>(*text);
    } catch (const engine::io::JsonException& error) {
        engine::Debug::LogError(
            "The bike catalogue " + file.string() + " is not a catalogue: " + error.what());
        return;
    }
    for (const BikeRecord& record : catalogue.bikes) {
        engine::GameObject* object = engine::GameObject::Create(record.nickName);
        // The parent is set before the component is added, so that the bike's Awake, which looks
        // up its root, finds the catalogue's root object and not this new one.
        object->transform()->SetParent(transform(), false);
        auto* bike = object->AddComponent<MotorProperties>();
        bike->nickName = record.nickName;
        bike->uniqueId = record.uniqueId;
        bike->templateName = record.templateName;
        bike->soundEventName = record.soundEventName;
        // The corner radius is an eighth of the side: 64 / 8 = 8 pixels.
        bike->iconThumbnail = engine::Sprite::CreateRoundedRect(
            kIconSize, kIconSize, kIconSize / 8.0f, record.iconColor, record.nickName);
        bike->requiredLevel = record.requiredLevel;
        bike->resourceType = record.resourceType;
        bike->price = record.price;
        // This is only the starting ownership. The current upgrade levels are not part of a record
        // and stay at 0 until stored values are loaded.
        bike->isOwned = record.isOwned;
        bike->baseUpgradePrice = record.baseUpgradePrice;
        bike->powerBase = record.powerBase;
        bike->powerUpgradeMax = record.powerUpgradeMax;
        bike->handlingBase = record.handlingBase;
        bike->handlingUpgradeMax = record.handlingUpgradeMax;
        bike->brakingBase = record.brakingBase;
        bike->brakingUpgradeMax = record.brakingUpgradeMax;
        bike->defaultColorThumbPosition = record.defaultColorThumbPosition;
        // The paint marker starts at the default colour's position.
        bike->selectedColorThumbPosition = record.defaultColorThumbPosition;
        bike->paintPrice = record.paintPrice;
        // Appending in file order makes a record's place in the file its selection index.
        motorProperties.emplace_back(bike);
    }
}
