#pragma once
// Fills a filled image from one amount to another. An image without a sprite, or one that is not
// of the filled type, is left alone with a warning.

#include "engine/core/object.h"
#include "uikit/Animation/Provider/TweenBaseProvider.h"

namespace engine {
class Image;
}

namespace Plintra {

class FillAmountProvider : public TweenBaseProvider {
public:
    FillAmountProvider() = default;
    FillAmountProvider(const FillAmountProvider&) = default;
    ~FillAmountProvider() override;

    engine::Boxed GetStartValue() override { return from; }
    engine::Boxed GetEndValue() override { return to; }
    void ProgressTween(bool isPlayBackwards) override;
    // Puts back the fill the last play found.
    void Stop() override;

    engine::Ref<engine::Image> image;
    float from = 0.0f;
    float to = 0.0f;
    float initialFillAmount = 0.0f;

private:
    bool played_ = false;
};

} // namespace Plintra
