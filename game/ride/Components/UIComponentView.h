#pragma once
// The empty screen base of the upgrade screen: a view that adds nothing to the framework's.

#include "framework/Core/UI/View.h"

class UIComponentView : public Zarvo::View {
public:
    UIComponentView() = default;
    UIComponentView(const UIComponentView&) = default;
    ~UIComponentView() override = default;
};
