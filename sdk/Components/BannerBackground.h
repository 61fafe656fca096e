#pragma once
// A coloured band behind the banner, so that the banner never floats over the game: laid out to the
// banner's height (with the unsafe band on its side) at the screen's bottom or top edge. Show and
// hide take effect on the next drain of the main-thread queue; nothing shows while the band is
// switched off or banners are.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "sdk/Data/AdUnitConfig.h"

namespace engine {
class Canvas;
class Image;
class RectTransform;
} // namespace engine

class BannerBackground : public engine::Behaviour {
public:
    void Awake() override;

    void Show(Mavik::Data::AdUnitSize adBannerSize, Mavik::Data::AdUnitPosition adPosition);
    void Show();
    void Hide();

    bool IsShowing() const { return _isShowing; }

    // Set in the editor.
    engine::Ref<engine::Canvas> _canvasUI;
    engine::Ref<engine::Image> _bannerBackground;
    engine::Ref<engine::RectTransform> _rectBackground;

private:
    static bool IsAllowed();
    void Layout(Mavik::Data::AdUnitSize adBannerSize, Mavik::Data::AdUnitPosition adPosition);
    void Activate();

    Mavik::Data::AdUnitSize _curAdBannerSize = Mavik::Data::AdUnitSize::None;
    Mavik::Data::AdUnitPosition _curAdPosition = Mavik::Data::AdUnitPosition::Bottom;
    bool _isShowing = false;
};
