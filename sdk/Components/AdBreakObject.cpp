/*
 * Passes the countdown text to the overlay's text element, if there is one.
 */
#include "sdk/Components/AdBreakObject.h"

#include "engine/ui/text.h"

void AdBreakObject::SetCountText(std::string_view countText)
{
    if (_textCount) {
        _textCount->SetText(countText);
    }
}
