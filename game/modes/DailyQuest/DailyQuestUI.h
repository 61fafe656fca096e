#pragma once
// The daily quest screen: one row per active quest, a bar of the quests claimed, the chest button
// and the countdown to local midnight, at which the open screen starts the new day's quests.

#include "framework/Core/UI/View.h"

#include "engine/core/object.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class UIRichText;
} // namespace engine
class UIQuestItem;

class DailyQuestUI : public Zarvo::View {
public:
    DailyQuestUI() = default;
    DailyQuestUI(const DailyQuestUI&) = default;
    ~DailyQuestUI() override = default;

    void Initialize(Zarvo::RootUI* rootUI) override;
    void Open(const Values& data = {}) override;
    void Update() override;

    void RefreshAll();
    void RefreshAllQuest();
    void RefreshProgressBar();
    void OnQuestClaimed();
    void OnClickGiftBox();

    std::vector<engine::Ref<UIQuestItem>> questItemsUI;
    engine::Ref<engine::Image> progressBar;
    engine::Ref<engine::UIRichText> progressText;
    engine::Ref<engine::UIRichText> timeResetTaskText;
    engine::Ref<engine::Button> giftBoxButton;
    engine::Ref<engine::Button> resetQuestButton;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::GameObject> lockedIcon;

private:
    void ShowCountdown(int64_t totalSeconds);
    // The whole seconds the countdown shows; -1 before the first frame.
    int64_t shownSeconds_ = -1;
};
