#include "framework/Core/UI/TabGroup.h"

#include "framework/Core/UI/Tab.h"
#include "framework/Core/UI/TabButton.h"

namespace Zarvo {

Tab* TabGroup::TabAt(int32_t index) const
{
    return index >= 0 && static_cast<size_t>(index) < tabs.size() ? tabs[static_cast<size_t>(index)].get()
                                                                  : nullptr;
}

void TabGroup::Initialize()
{
    for (size_t i = 0; i < tabButtons.size(); ++i) {
        if (TabButton* button = tabButtons[i].get()) {
            button->Initialize(this, static_cast<int32_t>(i));
        }
    }
    for (const auto& tab : tabs) {
        if (tab) {
            tab->Initialize();
        }
    }
    _tabSelected = defaultTab >= 0 && static_cast<size_t>(defaultTab) < tabButtons.size()
        ? tabButtons[static_cast<size_t>(defaultTab)]
        : nullptr;
}

void TabGroup::SelectCurrentTab()
{
    if (TabButton* selected = _tabSelected.get()) {
        selected->Select();
    }
}

void TabGroup::SelectTab(TabButton* button)
{
    ResetTab();
    _tabSelected = button;
    if (button == nullptr) {
        return;
    }
    if (Tab* tab = TabAt(button->Index())) {
        tab->Active();
    }
}

void TabGroup::ResetTab()
{
    for (size_t i = 0; i < tabButtons.size(); ++i) {
        if (TabButton* button = tabButtons[i].get()) {
            button->DeSelect();
        }
        if (Tab* tab = TabAt(static_cast<int32_t>(i))) {
            tab->DeActive();
        }
    }
}

} // namespace Zarvo
