/*
 * Draws one quest into a row and handles the row's single button. Setup copies the quest and
 * redraws everything; a click acts on that copy's state, through the manager, and a claim then
 * reads the quest back and redraws the row before the screen hears of it.
 */
#include "game/modes/DailyQuest/UIQuestItem.h"

#include "game/modes/DailyQuest/DailyQuestManager.h"

#include "engine/core/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rich_text.h"

#include <algorithm>
#include <string>

void UIQuestItem::Awake()
{
    if (const engine::Image* background = barBackgroundImage.get()) {
        // Has to be read before Setup first recolours the background, as this is the colour a row
        // returns to when its quest is not claimable.
        colorBackground = background->color();
    }
}

void UIQuestItem::Setup(const QuestData& quest, engine::Action<> onClaimed)
{
    questData = quest;
    onClaimedCallback = std::move(onClaimed);
    const bool claimable = quest.CanClaim();
    if (engine::UIRichText* text = descriptionText.get()) {
        text->SetText(quest.Description);
    }
    if (engine::Image* fill = progressFillImage.get()) {
        // A quest that asks for nothing is full.
        const float share = quest.Required > 0
            ? static_cast<float>(quest.Current) / static_cast<float>(quest.Required)
            : 1.0f;
        fill->SetFillAmount(std::clamp(share, 0.0f, 1.0f));
    }
    if (engine::UIRichText* text = rewardText.get()) {
        text->SetText("+" + std::to_string(quest.GoldReward));
    }
    if (engine::UIRichText* text = progressText.get()) {
        text->SetText(std::to_string(quest.Current) + "/" + std::to_string(quest.Required));
    }
    if (engine::Image* background = barBackgroundImage.get()) {
        background->SetColor(claimable ? kClaimableBackground : colorBackground);
    }
    if (engine::GameObject* icon = claimedIcon.get()) {
        icon->SetActive(quest.IsClaimed);
    }
    if (engine::UIRichText* text = claimedText.get()) {
        // Claimed is tested first, since a claimed quest is completed too.
        text->SetText(quest.IsClaimed ? "Claimed" : (!quest.IsCompleted() ? "Go" : "Claim"));
    }
    if (engine::Button* button = claimButton.get()) {
        if (auto* image = button->GetComponent<engine::Image>()) {
            image->SetColor(claimable ? kClaimableButton : engine::Color::white);
        }
        // Setup runs again on every refresh; without clearing, one click would call the handler
        // once for each earlier Setup.
        button->onClick().Clear();
        button->onClick().Add(engine::Action<>(this, &UIQuestItem::OnClaimClicked));
    }
}

void UIQuestItem::Refresh()
{
    // The row's copy is of the moment it was set up: show the quest as the manager has it now.
    QuestData quest = questData;
    // The type is enough to find the quest, as a draw holds each type at most once. If a new draw
    // no longer has it, the row shows its own copy again.
    for (const QuestData& active : DailyQuestManager::Instance()->ActiveQuests()) {
        if (active.Type == questData.Type) {
            quest = active;
            break;
        }
    }
    Setup(quest, onClaimedCallback);
}

void UIQuestItem::OnClaimClicked()
{
    DailyQuestManager* manager = DailyQuestManager::Instance();
    if (!questData.IsCompleted()) {
        manager->GoQuest(questData.Type);
        return;
    }
    // The manager checks its own record again, so a click on a claimed quest pays nothing.
    manager->ClaimQuestReward(questData.Type);
    Refresh();
    // Runs last because the screen counts the claimed quests in the manager, which must already
    // include this one.
    onClaimedCallback.Invoke();
}
