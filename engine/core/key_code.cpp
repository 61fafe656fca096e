/*
 * Translates between key codes and their text names, in both directions, from one constant table.
 * A compile-time check first proves that the table is unambiguous, and an array indexed by code is
 * then derived from it. Finding a code scans the table, while finding a name is a single array
 * read. Everything is built at compile time, so the lookups need no set-up and share no mutable
 * state.
 */
#include "engine/core/key_code.h"

#include "engine/core/ascii.h"

#include <array>

namespace engine {

namespace {

// One row of the table; name views a string literal, so it stays valid for the whole run.
struct NamedKey {
    KeyCode code;
    std::string_view name;
};

// The single source for both directions: a new key needs one row here and nothing else in this
// file. Row order has no effect on results. Similar keys need distinct names, so the keypad uses
// brackets ("[0]" against "0"), and KeypadEnter is "enter" while Return is "return".
constexpr NamedKey namedKeys[] = {
    {KeyCode::A, "a"},
    {KeyCode::B, "b"},
    {KeyCode::C, "c"},
    {KeyCode::D, "d"},
    {KeyCode::E, "e"},
    {KeyCode::F, "f"},
    {KeyCode::G, "g"},
    {KeyCode::H, "h"},
    {KeyCode::I, "i"},
    {KeyCode::J, "j"},
    {KeyCode::K, "k"},
    {KeyCode::L, "l"},
    {KeyCode::M, "m"},
    {KeyCode::N, "n"},
    {KeyCode::O, "o"},
    {KeyCode::P, "p"},
    {KeyCode::Q, "q"},
    {KeyCode::R, "r"},
    {KeyCode::S, "s"},
    {KeyCode::T, "t"},
    {KeyCode::U, "u"},
    {KeyCode::V, "v"},
    {KeyCode::W, "w"},
    {KeyCode::X, "x"},
    {KeyCode::Y, "y"},
    {KeyCode::Z, "z"},
    {KeyCode::Alpha0, "0"},
    {KeyCode::Alpha1, "1"},
    {KeyCode::Alpha2, "2"},
    {KeyCode::Alpha3, "3"},
    {KeyCode::Alpha4, "4"},
    {KeyCode::Alpha5, "5"},
    {KeyCode::Alpha6, "6"},
    {KeyCode::Alpha7, "7"},
    {KeyCode::Alpha8, "8"},
    {KeyCode::Alpha9, "9"},
    {KeyCode::Keypad0, "[0]"},
    {KeyCode::Keypad1, "[1]"},
    {KeyCode::Keypad2, "[2]"},
    {KeyCode::Keypad3, "[3]"},
    {KeyCode::Keypad4, "[4]"},
    {KeyCode::Keypad5, "[5]"},
    {KeyCode::Keypad6, "[6]"},
    {KeyCode::Keypad7, "[7]"},
    {KeyCode::Keypad8, "[8]"},
    {KeyCode::Keypad9, "[9]"},
    {KeyCode::KeypadPeriod, "[.]"},
    {KeyCode::KeypadDivide, "[/]"},
    {KeyCode::KeypadMultiply, "[*]"},
    {KeyCode::KeypadMinus, "[-]"},
    {KeyCode::KeypadPlus, "[+]"},
    {KeyCode::KeypadEnter, "enter"},
    {KeyCode::KeypadEquals, "equals"},
    {KeyCode::UpArrow, "up"},
    {KeyCode::DownArrow, "down"},
    {KeyCode::LeftArrow, "left"},
    {KeyCode::RightArrow, "right"},
    {KeyCode::Insert, "insert"},
    {KeyCode::Home, "home"},
    {KeyCode::End, "end"},
    {KeyCode::PageUp, "page up"},
    {KeyCode::PageDown, "page down"},
    {KeyCode::F1, "f1"},
    {KeyCode::F2, "f2"},
    {KeyCode::F3, "f3"},
    {KeyCode::F4, "f4"},
    {KeyCode::F5, "f5"},
    {KeyCode::F6, "f6"},
    {KeyCode::F7, "f7"},
    {KeyCode::F8, "f8"},
    {KeyCode::F9, "f9"},
    {KeyCode::F10, "f10"},
    {KeyCode::F11, "f11"},
    {KeyCode::F12, "f12"},
    {KeyCode::F13, "f13"},
    {KeyCode::F14, "f14"},
    {KeyCode::F15, "f15"},
    {KeyCode::Backspace, "backspace"},
    {KeyCode::Tab, "tab"},
    {KeyCode::Return, "return"},
    {KeyCode::Escape, "escape"},
    {KeyCode::Space, "space"},
    {KeyCode::Delete, "delete"},
    {KeyCode::RightShift, "right shift"},
    {KeyCode::LeftShift, "left shift"},
    {KeyCode::RightControl, "right ctrl"},
    {KeyCode::LeftControl, "left ctrl"},
    {KeyCode::RightAlt, "right alt"},
    {KeyCode::LeftAlt, "left alt"},
    {KeyCode::RightCommand, "right cmd"},
    {KeyCode::LeftCommand, "left cmd"},
    {KeyCode::CapsLock, "caps lock"},
    {KeyCode::Numlock, "numlock"},
    {KeyCode::ScrollLock, "scroll lock"},
    {KeyCode::Pause, "pause"},
    {KeyCode::Clear, "clear"},
    {KeyCode::Mouse0, "mouse 0"},
    {KeyCode::Mouse1, "mouse 1"},
    {KeyCode::Mouse2, "mouse 2"},
    {KeyCode::Mouse3, "mouse 3"},
    {KeyCode::Mouse4, "mouse 4"},
    {KeyCode::Mouse5, "mouse 5"},
    {KeyCode::Mouse6, "mouse 6"},
    {KeyCode::JoystickButton0, "joystick button 0"},
    {KeyCode::JoystickButton1, "joystick button 1"},
    {KeyCode::JoystickButton2, "joystick button 2"},
    {KeyCode::JoystickButton3, "joystick button 3"},
    {KeyCode::JoystickButton4, "joystick button 4"},
    {KeyCode::JoystickButton5, "joystick button 5"},
    {KeyCode::JoystickButton6, "joystick button 6"},
    {KeyCode::JoystickButton7, "joystick button 7"},
    {KeyCode::JoystickButton8, "joystick button 8"},
    {KeyCode::JoystickButton9, "joystick button 9"},
    {KeyCode::JoystickButton10, "joystick button 10"},
    {KeyCode::JoystickButton11, "joystick button 11"},
    {KeyCode::JoystickButton12, "joystick button 12"},
    {KeyCode::JoystickButton13, "joystick button 13"},
    {KeyCode::JoystickButton14, "joystick button 14"},
    {KeyCode::JoystickButton15, "joystick button 15"},
    {KeyCode::JoystickButton16, "joystick button 16"},
    {KeyCode::JoystickButton17, "joystick button 17"},
    {KeyCode::JoystickButton18, "joystick button 18"},
    {KeyCode::JoystickButton19, "joystick button 19"},
    {KeyCode::Exclaim, "!"},
    {KeyCode::DoubleQuote, "\""},
    {KeyCode::Hash, "#"},
    {KeyCode::Dollar, "$"},
    {KeyCode::Percent, "%"},
    {KeyCode::Ampersand, "&"},
    {KeyCode::Quote, "'"},
    {KeyCode::LeftParen, "("},
    {KeyCode::RightParen, ")"},
    {KeyCode::Asterisk, "*"},
    {KeyCode::Plus, "+"},
    {KeyCode::Comma, ","},
    {KeyCode::Minus, "-"},
    {KeyCode::Period, "."},
    {KeyCode::Slash, "/"},
    {KeyCode::Colon, ":"},
    {KeyCode::Semicolon, ";"},
    {KeyCode::Less, "<"},
    {KeyCode::Equals, "="},
    {KeyCode::Greater, ">"},
    {KeyCode::Question, "?"},
    {KeyCode::At, "@"},
    {KeyCode::LeftBracket, "["},
    {KeyCode::Backslash, "\\"},
    {KeyCode::RightBracket, "]"},
    {KeyCode::Caret, "^"},
    {KeyCode::Underscore, "_"},
    {KeyCode::BackQuote, "`"},
    {KeyCode::LeftCurlyBracket, "{"},
    {KeyCode::Pipe, "|"},
    {KeyCode::RightCurlyBracket, "}"},
    {KeyCode::Tilde, "~"},
};

// Compares each row with all later ones. The quadratic cost falls on the build alone, because the
// static_assert below is the one caller.
constexpr bool TableIsConsistent()
{
    for (size_t i = 0; i < std::size(namedKeys); ++i) {
        const NamedKey& key = namedKeys[i];
        const auto code = static_cast<int32_t>(key.code);
        // The upper bound keeps every code a valid index into namesByCode. An empty name is
        // refused because KeyName returns an empty view to mean that there is no name.
        if (code <= 0 || code >= keyCodeCount || key.name.empty()) {
            return false;
        }
        // Lookup ignores case, so rows named "A" and "a" would pass the duplicate test below yet
        // both match the same input. Requiring lower case closes that gap; digits and punctuation
        // pass unchanged.
        for (char c : key.name) {
            if (AsciiLower(c) != c) {
                return false;
            }
        }
        // Starting at i + 1 visits each pair once and never compares a row with itself.
        for (size_t j = i + 1; j < std::size(namedKeys); ++j) {
            if (namedKeys[j].code == key.code || namedKeys[j].name == key.name) {
                return false;
            }
        }
    }
    return true;
}
static_assert(TableIsConsistent(), "every key has one lower-case name and every name one key");

// The inverse of namedKeys, with the numeric code as the index. Slots without a row keep the empty
// view they were initialised with, and slot 0 is one of them because the check above refuses code
// 0.
constexpr std::array<std::string_view, keyCodeCount> namesByCode = [] {
    std::array<std::string_view, keyCodeCount> names{};
    for (const NamedKey& key : namedKeys) {
        // In range because the static_assert has already checked every code against keyCodeCount.
        names[static_cast<size_t>(key.code)] = key.name;
    }
    return names;
}();

} // namespace

// "Page Up" and "PAGE UP" both find PageUp, but "pageup" finds nothing, since spaces count. An
// empty name gives nullopt because no row has one.
std::optional<KeyCode> KeyCodeFromName(std::string_view name)
{
    // At most one row can match, so returning the first hit is enough.
    for (const NamedKey& key : namedKeys) {
        if (EqualsIgnoringAsciiCase(name, key.name)) {
            return key.code;
        }
    }
    return std::nullopt;
}

// Gives the lower-case name, or an empty view for a code that is out of range or has no row. For a
// listed key, passing the result to KeyCodeFromName returns the same code.
std::string_view KeyName(KeyCode code)
{
    // Kept signed so that a negative value is caught by the range test; as size_t, -1 would turn
    // into a huge index.
    const auto index = static_cast<int32_t>(code);
    if (index < 0 || index >= keyCodeCount) {
        return {};
    }
    return namesByCode[static_cast<size_t>(index)];
}

} // namespace engine
