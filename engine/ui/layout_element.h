#pragma once
// How UI elements join in automatic layout, and a component that states an element's sizes.
//
// A layout element has, per axis, a minimum size, a preferred size and a flexible size (its share
// of the space left once every element has its preferred size). Layout runs in four passes over a
// subtree: horizontal inputs (children before parents), horizontal layout (parents before
// children), then the same two for the vertical axis, so heights may depend on widths.

#include "engine/core/behaviour.h"

#include <cstdint>

namespace engine {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;

    // Compute the sizes below for one axis; the horizontal pass comes first.
    virtual void CalculateLayoutInputHorizontal() = 0;
    virtual void CalculateLayoutInputVertical() = 0;

    // A negative value means "not set by this element".
    virtual float minWidth() const = 0;
    virtual float preferredWidth() const = 0;
    virtual float flexibleWidth() const = 0;
    virtual float minHeight() const = 0;
    virtual float preferredHeight() const = 0;
    virtual float flexibleHeight() const = 0;
    // Of several elements on one object, the values of the highest priority count.
    virtual int32_t layoutPriority() const = 0;
};

// Places or sizes rectangles, one axis at a time.
class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// A controller that places and sizes its children.
class ILayoutGroup : public ILayoutController { };

// An element that may ask its layout group to leave it out.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

// Overrides an object's layout sizes: each value left at -1 is not set here. With ignoreLayout,
// layout groups neither place nor size the object.
class LayoutElement : public Behaviour, public ILayoutElement, public ILayoutIgnorer {
public:
    LayoutElement() = default;
    LayoutElement(const LayoutElement&) = default;
    ~LayoutElement() override;

    bool ignoreLayout() const override { return ignoreLayout_; }
    void SetIgnoreLayout(bool ignore) { ignoreLayout_ = ignore; }

    void CalculateLayoutInputHorizontal() override { }
    void CalculateLayoutInputVertical() override { }

    float minWidth() const override { return minWidth_; }
    void SetMinWidth(float value) { minWidth_ = value; }
    float preferredWidth() const override { return preferredWidth_; }
    void SetPreferredWidth(float value) { preferredWidth_ = value; }
    float flexibleWidth() const override { return flexibleWidth_; }
    void SetFlexibleWidth(float value) { flexibleWidth_ = value; }
    float minHeight() const override { return minHeight_; }
    void SetMinHeight(float value) { minHeight_ = value; }
    float preferredHeight() const override { return preferredHeight_; }
    void SetPreferredHeight(float value) { preferredHeight_ = value; }
    float flexibleHeight() const override { return flexibleHeight_; }
    void SetFlexibleHeight(float value) { flexibleHeight_ = value; }
    int32_t layoutPriority() const override { return layoutPriority_; }
    void SetLayoutPriority(int32_t priority) { layoutPriority_ = priority; }

private:
    bool ignoreLayout_ = false;
    float minWidth_ = -1.0f;
    float preferredWidth_ = -1.0f;
    float flexibleWidth_ = -1.0f;
    float minHeight_ = -1.0f;
    float preferredHeight_ = -1.0f;
    float flexibleHeight_ = -1.0f;
    int32_t layoutPriority_ = 1;
};

} // namespace engine
