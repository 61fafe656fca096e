#pragma once
// The button of one page of a tab group. A click or tap selects it; its event lists (filled on the
// template) tell the screen when it is selected and deselected.

#include "engine/core/action.h"
#include "engine/core/behaviour.h"
#include "engine/ui/execute_events.h"

#include <cstdint>

namespace Zarvo {

class TabGroup;

class TabButton : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    // Selects the button.
    void OnPointerClick(engine::PointerEventData& eventData) override;
    // The group's SelectTab with this button, then onTabSelected.
    virtual void Select();
    // onTabDeselected.
    virtual void DeSelect();

    void Initialize(TabGroup* group, int32_t index);
    int32_t Index() const { return index; }

    int32_t index = 0;
    engine::Event<> onTabSelected;
    engine::Event<> onTabDeselected;

private:
    engine::Ref<TabGroup> _tabGroup;
};

} // namespace Zarvo
