#pragma once
// One row of the quest screen: the quest's text, progress and reward, its colours by state, and
// its button, which goes to the quest while it is not completed and claims it once it is.

#include "game/modes/DailyQuest/QuestData.h"

#include "engine/core/action.h"
#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/core/object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class UIRichText;
} // namespace engine

class UIQuestItem : public engine::Behaviour {
public:
    // The background of a quest ready to claim, and the claim button's colour then.
    static constexpr engine::Color kClaimableBackground{
        244.0f / 255.0f, 19.0f / 255.0f, 94.0f / 255.0f, 120.0f / 255.0f};
    static constexpr engine::Color kClaimableButton{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

    UIQuestItem() = default;
    UIQuestItem(const UIQuestItem&) = default;
    ~UIQuestItem() override = default;

    // Keeps the row background's colour of the template.
    void Awake() override;

    // Shows `quest`; `onClaimed` runs after the row's claim.
    void Setup(const QuestData& quest, engine::Action<> onClaimed);
    // Shows the row's quest again, as the daily quests hold it now.
    void Refresh();

    engine::Ref<engine::UIRichText> descriptionText;
    engine::Ref<engine::UIRichText> progressText;
    engine::Ref<engine::UIRichText> rewardText;
    engine::Ref<engine::UIRichText> claimedText;
    engine::Ref<engine::Image> barBackgroundImage;
    engine::Ref<engine::Image> progressFillImage;
    engine::Ref<engine::Button> claimButton;
    engine::Ref<engine::GameObject> claimedIcon;

    QuestData questData;
    engine::Action<> onClaimedCallback;
    engine::Color colorBackground = engine::Color::white;

private:
    void OnClaimClicked();
};
