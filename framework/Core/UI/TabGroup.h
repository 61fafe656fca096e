#pragma once
// Switches the pages of a screen: one button per page (tabButtons[i] goes with tabs[i]), one page
// active at a time. Selecting deselects every button and deactivates every page first, then
// activates the chosen page; the chosen button then raises its selected event.

#include "engine/core/behaviour.h"

#include <cstdint>
#include <vector>

namespace Zarvo {

class Tab;
class TabButton;

class TabGroup : public engine::Behaviour {
public:
    // Gives every button the group and its index, initialises every page and takes the button at
    // defaultTab as the selected one, without selecting it yet.
    void Initialize();
    // Selects the button taken as selected.
    void SelectCurrentTab();
    // ResetTab, then the button becomes the selected one and its page is activated.
    void SelectTab(TabButton* button);
    // For each button in order: DeSelect it, then DeActive its page.
    void ResetTab();

    TabButton* TabSelected() const { return _tabSelected.get(); }

    std::vector<engine::Ref<TabButton>> tabButtons;
    std::vector<engine::Ref<Tab>> tabs;
    int32_t defaultTab = 0;

private:
    Tab* TabAt(int32_t index) const;

    engine::Ref<TabButton> _tabSelected;
};

} // namespace Zarvo
