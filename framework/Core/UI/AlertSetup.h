#pragma once
// What a confirmation or notice popup shows: filled by the caller and handed to the alert as the
// first item of its data (boxed, the box keeping it alive).

#include "engine/core/action.h"
#include "engine/core/object.h"

#include <string>

namespace Zarvo {

class AlertSetup : public engine::Object {
public:
    AlertSetup() = default;
    AlertSetup(const AlertSetup&) = default;
    AlertSetup& operator=(const AlertSetup& other)
    {
        title = other.title;
        message = other.message;
        onOk = other.onOk;
        onCancel = other.onCancel;
        timeHide = other.timeHide;
        return *this;
    }
    ~AlertSetup() override = default;

    // A record's text form is its class name.
    std::string ToString() const override { return "Zarvo.AlertSetup"; }

    std::string title;
    std::string message;
    engine::Action<> onOk;
    engine::Action<> onCancel;
    // Seconds of real time until the alert closes by itself; 0 or less: never.
    float timeHide = 0.0f;
};

} // namespace Zarvo
