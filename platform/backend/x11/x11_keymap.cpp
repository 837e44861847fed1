#include "platform/backend/x11/x11_keymap.h"

#include <X11/keysym.h>

#include <array>

namespace backend::x11 {

namespace {

struct KeyEntry {
    KeySym keySym;
    unsigned virtualKey;
};

// Keys whose virtual key does not follow from their symbol by a range (letters, digits, function
// keys, keypad digits are handled below). Left and right modifiers share one virtual key, as
// the key messages report them.
constexpr std::array kKeys{
    KeyEntry{XK_BackSpace, 0x08},
    KeyEntry{XK_Tab, 0x09},
    KeyEntry{XK_ISO_Left_Tab, 0x09},
    KeyEntry{XK_Clear, 0x0C},
    KeyEntry{XK_Return, 0x0D},
    KeyEntry{XK_KP_Enter, 0x0D},
    KeyEntry{XK_Shift_L, 0x10},
    KeyEntry{XK_Shift_R, 0x10},
    KeyEntry{XK_Control_L, 0x11},
    KeyEntry{XK_Control_R, 0x11},
    KeyEntry{XK_Alt_L, 0x12},
    KeyEntry{XK_Alt_R, 0x12},
    KeyEntry{XK_Meta_L, 0x12},
    KeyEntry{XK_Meta_R, 0x12},
    KeyEntry{XK_ISO_Level3_Shift, 0x12},
    KeyEntry{XK_Pause, 0x13},
    KeyEntry{XK_Caps_Lock, 0x14},
    KeyEntry{XK_Escape, 0x1B},
    KeyEntry{XK_space, 0x20},
    KeyEntry{XK_Prior, 0x21},
    KeyEntry{XK_Next, 0x22},
    KeyEntry{XK_End, 0x23},
    KeyEntry{XK_Home, 0x24},
    KeyEntry{XK_Left, 0x25},
    KeyEntry{XK_Up, 0x26},
    KeyEntry{XK_Right, 0x27},
    KeyEntry{XK_Down, 0x28},
    KeyEntry{XK_Select, 0x29},
    KeyEntry{XK_Execute, 0x2B},
    KeyEntry{XK_Print, 0x2C},
    KeyEntry{XK_Insert, 0x2D},
    KeyEntry{XK_Delete, 0x2E},
    KeyEntry{XK_Help, 0x2F},
    KeyEntry{XK_Super_L, 0x5B},
    KeyEntry{XK_Super_R, 0x5C},
    KeyEntry{XK_Menu, 0x5D},
    KeyEntry{XK_KP_Multiply, 0x6A},
    KeyEntry{XK_KP_Add, 0x6B},
    KeyEntry{XK_KP_Separator, 0x6C},
    KeyEntry{XK_KP_Subtract, 0x6D},
    KeyEntry{XK_KP_Decimal, 0x6E},
    KeyEntry{XK_KP_Divide, 0x6F},
    KeyEntry{XK_Num_Lock, 0x90},
    KeyEntry{XK_Scroll_Lock, 0x91},
    KeyEntry{XK_semicolon, 0xBA},
    KeyEntry{XK_equal, 0xBB},
    KeyEntry{XK_comma, 0xBC},
    KeyEntry{XK_minus, 0xBD},
    KeyEntry{XK_period, 0xBE},
    KeyEntry{XK_slash, 0xBF},
    KeyEntry{XK_grave, 0xC0},
    KeyEntry{XK_bracketleft, 0xDB},
    KeyEntry{XK_backslash, 0xDC},
    KeyEntry{XK_bracketright, 0xDD},
    KeyEntry{XK_apostrophe, 0xDE},
    KeyEntry{XK_less, 0xE2},
    // The keypad's navigation meanings (NumLock off).
    KeyEntry{XK_KP_Home, 0x24},
    KeyEntry{XK_KP_Left, 0x25},
    KeyEntry{XK_KP_Up, 0x26},
    KeyEntry{XK_KP_Right, 0x27},
    KeyEntry{XK_KP_Down, 0x28},
    KeyEntry{XK_KP_Prior, 0x21},
    KeyEntry{XK_KP_Next, 0x22},
    KeyEntry{XK_KP_End, 0x23},
    KeyEntry{XK_KP_Begin, 0x0C},
    KeyEntry{XK_KP_Insert, 0x2D},
    KeyEntry{XK_KP_Delete, 0x2E},
};

constexpr unsigned kVirtualKeyNumpad0 = 0x60;
constexpr unsigned kVirtualKeyF1 = 0x70;
constexpr int kFunctionKeys = 24;

bool IsKeypad(KeySym keySym) {
    return keySym >= XK_KP_Space && keySym <= XK_KP_Equal;
}

unsigned Lookup(KeySym keySym) {
    if (keySym >= XK_a && keySym <= XK_z) {
        return static_cast<unsigned>(keySym - XK_a) + 'A';
    }
    if (keySym >= XK_A && keySym <= XK_Z) {
        return static_cast<unsigned>(keySym - XK_A) + 'A';
    }
    if (keySym >= XK_0 && keySym <= XK_9) {
        return static_cast<unsigned>(keySym - XK_0) + '0';
    }
    if (keySym >= XK_F1 && keySym < XK_F1 + kFunctionKeys) {
        return static_cast<unsigned>(keySym - XK_F1) + kVirtualKeyF1;
    }
    if (keySym >= XK_KP_0 && keySym <= XK_KP_9) {
        return static_cast<unsigned>(keySym - XK_KP_0) + kVirtualKeyNumpad0;
    }
    for (const KeyEntry& entry : kKeys) {
        if (entry.keySym == keySym) {
            return entry.virtualKey;
        }
    }
    return 0;
}

} // namespace

unsigned VirtualKeyFromKeySym(KeySym unshifted, KeySym shifted) {
    // A keypad key means a digit or a movement depending on NumLock, which only the symbol
    // under the event's modifiers knows; every other key is named by its first level, so that
    // Shift+1 is still the key '1'.
    if (IsKeypad(unshifted) || IsKeypad(shifted)) {
        return Lookup(shifted);
    }
    const unsigned virtualKey = Lookup(unshifted);
    return virtualKey != 0 ? virtualKey : Lookup(shifted);
}

} // namespace backend::x11
