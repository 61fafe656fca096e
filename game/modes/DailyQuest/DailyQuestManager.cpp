/*
 * Holds the day's draw of quests and moves each one from progress to claim. Awake compares the
 * stored date with today and either loads the saved list or draws a new one, and Start then
 * credits the login quest on that list. Progress, claims, the chest and a new draw change the list
 * or the chest flag in memory first and then write the whole record through SaveQuestProgress. The
 * date lives apart from that record, so the order in which the two are written matters.
 */
#include "game/modes/DailyQuest/DailyQuestManager.h"

#include "game/modes/DailyQuest/DailyQuestStorage.h"
#include "game/modes/DailyQuest/DailyQuestUI.h"

#include "framework/Core/Main/Main.h"
#include "framework/Core/Storage/StorageManager.h"
#include "framework/Core/UI/UIManager.h"

#include "engine/core/log.h"
#include "engine/core/random.h"

#include <algorithm>
#include <optional>
#include <utility>

// The two extra flags are computed at the moment of saving; ToData drops them, and the loaded
// quests work them out again from their counts.
StoredQuestSave StoredQuestSave::From(const QuestSaveData& data)
{
    StoredQuestSave stored;
    stored.ChestOpened = data.ChestOpened;
    stored.Quests.reserve(data.Quests.size());
    for (const QuestData& quest : data.Quests) {
        // Filled by position, so the order here must follow the fields of StoredQuest.
        stored.Quests.push_back({quest.Type, quest.Description, quest.Required, quest.Current,
            quest.GoldReward, quest.IsClaimed, quest.IsCompleted(), quest.CanClaim()});
    }
    return stored;
}

QuestSaveData StoredQuestSave::ToData() const
{
    QuestSaveData data;
    data.ChestOpened = ChestOpened;
    data.Quests.reserve(Quests.size());
    for (const StoredQuest& quest : Quests) {
        data.Quests.push_back({quest.Type, quest.Description, quest.Required, quest.Current, quest.GoldReward,
            quest.IsClaimed});
    }
    return data;
}

// Templates by position: type, text, required count, current count, gold, claimed. The draw copies
// them, so progress never reaches this list.
DailyQuestManager::DailyQuestManager()
    : allQuests{
        {QuestType::DailyLogin, "Login Today", 1, 0, 2000, false},
        {QuestType::PlayCareer, "Play 5 Career Levels", 5, 0, 2000, false},
        {QuestType::PlayEndless, "Play Endless Mode", 1, 0, 2000, false},
        {QuestType::PlayTimeTrials, "Play Time Trials", 1, 0, 2000, false},
        {QuestType::PlayPolice, "Play Police Mode", 1, 0, 2000, false},
        {QuestType::PlayRacing, "Play Multiplayer Mode", 1, 0, 2000, false},
        {QuestType::OvertakeVehicles, "Near Miss 100 Vehicles", 100, 0, 2000, false},
        {QuestType::PerformWheelies, "Perform 5 Wheelies", 5, 0, 2000, false},
    }
{
}

void DailyQuestManager::Awake()
{
    const engine::DateTime today = Now().Date();
    const std::optional<engine::DateTime> last = DailyQuestStorage::GetLastLoginDate();
    // Any other date, earlier or later than today, leads to a new draw, as does a missing or
    // unreadable one.
    if (last && *last == today) {
        LoadSavedQuests();
        return;
    }
    // The draw is saved before the date. Were the run to end between the two, the next start would
    // still see the old date and draw again instead of taking yesterday's list for today's.
    ResetDailyQuests();
    DailyQuestStorage::SetTodayAsLastLogin(today);
}

void DailyQuestManager::Start()
{
    // The draw may have left the login quest out; the test spares a save that would change
    // nothing. On a later start the same day the quest is already completed and its count stays.
    if (FindActive(QuestType::DailyLogin) != nullptr) {
        ProgressQuest(QuestType::DailyLogin, 1);
    }
}

// The pointer leads into activeQuests and is dead once a draw or a load replaces that vector.
QuestData* DailyQuestManager::FindActive(QuestType type)
{
    const auto found = std::find_if(activeQuests.begin(), activeQuests.end(),
        [type](const QuestData& quest) { return quest.Type == type; });
    return found != activeQuests.end() ? &*found : nullptr;
}

void DailyQuestManager::LoadSavedQuests()
{
    Zarvo::StorageManager* storage = Zarvo::Main::Storage();
    std::optional<StoredQuestSave> stored;
    if (storage != nullptr) {
        stored = storage->Load<Zarvo::JsonSystem, std::optional<StoredQuestSave>>(std::string(kStorageKey));
    }
    // Empty both without a storage module and without a stored record; either way the day begins
    // with a fresh draw.
    if (!stored) {
        ResetDailyQuests();
        return;
    }
    QuestSaveData data = stored->ToData();
    activeQuests = std::move(data.Quests);
    rewardChestOpened = data.ChestOpened;
}

void DailyQuestManager::SaveQuestProgress()
{
    Zarvo::StorageManager* storage = Zarvo::Main::Storage();
    if (storage == nullptr) {
        if (!warnedNoStorage_) {
            warnedNoStorage_ = true;
            engine::Debug::LogWarning("DailyQuestManager: no storage module; the daily quests are not saved");
        }
        return;
    }
    storage->Save<Zarvo::JsonSystem>(
        std::string(kStorageKey), StoredQuestSave::From(QuestSaveData{activeQuests, rewardChestOpened}));
}

void DailyQuestManager::ResetDailyQuests()
{
    // A shuffle by random keys: each template index gets a random number, the pairs are sorted by
    // it and the first five are taken. Keys 0.7, 0.1 and 0.4 would give the order 1, 2, 0. No
    // index occurs twice, so no template is drawn twice.
    std::vector<std::pair<float, size_t>> keyed;
    keyed.reserve(allQuests.size());
    for (size_t i = 0; i < allQuests.size(); ++i) {
        keyed.emplace_back(engine::Random::value(), i);
    }
    std::stable_sort(
        keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<QuestData> drawn;
    for (size_t i = 0; i < keyed.size() && i < kActiveCount; ++i) {
        QuestData quest = allQuests[keyed[i].second];
        quest.Current = 0;
        quest.IsClaimed = false;
        drawn.push_back(std::move(quest));
    }
    activeQuests = std::move(drawn);
    rewardChestOpened = false;
    SaveQuestProgress();
}

bool DailyQuestManager::StartNewDay(engine::DateTime day)
{
    const std::optional<engine::DateTime> last = DailyQuestStorage::GetLastLoginDate();
    // The quest screen can ask in several frames just before midnight. The first call stores the
    // new date, and this test turns the following ones away.
    if (last && *last == day.Date()) {
        return false;
    }
    ResetDailyQuests();
    DailyQuestStorage::SetTodayAsLastLogin(day.Date());
    return true;
}

void DailyQuestManager::ProgressQuest(QuestType type, int32_t amount)
{
    // Unlike FindActive this passes over completed quests, so a finished or claimed one is left
    // alone.
    const auto found = std::find_if(activeQuests.begin(), activeQuests.end(),
        [type](const QuestData& quest) { return quest.Type == type && !quest.IsCompleted(); });
    if (found != activeQuests.end()) {
        // In 64 bits: a stored count near the top of the range must not wrap.
        const int64_t sum = static_cast<int64_t>(found->Current) + amount;
        // With 98 of 100 near misses, 5 more make 103, stored as 100.
        found->Current = static_cast<int32_t>(std::min<int64_t>(sum, found->Required));
    }
    SaveQuestProgress();
}

void DailyQuestManager::ShowReward(const ReceiveInfor& reward)
{
    if (IReceiveUI* popup = GameScreens::Open<IReceiveUI>()) {
        popup->ShowInfor({reward}, true, {}, false);
    }
}

void DailyQuestManager::ClaimQuestReward(QuestType type)
{
    QuestData* quest = FindActive(type);
    if (quest == nullptr || !quest->CanClaim()) {
        return;
    }
    // Marked before the popup opens, so a second claim arriving meanwhile fails CanClaim.
    quest->IsClaimed = true;
    ShowReward(receiveInfoCoin);
    SaveQuestProgress();
}

bool DailyQuestManager::CanOpenChest() const
{
    return !rewardChestOpened
        && std::all_of(activeQuests.begin(), activeQuests.end(),
            [](const QuestData& quest) { return quest.IsCompleted() && quest.IsClaimed; });
}

// Does not test CanOpenChest itself; the caller must do so first, as the quest screen does.
void DailyQuestManager::OpenChest()
{
    rewardChestOpened = true;
    ShowReward(receiveInfoGem);
    SaveQuestProgress();
}

void DailyQuestManager::GoQuest(QuestType type)
{
    const QuestData* quest = FindActive(type);
    if (quest == nullptr || quest->IsCompleted()) {
        return;
    }
    if (Zarvo::UIManager* ui = Zarvo::Main::UI()) {
        if (DailyQuestUI* screen = ui->Get<DailyQuestUI>()) {
            screen->Hide();
        }
    }
    // The login quest is advanced by Start and needs no ride, so closing the screen is all there
    // is to do.
    if (type == QuestType::DailyLogin) {
        return;
    }
    if (IMenuMainUI* home = GameScreens::Get<IMenuMainUI>()) {
        home->OnDriveButtonClicked();
    }
}

bool DailyQuestManager::IsQuestNotClaimed() const
{
    return std::any_of(
        activeQuests.begin(), activeQuests.end(), [](const QuestData& quest) { return quest.CanClaim(); });
}
