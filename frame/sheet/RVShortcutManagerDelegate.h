// Whoever runs the command of a shortcut key: the sheet view whose window heard the key.
#pragma once

#include <QString>
#include <cstdint>

class RVShortcutManagerDelegate {
public:
    virtual ~RVShortcutManagerDelegate() = default;

    virtual void performAxonCommand(uint64_t axonID, const QString& commandKey, int64_t flag) = 0;
};
