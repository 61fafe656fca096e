/*
 * Records the GUI calls of a frame as commands for later drawing. GUI and GUILayout are static
 * fronts that copy the current colour and depth into each command, so later changes affect only
 * later calls. GUILayout also moves a shared vertical cursor. A frame hook clears the commands and
 * the cursor, but colour and depth carry over to the next frame.
 */
#include "engine/graphics/immediate_gui.h"

#include <algorithm>
#include <memory>

namespace engine {

ImmediateGui::ImmediateGui()
{
    // A new frame of OnGUI calls starts from nothing.
    hook_ = Runtime::current()->AddFrameHook(FrameOrder::immediateGui, [this] {
        commands_.clear();
        layoutY = 0.0f;
    });
}

ImmediateGui::~ImmediateGui()
{
    if (Runtime* runtime = Runtime::current()) {
        runtime->RemoveFrameHook(hook_);
    }
}

void ImmediateGui::Add(GuiCommand command)
{
    commands_.push_back(std::move(command));
}

std::vector<GuiCommand> ImmediateGui::DrawOrder() const
{
    std::vector<GuiCommand> ordered = commands_;
    // The sort must be stable to keep call order within a depth: A, B and C at depths 0, 5 and 0
    // come out as B, A, C.
    std::stable_sort(ordered.begin(), ordered.end(),
        [](const GuiCommand& a, const GuiCommand& b) { return a.depth > b.depth; });
    return ordered;
}

Color GUI::color()
{
    const ImmediateGui* gui = GetOrAddSubsystem<ImmediateGui>();
    return gui != nullptr ? gui->color : Color::white;
}

void GUI::SetColor(const Color& color)
{
    if (ImmediateGui* gui = GetOrAddSubsystem<ImmediateGui>()) {
        gui->color = color;
    }
}

int32_t GUI::depth()
{
    const ImmediateGui* gui = GetOrAddSubsystem<ImmediateGui>();
    return gui != nullptr ? gui->depth : 0;
}

void GUI::SetDepth(int32_t depth)
{
    if (ImmediateGui* gui = GetOrAddSubsystem<ImmediateGui>()) {
        gui->depth = depth;
    }
}

void GUI::DrawTexture(const Rect& position, const Texture* texture)
{
    ImmediateGui* gui = GetOrAddSubsystem<ImmediateGui>();
    if (gui == nullptr || texture == nullptr) {
        return;
    }
    // Only the pointer is stored, so the texture must live as long as the command is in use.
    gui->Add({GuiCommandKind::Texture, position, texture, gui->color, gui->depth, {}});
}

void GUI::Label(const Rect& position, std::string_view text)
{
    if (ImmediateGui* gui = GetOrAddSubsystem<ImmediateGui>()) {
        gui->Add({GuiCommandKind::Label, position, nullptr, gui->color, gui->depth, std::string(text)});
    }
}

void GUILayout::Space(float pixels)
{
    if (ImmediateGui* gui = GetOrAddSubsystem<ImmediateGui>()) {
        gui->layoutY += pixels;
    }
}

void GUILayout::Label(std::string_view text)
{
    if (ImmediateGui* gui = GetOrAddSubsystem<ImmediateGui>()) {
        gui->Add({GuiCommandKind::Label, Rect(0.0f, gui->layoutY, kWidth, kLineHeight), nullptr, gui->color,
            gui->depth, std::string(text)});
        // Two labels take y 0 and 21; after Space(10) the next control starts at 52.
        gui->layoutY += kLineHeight;
    }
}

std::string GUILayout::TextField(std::string_view text, int32_t maxLength)
{
    std::string shown(text);
    // A negative limit means no limit. The size is counted in bytes.
    if (maxLength >= 0 && shown.size() > static_cast<size_t>(maxLength)) {
        // Cut at a character boundary: never inside a UTF-8 sequence.
        size_t cut = static_cast<size_t>(maxLength);
        // Continuation bytes look like 10xxxxxx, so this steps back to the start of a character:
        // "aé" is 3 bytes, and a limit of 2 gives "a".
        while (cut > 0 && (static_cast<unsigned char>(shown[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        shown.resize(cut);
    }
    if (ImmediateGui* gui = GetOrAddSubsystem<ImmediateGui>()) {
        gui->Add({GuiCommandKind::TextField, Rect(0.0f, gui->layoutY, kWidth, kLineHeight), nullptr,
            gui->color, gui->depth, shown});
        gui->layoutY += kLineHeight;
    }
    return shown;
}

} // namespace engine
