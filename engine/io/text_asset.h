#pragma once
// A text or binary asset (a table, a localisation file, bytes read from an archive).

#include "engine/core/object.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TextAsset : public Object {
public:
    TextAsset(std::string name, std::string text)
        : Object(std::move(name))
        , text_(std::move(text))
    {
    }

    const std::string& text() const { return text_; }
    std::vector<uint8_t> bytes() const { return {text_.begin(), text_.end()}; }
    int64_t dataSize() const { return static_cast<int64_t>(text_.size()); }

private:
    std::string text_;
};

} // namespace engine
