/*
 * Shows the manager's quest list and passes the player's clicks back to it. Opening the screen
 * fills the rows and the progress bar; after that Update keeps the countdown running and asks the
 * manager for a new draw as midnight comes. A row that has been claimed reports back through
 * OnQuestClaimed, which renews the bar and the chest button. The screen holds no quest state of
 * its own and reads the manager afresh each time.
 */
#include "game/modes/DailyQuest/DailyQuestUI.h"

#include "game/modes/DailyQuest/DailyQuestManager.h"
#include "game/modes/DailyQuest/DailyQuestStorage.h"
#include "game/modes/DailyQuest/UIQuestItem.h"

#include "engine/core/game_object.h"
#include "engine/io/format.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rich_text.h"

#include <algorithm>
#include <cstdio>

void DailyQuestUI::Initialize(Zarvo::RootUI* rootUI)
{
    View::Initialize(rootUI);
    if (engine::Button* button = giftBoxButton.get()) {
        button->onClick().Add(engine::Action<>(this, &DailyQuestUI::OnClickGiftBox));
    }
    if (engine::Button* button = closeButton.get()) {
        button->onClick().Add(engine::Action<>(this, &DailyQuestUI::Hide));
    }
    if (engine::Button* button = resetQuestButton.get()) {
        button->onClick().Add(engine::Action<>(this, &DailyQuestUI::RefreshAllQuest));
    }
}

void DailyQuestUI::Open(const Values& values)
{
    View::Open(values);
    RefreshAll();
}

void DailyQuestUI::ShowCountdown(int64_t totalSeconds)
{
    // Written only when the seconds change, into a fixed buffer: nothing is allocated per frame.
    if (totalSeconds == shownSeconds_) {
        return;
    }
    // Remembered before the text is looked up, so a screen without that text also does the work
    // once per second at most.
    shownSeconds_ = totalSeconds;
    engine::UIRichText* text = timeResetTaskText.get();
    if (text == nullptr) {
        return;
    }
    // 3725 seconds show as 01h:02m:05s. The full day left at midnight exactly, 86400 seconds,
    // wraps to 00h:00m:00s.
    const auto hours = static_cast<int>(totalSeconds / 3600 % 24);
    const auto minutes = static_cast<int>(totalSeconds / 60 % 60);
    const auto seconds = static_cast<int>(totalSeconds % 60);
    char buffer[64];
    const int length = std::snprintf(
        buffer, sizeof buffer, "<color=#F4135E>%02dh:%02dm:%02ds</color>", hours, minutes, seconds);
    // snprintf returns a negative number on failure; that becomes an empty text instead of a huge
    // length.
    text->SetText(std::string_view(buffer, static_cast<size_t>(std::max(length, 0))));
}

void DailyQuestUI::Update()
{
    DailyQuestManager* manager = DailyQuestManager::Instance();
    const engine::DateTime now = manager->Now();
    const engine::TimeSpan left = DailyQuestStorage::GetTimeLeftUntilReset(now);
    // Integer division drops the fraction, so the last second before midnight shows as 0.
    ShowCountdown(left.Ticks() / engine::TimeSpan::TicksPerSecond);
    // The time left jumps back to a full day at midnight and does not reach 0 on an ordinary day,
    // so the change of day is caught in the last tenth of a second. There now + left is the coming
    // midnight, the start of the new day.
    if (left.TotalSeconds() <= 0.1) {
        // The new day's quests, drawn once and stored with that day's date.
        if (manager->StartNewDay(now + left)) {
            RefreshAll();
        }
    }
}

void DailyQuestUI::RefreshAll()
{
    DailyQuestManager* manager = DailyQuestManager::Instance();
    const std::vector<QuestData>& quests = manager->ActiveQuests();
    // The shorter list sets the count; rows beyond the quests keep their present state.
    const size_t rows = std::min(quests.size(), questItemsUI.size());
    for (size_t i = 0; i < rows; ++i) {
        UIQuestItem* row = questItemsUI[i].get();
        if (row == nullptr) {
            continue;
        }
        row->gameObject()->SetActive(true);
        row->Setup(quests[i], engine::Action<>(this, &DailyQuestUI::OnQuestClaimed));
    }
    RefreshProgressBar();
}

void DailyQuestUI::RefreshProgressBar()
{
    DailyQuestManager* manager = DailyQuestManager::Instance();
    const auto& quests = manager->ActiveQuests();
    const auto claimed = static_cast<int32_t>(
        std::count_if(quests.begin(), quests.end(), [](const QuestData& quest) { return quest.IsClaimed; }));
    if (engine::Image* bar = progressBar.get()) {
        // Two claimed quests of five fill 0.4 of the bar. Completed but unclaimed quests do not
        // count.
        bar->SetFillAmount(static_cast<float>(claimed) / static_cast<float>(DailyQuestManager::kActiveCount));
    }
    if (engine::UIRichText* text = progressText.get()) {
        // The 5 is written out here, so it has to change together with kActiveCount.
        text->SetText(engine::Format("{0}/5", {claimed}));
    }
    const bool canOpen = manager->CanOpenChest();
    if (engine::Button* button = giftBoxButton.get()) {
        button->SetInteractable(canOpen);
    }
    if (engine::GameObject* icon = lockedIcon.get()) {
        icon->SetActive(!canOpen);
    }
}

void DailyQuestUI::RefreshAllQuest()
{
    DailyQuestManager::Instance()->ResetDailyQuests();
    RefreshAll();
}

void DailyQuestUI::OnQuestClaimed()
{
    // The claimed row has already redrawn itself, so the rows need no refresh.
    RefreshProgressBar();
}

void DailyQuestUI::OnClickGiftBox()
{
    DailyQuestManager* manager = DailyQuestManager::Instance();
    // OpenChest has no check of its own; without this one a click could give the gems again.
    if (!manager->CanOpenChest()) {
        return;
    }
    manager->OpenChest();
    if (engine::Button* button = giftBoxButton.get()) {
        button->SetInteractable(false);
    }
    if (engine::GameObject* icon = lockedIcon.get()) {
        icon->SetActive(false);
    }
}
