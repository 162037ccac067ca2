// The map's pointer cursors by the engine's cursor ids: 0 to 3 the platform's arrow,
// open hand, closed hand and pointing hand; 4 to 30 cursors made from the frame
// pictures, each made once and kept for the process; every other id the arrow. A
// cursor is set on the canvas of the sheet view with the window id.
#pragma once

#include <QCursor>
#include <cstdint>
#include <map>

class RVCursorManager {
public:
    // Sets the id's cursor on the window's canvas; nothing for a window id no view has.
    static void updateCursor(uint32_t windowID, int32_t cursorID);
    // The id's cursor, made on first use.
    static QCursor cursorWithID(int32_t cursorID);
    // The id's picture cursor, kept once made; the arrow, kept nowhere, for an id
    // without a picture.
    static QCursor imageCursorWithID(int32_t cursorID);
    // Whether the id's cursor has been made and kept.
    static bool isCached(int32_t cursorID);
    // The cursor a request set last; the arrow before any.
    static const QCursor& lastCursor() { return LastCursor(); }

private:
    static std::map<int32_t, QCursor>& Cache();
    static QCursor& LastCursor();
};
