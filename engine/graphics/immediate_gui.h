#pragma once
// Immediate-mode drawing from OnGUI: textures and text fields in GUI coordinates (pixels from the
// top-left corner). Each frame's commands are recorded; the renderer draws them after the frame's
// OnGUI calls, lower depth in front.

#include "engine/core/color.h"
#include "engine/core/rect.h"
#include "engine/core/runtime.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Texture;

enum class GuiCommandKind : int32_t {
    Texture = 0,
    TextField = 1,
    Label = 2,
};

struct GuiCommand {
    GuiCommandKind kind = GuiCommandKind::Texture;
    Rect position; // GUI pixels from the top-left
    const Texture* texture = nullptr;
    Color color = Color::white;
    int32_t depth = 0;
    std::string text;
};

class ImmediateGui : public Subsystem {
public:
    ImmediateGui();
    ~ImmediateGui() override;

    // The frame's commands in draw order: by depth, highest first; equal depths in call order.
    std::vector<GuiCommand> DrawOrder() const;
    std::span<const GuiCommand> commands() const { return commands_; }

    void Add(GuiCommand command);
    Color color = Color::white;
    int32_t depth = 0;
    float layoutY = 0.0f; // the automatic layout's cursor

private:
    std::vector<GuiCommand> commands_;
    int hook_ = 0;
};

struct GUI {
    static Color color();
    static void SetColor(const Color& color);
    static int32_t depth();
    static void SetDepth(int32_t depth);
    static void DrawTexture(const Rect& position, const Texture* texture);
    static void Label(const Rect& position, std::string_view text);
};

// Automatic layout: controls stacked from the top-left, one line each.
struct GUILayout {
    static constexpr float kLineHeight = 21.0f;
    static constexpr float kWidth = 240.0f;

    static void Space(float pixels);
    static void Label(std::string_view text);
    // Shows `text` cut to `maxLength` characters and returns it (no keyboard editing).
    static std::string TextField(std::string_view text, int32_t maxLength = -1);
};

} // namespace engine
