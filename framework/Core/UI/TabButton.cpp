#include "framework/Core/UI/TabButton.h"

#include "framework/Core/UI/TabGroup.h"

namespace Zarvo {

void TabButton::OnPointerClick(engine::PointerEventData& /*eventData*/)
{
    Select();
}

void TabButton::Select()
{
    if (TabGroup* group = _tabGroup.get()) {
        group->SelectTab(this);
    }
    onTabSelected.Invoke();
}

void TabButton::DeSelect()
{
    onTabDeselected.Invoke();
}

void TabButton::Initialize(TabGroup* group, int32_t index_)
{
    _tabGroup = group;
    index = index_;
}

} // namespace Zarvo
