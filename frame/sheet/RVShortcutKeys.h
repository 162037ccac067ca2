// The map's own keys, which work on the map without a menu: Forward Delete, the arrows,
// Tab, Space, Return, Enter and Insert, each with the modifiers it must be pressed with
// and the command it runs. The table is fixed; nothing is customised or stored.
#pragma once

#include <Qt>
#include <cstdint>
#include <span>

class RVShortcutKeys {
public:
    struct Row {
        // Exactly these of Shift, Ctrl, Alt and Meta are held.
        Qt::KeyboardModifiers modifiers;
        int keyCode;
        uint32_t command;
        // The command's key in the window's command table.
        const char* commandKey;
        // Handed to the delegate with the command.
        int64_t flag;
    };

    static std::span<const Row> defaultTable();
};
