/*
 * Builds a quest screen by hand from bare game objects and checks what its rows, bar, chest,
 * countdown and buttons show while quests progress, are claimed and are drawn again. A test first
 * wakes the manager at a chosen time, then builds the screen, and then acts through the manager or
 * through button clicks. The results are read back from the widgets, from the manager's quest list
 * and from the fixture's record of calls to other screens. Time moves only when a test sets it,
 * and a frame lets the screen notice the change.
 */
#include "game/modes/DailyQuest/DailyQuestUI.h"

#include "game/modes/DailyQuest/DailyQuestManager.h"
#include "game/modes/DailyQuest/UIQuestItem.h"
#include "tests/game/modes/DailyQuest/DailyQuestFixture.h"

#include "framework/Core/UI/RootUI.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rich_text.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace lanesplit::testing {
namespace {

const engine::Color kRowColor{0.1f, 0.2f, 0.3f, 0.5f};

engine::UIRichText* Text(engine::GameObject* parent, const char* name)
{
    engine::GameObject* object = engine::GameObject::Create(name);
    object->transform()->SetParent(parent->transform(), false);
    return object->AddComponent<engine::UIRichText>();
}

engine::Image* Picture(engine::GameObject* parent, const char* name)
{
    engine::GameObject* object = engine::GameObject::Create(name);
    object->transform()->SetParent(parent->transform(), false);
    return object->AddComponent<engine::Image>();
}

engine::Button* Press(engine::GameObject* parent, const char* name)
{
    // The button shares its object with an image, which is where the row tests read the button's
    // colour.
    engine::Image* image = Picture(parent, name);
    return image->gameObject()->AddComponent<engine::Button>();
}

// A quest screen as its template builds it: six rows (one more than the quests), the bar, the
// texts and the buttons.
class DailyQuestUITest : public DailyQuestTest {
protected:
    DailyQuestUI* Build()
    {
        engine::GameObject* object = engine::GameObject::Create("DailyQuestUI");
        // The screen stays inactive while its fields are filled in, so it does not wake with
        // references still unset.
        object->SetActive(false);
        auto* screen = object->AddComponent<DailyQuestUI>();
        for (int i = 0; i < 6; ++i) {
            engine::GameObject* rowObject = engine::GameObject::Create("Quest");
            rowObject->transform()->SetParent(object->transform(), false);
            // Inactive until the references and the background colour are set. The row keeps the
            // colour it finds on waking, so waking it earlier would lose kRowColor and the checks
            // for the restored colour would fail.
            rowObject->SetActive(false);
            auto* row = rowObject->AddComponent<UIQuestItem>();
            row->descriptionText = Text(rowObject, "Description");
            // A marker text: a row that the screen fills loses it, and the sixth row must still
            // have it after opening.
            row->descriptionText->SetText("kept");
            row->progressText = Text(rowObject, "Progress");
            row->rewardText = Text(rowObject, "Reward");
            row->claimedText = Text(rowObject, "Claimed");
            row->barBackgroundImage = Picture(rowObject, "Background");
            row->barBackgroundImage->SetColor(kRowColor);
            row->progressFillImage = Picture(rowObject, "Fill");
            row->claimButton = Press(rowObject, "Claim");
            row->claimedIcon = engine::GameObject::Create("ClaimedIcon");
            row->claimedIcon->transform()->SetParent(rowObject->transform(), false);
            rowObject->SetActive(true); // the row wakes and keeps its background colour
            // Switched off again, so that a row found active in a test was turned on by the screen
            // and not by this helper.
            rowObject->SetActive(false);
            screen->questItemsUI.push_back(row);
        }
        screen->progressBar = Picture(object, "Bar");
        screen->progressText = Text(object, "BarText");
        screen->timeResetTaskText = Text(object, "Countdown");
        screen->giftBoxButton = Press(object, "GiftBox");
        screen->resetQuestButton = Press(object, "Reset");
        screen->closeButton = Press(object, "Close");
        screen->lockedIcon = engine::GameObject::Create("Locked");
        screen->lockedIcon->transform()->SetParent(object->transform(), false);
        root_ = engine::GameObject::Create("UIRoot")->AddComponent<Zarvo::RootUI>();
        // The references must be complete by here. When Build returns, the rows already show the
        // manager's quests, which is why tests wake the manager first.
        screen->Initialize(root_.get());
        screen->Open();
        return screen;
    }
    UIQuestItem* Row(DailyQuestUI* screen, size_t i) { return screen->questItemsUI[i].get(); }
    // Raises the click event without looking at interactable(), so a test can also press a button
    // that is switched off and see whether the handler itself refuses.
    static void Click(engine::Button* button) { button->onClick().Invoke(); }

    engine::Ref<Zarvo::RootUI> root_;
};

// The half second shows how the countdown treats a fraction.
const engine::DateTime kEvening(2026, 3, 14, 22, 58, 57, 500);

TEST_F(DailyQuestUITest, OpeningShowsOneRowPerQuestAndTheClaimedBar)
{
    DailyQuestManager* manager = Wake(kEvening);
    DailyQuestUI* screen = Build();
    EXPECT_TRUE(screen->IsShowing());
    for (size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const QuestData& quest = manager->ActiveQuests()[i];
        UIQuestItem* row = Row(screen, i);
        EXPECT_TRUE(row->gameObject()->activeSelf());
        EXPECT_EQ(row->descriptionText->text(), quest.Description);
        EXPECT_EQ(row->rewardText->text(), "+2000");
        EXPECT_EQ(row->progressText->text(), "0/" + std::to_string(quest.Required));
        EXPECT_EQ(row->claimedText->text(), "Go");
        EXPECT_EQ(row->progressFillImage->fillAmount(), 0.0f);
        EXPECT_EQ(row->barBackgroundImage->color(), kRowColor);
        EXPECT_EQ(row->claimButton->GetComponent<engine::Image>()->color(), engine::Color::white);
        EXPECT_FALSE(row->claimedIcon->activeSelf());
    }
    // The row beyond the quests keeps what it showed.
    EXPECT_FALSE(Row(screen, 5)->gameObject()->activeSelf());
    EXPECT_EQ(Row(screen, 5)->descriptionText->text(), "kept");
    EXPECT_EQ(screen->progressText->text(), "0/5");
    EXPECT_EQ(screen->progressBar->fillAmount(), 0.0f);
    EXPECT_FALSE(screen->giftBoxButton->interactable());
    EXPECT_TRUE(screen->lockedIcon->activeSelf());

    // From 22:58:57.5 to midnight is 1 h 1 min 2.5 s. The half second is dropped, not rounded up,
    // which gives 01h:01m:02s.
    Frame();
    EXPECT_EQ(screen->timeResetTaskText->text(), "<color=#F4135E>01h:01m:02s</color>");
}

TEST_F(DailyQuestUITest, ARowGoesToItsQuestUntilCompletedThenClaimsItOnce)
{
    DailyQuestManager* manager = Wake(kEvening);
    // Go hands the player over to the main menu, so one has to be open to receive the call.
    GameScreens::Open<IMenuMainUI>();
    DailyQuestUI* screen = Build();
    UIQuestItem* row = Row(screen, 0);
    // A copy: its Current does not follow later progress, and only Type and Required are used
    // below.
    QuestData quest = manager->ActiveQuests()[0];
    // The test needs a quest whose Go leads to the drive button, so a login quest in the first row
    // is passed over for the second.
    if (quest.Type == QuestType::DailyLogin) {
        row = Row(screen, 1);
        quest = manager->ActiveQuests()[1];
    }
    // Drops what opening the screens recorded, so that the exact match below sees the click's call
    // alone.
    screens_->Take();
    Click(row->claimButton.get());
    EXPECT_EQ(screens_->Take(), (std::vector<std::string>{"MenuMainUI.OnDriveButtonClicked()"}));

    // One step short of the goal: with Required at 5 the bar would stand at 4/5 = 0.8 and the row
    // would still say Go. The single step further down turns it to Claim.
    manager->ProgressQuest(quest.Type, quest.Required - 1);
    // Progress made through the manager is drawn by an explicit Refresh here. The claim by click
    // below updates the row and the screen's bar with no such call.
    row->Refresh();
    EXPECT_EQ(row->claimedText->text(), "Go");
    EXPECT_FLOAT_EQ(row->progressFillImage->fillAmount(),
        static_cast<float>(quest.Required - 1) / static_cast<float>(quest.Required));
    manager->ProgressQuest(quest.Type, 1);
    row->Refresh();
    EXPECT_EQ(row->claimedText->text(), "Claim");
    EXPECT_EQ(row->progressFillImage->fillAmount(), 1.0f);
    EXPECT_EQ(row->barBackgroundImage->color(), UIQuestItem::kClaimableBackground);
    EXPECT_EQ(row->claimButton->GetComponent<engine::Image>()->color(), UIQuestItem::kClaimableButton);

    Click(row->claimButton.get());
    EXPECT_EQ(Count("ReceiveUI.ShowInfor([Cash:2000]"), 1);
    EXPECT_EQ(row->claimedText->text(), "Claimed");
    EXPECT_TRUE(row->claimedIcon->activeSelf());
    EXPECT_EQ(row->barBackgroundImage->color(), kRowColor);
    EXPECT_EQ(screen->progressText->text(), "1/5");
    EXPECT_FLOAT_EQ(screen->progressBar->fillAmount(), 0.2f);
    // A second click on a claimed row must not pay again, so the count stays at 1.
    Click(row->claimButton.get());
    EXPECT_EQ(Count("ShowInfor"), 1);
}

TEST_F(DailyQuestUITest, TheChestOpensOnceAllFiveAreClaimed)
{
    DailyQuestManager* manager = Wake(kEvening);
    DailyQuestUI* screen = Build();
    CompleteAll();
    for (size_t i = 0; i < 4; ++i) {
        Row(screen, i)->Refresh();
        Click(Row(screen, i)->claimButton.get());
    }
    EXPECT_FALSE(screen->giftBoxButton->interactable());
    // The button is off, but Click raises its event anyway: with four of five claimed the handler
    // itself has to refuse.
    Click(screen->giftBoxButton.get());
    EXPECT_EQ(Count("Diamond"), 0);

    Row(screen, 4)->Refresh();
    Click(Row(screen, 4)->claimButton.get());
    EXPECT_TRUE(screen->giftBoxButton->interactable());
    EXPECT_FALSE(screen->lockedIcon->activeSelf());
    screen->OnClickGiftBox();
    EXPECT_EQ(Count("ReceiveUI.ShowInfor([Diamond:20], True, none, False)"), 1);
    EXPECT_FALSE(screen->giftBoxButton->interactable());
    // A switched-off chest has two looks: with the lock while claims are missing, and without it
    // once it has been opened.
    EXPECT_FALSE(screen->lockedIcon->activeSelf());
    screen->OnClickGiftBox();
    EXPECT_EQ(Count("Diamond"), 1);

    // Reopened later that day, the chest stays shut.
    screen->RefreshAll();
    EXPECT_FALSE(screen->giftBoxButton->interactable());
    EXPECT_TRUE(manager->rewardChestOpened);
}

TEST_F(DailyQuestUITest, MidnightOnTheOpenScreenStartsTheNewDayOnceAndALaterLaunchKeepsIt)
{
    const engine::DateTime lastSecond(2026, 3, 14, 23, 59, 59, 950);
    // An hour earlier, at 22:59:59.950, so the first frame is still plainly on the 14th.
    DailyQuestManager* manager = Wake(lastSecond.AddHours(-1));
    DailyQuestUI* screen = Build();
    const QuestType first = manager->ActiveQuests()[0].Type;
    // 100 steps are meant to complete the quest whatever its Required is, so that the claim has
    // something to take.
    manager->ProgressQuest(first, 100);
    manager->ClaimQuestReward(first);
    Frame();
    EXPECT_EQ(StoredDate(), "2026-03-14");

    now_ = lastSecond;
    Frame();
    // With 50 ms left the new day has already begun: the 15th is stored while the clock still
    // reads the 14th.
    EXPECT_EQ(StoredDate(), "2026-03-15");
    for (const QuestData& quest : manager->ActiveQuests()) {
        EXPECT_EQ(quest.Current, 0);
        EXPECT_FALSE(quest.IsClaimed);
    }
    EXPECT_EQ(screen->progressText->text(), "0/5");
    EXPECT_EQ(Row(screen, 0)->descriptionText->text(), manager->ActiveQuests()[0].Description);

    // Still inside the last tenth of a second: the new day is not drawn again.
    const QuestType next = manager->ActiveQuests()[1].Type;
    manager->ProgressQuest(next, 100);
    const std::vector<QuestData> drawn = manager->ActiveQuests();
    // Now 23:59:59.980. Clock and stored date still disagree, and a frame in this stretch must not
    // take that for another new day.
    now_ = lastSecond.AddMilliseconds(30);
    Frame();
    EXPECT_EQ(manager->ActiveQuests(), drawn);

    // The next launch on the new day finds the midnight draw with its progress, not a new one.
    manager->ClaimQuestReward(next);
    const std::vector<QuestData> claimed = manager->ActiveQuests();
    Relaunch(engine::DateTime(2026, 3, 15, 0, 0, 5));
    // Read through quests(), because the manager pointer above belongs to the launch before.
    EXPECT_EQ(quests()->ActiveQuests(), claimed);
    quests()->ClaimQuestReward(next);
    EXPECT_EQ(Count("ShowInfor"), 0);
}

TEST_F(DailyQuestUITest, TheResetButtonDrawsAgainAndTheCloseButtonHides)
{
    DailyQuestManager* manager = Wake(kEvening);
    DailyQuestUI* screen = Build();
    manager->ProgressQuest(manager->ActiveQuests()[0].Type, 100);
    manager->ClaimQuestReward(manager->ActiveQuests()[0].Type);
    screen->RefreshAll();
    EXPECT_EQ(screen->progressText->text(), "1/5");
    // No RefreshAll follows, so the reset has to redraw the screen by itself.
    Click(screen->resetQuestButton.get());
    EXPECT_EQ(screen->progressText->text(), "0/5");
    EXPECT_FALSE(manager->ActiveQuests()[0].IsClaimed);
    Click(screen->closeButton.get());
    EXPECT_FALSE(screen->IsShowing());
}

} // namespace
} // namespace lanesplit::testing
