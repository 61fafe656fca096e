/*
 * Checks the order in which a tab group tells its buttons and pages about a selection. Button
 * events and page callbacks append to one shared list of strings, so a test sees how the two
 * interleave. MakeGroup fills the group's fields but leaves Initialize to the test, which then
 * clears the list to drop the set-up entries before it selects.
 */
#include "framework/Core/UI/TabGroup.h"

#include "framework/Core/UI/Tab.h"
#include "framework/Core/UI/TabButton.h"
#include "tests/framework/support/FrameworkTest.h"

#include "engine/core/game_object.h"
#include "engine/ui/pointer_event_data.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <vector>

namespace Zarvo {
namespace {

using ::testing::ElementsAre;

// A page that writes what it is told into the shared record.
class RecordingTab : public Tab {
public:
    void Initialize() override { events->push_back("init " + name()); }
    void Active() override { events->push_back("active " + name()); }
    void DeActive() override { events->push_back("deactive " + name()); }
    // Must be set before the group is initialized, since each callback dereferences it.
    std::shared_ptr<std::vector<std::string>> events;
};

class TabGroupTest : public testing::FrameworkTest {
protected:
    TabGroup* MakeGroup(int count, int defaultTab)
    {
        group = engine::GameObject::Create("Tabs")->AddComponent<TabGroup>();
        group->defaultTab = defaultTab;
        for (int i = 0; i < count; ++i) {
            const std::string index = std::to_string(i);
            auto* button = engine::GameObject::Create("Button" + index)->AddComponent<TabButton>();
            // The index is copied because it dies with this pass of the loop; the list is reached
            // through the fixture.
            button->onTabSelected += [this, index] { events->push_back("selected " + index); };
            button->onTabDeselected += [this, index] { events->push_back("deselected " + index); };
            group->tabButtons.emplace_back(button);
            auto* page = engine::GameObject::Create("Page" + index)->AddComponent<RecordingTab>();
            page->events = events;
            group->tabs.emplace_back(page);
        }
        return group;
    }

    std::shared_ptr<std::vector<std::string>> events = std::make_shared<std::vector<std::string>>();
    TabGroup* group = nullptr;
};

TEST_F(TabGroupTest, SelectingDeselectsEveryButtonAndPageThenActivatesTheChosenOne)
{
    MakeGroup(3, 1);
    group->Initialize();
    EXPECT_THAT(*events, ElementsAre("init Page0", "init Page1", "init Page2")) << "nothing selected yet";
    // The default button already counts as selected, though neither it nor its page has been told.
    EXPECT_EQ(group->TabSelected(), group->tabButtons[1].get());
    EXPECT_EQ(group->tabButtons[2]->Index(), 2);

    events->clear();
    group->SelectCurrentTab();
    // The chosen button and page are deselected too; then the page is activated before its button
    // reports.
    EXPECT_THAT(*events,
        ElementsAre("deselected 0", "deactive Page0", "deselected 1", "deactive Page1", "deselected 2",
            "deactive Page2", "active Page1", "selected 1"));

    // A click on a button selects it.
    events->clear();
    engine::PointerEventData click;
    group->tabButtons[2]->OnPointerClick(click);
    EXPECT_EQ(group->TabSelected(), group->tabButtons[2].get());
    EXPECT_EQ(events->back(), "selected 2");
    EXPECT_EQ(events->at(events->size() - 2), "active Page2");
}

TEST_F(TabGroupTest, ADefaultTabOutsideTheButtonsSelectsNothing)
{
    MakeGroup(2, 5);
    group->Initialize();
    events->clear();
    group->SelectCurrentTab();
    // Index 5 is past the two buttons, so not even the deselecting pass runs.
    EXPECT_TRUE(events->empty());
    group->tabs.pop_back();
    group->SelectTab(group->tabButtons[1].get());
    // With two buttons and one page, button 1 is still deselected, but nothing is activated and
    // "selected 1" does not follow.
    EXPECT_THAT(*events, ElementsAre("deselected 0", "deactive Page0", "deselected 1"))
        << "no page 1 any more";
}

} // namespace
} // namespace Zarvo
