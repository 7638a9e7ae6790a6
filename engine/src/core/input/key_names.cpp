/*
 * Turns a key code into the text shown for it: a fixed table is searched first, and a key without
 * a row falls back to the character its code stands for. The table is constant and nothing else is
 * kept, so the result depends on the key alone.
 */
#include "core/input/key_names.h"

#include <algorithm>
#include <iterator>

namespace engine {

namespace {

// One row of the table. The names are string literals and live as long as the program, so a plain
// pointer is enough. A key should have one row, because the search stops at the first.
struct KeyName {
    godot::Key key;
    const char *name;
};

// Letters and digits need no entry: they show as themselves.
constexpr KeyName KEY_NAMES[] = {
    {godot::KEY_ESCAPE, "Escape"},
    {godot::KEY_TAB, "Tab"},
    {godot::KEY_BACKTAB, "Backtab"},
    {godot::KEY_BACKSPACE, "Backspace"},
    {godot::KEY_ENTER, "Enter"},
    {godot::KEY_KP_ENTER, "Kp Enter"},
    {godot::KEY_INSERT, "Insert"},
    {godot::KEY_DELETE, "Delete"},
    {godot::KEY_PAUSE, "Pause"},
    {godot::KEY_PRINT, "Print"},
    {godot::KEY_SYSREQ, "SysReq"},
    {godot::KEY_CLEAR, "Clear"},
    {godot::KEY_HOME, "Home"},
    {godot::KEY_END, "End"},
    {godot::KEY_LEFT, "Left"},
    {godot::KEY_UP, "Up"},
    {godot::KEY_RIGHT, "Right"},
    {godot::KEY_DOWN, "Down"},
    {godot::KEY_PAGEUP, "PageUp"},
    {godot::KEY_PAGEDOWN, "PageDown"},
    {godot::KEY_SHIFT, "Shift"},
    {godot::KEY_CTRL, "Ctrl"},
    {godot::KEY_META, "Meta"},
    {godot::KEY_ALT, "Alt"},
    {godot::KEY_CAPSLOCK, "CapsLock"},
    {godot::KEY_NUMLOCK, "NumLock"},
    {godot::KEY_SCROLLLOCK, "ScrollLock"},
    {godot::KEY_F1, "F1"},
    {godot::KEY_F2, "F2"},
    {godot::KEY_F3, "F3"},
    {godot::KEY_F4, "F4"},
    {godot::KEY_F5, "F5"},
    {godot::KEY_F6, "F6"},
    {godot::KEY_F7, "F7"},
    {godot::KEY_F8, "F8"},
    {godot::KEY_F9, "F9"},
    {godot::KEY_F10, "F10"},
    {godot::KEY_F11, "F11"},
    {godot::KEY_F12, "F12"},
    {godot::KEY_KP_MULTIPLY, "Kp Multiply"},
    {godot::KEY_KP_DIVIDE, "Kp Divide"},
    {godot::KEY_KP_SUBTRACT, "Kp Subtract"},
    {godot::KEY_KP_PERIOD, "Kp Period"},
    {godot::KEY_KP_ADD, "Kp Add"},
    {godot::KEY_KP_0, "Kp 0"},
    {godot::KEY_KP_1, "Kp 1"},
    {godot::KEY_KP_2, "Kp 2"},
    {godot::KEY_KP_3, "Kp 3"},
    {godot::KEY_KP_4, "Kp 4"},
    {godot::KEY_KP_5, "Kp 5"},
    {godot::KEY_KP_6, "Kp 6"},
    {godot::KEY_KP_7, "Kp 7"},
    {godot::KEY_KP_8, "Kp 8"},
    {godot::KEY_KP_9, "Kp 9"},
    {godot::KEY_MENU, "Menu"},
    {godot::KEY_UNKNOWN, "Unknown"},
    {godot::KEY_SPACE, "Space"},
    {godot::KEY_EXCLAM, "Exclam"},
    {godot::KEY_QUOTEDBL, "QuoteDbl"},
    {godot::KEY_NUMBERSIGN, "NumberSign"},
    {godot::KEY_DOLLAR, "Dollar"},
    {godot::KEY_PERCENT, "Percent"},
    {godot::KEY_AMPERSAND, "Ampersand"},
    {godot::KEY_APOSTROPHE, "Apostrophe"},
    {godot::KEY_PARENLEFT, "ParenLeft"},
    {godot::KEY_PARENRIGHT, "ParenRight"},
    {godot::KEY_ASTERISK, "Asterisk"},
    {godot::KEY_PLUS, "Plus"},
    {godot::KEY_COMMA, "Comma"},
    {godot::KEY_MINUS, "Minus"},
    {godot::KEY_PERIOD, "Period"},
    {godot::KEY_SLASH, "Slash"},
    {godot::KEY_COLON, "Colon"},
    {godot::KEY_SEMICOLON, "Semicolon"},
    {godot::KEY_LESS, "Less"},
    {godot::KEY_EQUAL, "Equal"},
    {godot::KEY_GREATER, "Greater"},
    {godot::KEY_QUESTION, "Question"},
    {godot::KEY_AT, "At"},
    {godot::KEY_BRACKETLEFT, "BracketLeft"},
    {godot::KEY_BACKSLASH, "BackSlash"},
    {godot::KEY_BRACKETRIGHT, "BracketRight"},
    {godot::KEY_ASCIICIRCUM, "AsciiCircum"},
    {godot::KEY_UNDERSCORE, "UnderScore"},
    {godot::KEY_QUOTELEFT, "QuoteLeft"},
    {godot::KEY_BRACELEFT, "BraceLeft"},
    {godot::KEY_BAR, "Bar"},
    {godot::KEY_BRACERIGHT, "BraceRight"},
    {godot::KEY_ASCIITILDE, "AsciiTilde"},
};

} // namespace

// Goes through the rows in order and compares the whole code, so a code with modifier bits added
// to it matches no row; callers pass the bare key.
godot::String key_name(godot::Key p_key) {
    const auto found = std::find_if(std::begin(KEY_NAMES), std::end(KEY_NAMES),
                                    [p_key](const KeyName &p_entry) { return p_entry.key == p_key; });
    // KEY_SPACE has a row and gives "Space", where its own character would be invisible. KEY_A has
    // none: its code is 65, and chr(65) gives "A". A key that produces no character, such as a
    // function key, needs a row, since the fallback would read its code as a character.
    return found != std::end(KEY_NAMES) ? godot::String(found->name) : godot::String::chr(int64_t(p_key));
}

} // namespace engine
