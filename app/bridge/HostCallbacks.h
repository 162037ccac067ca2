// The host's side of the engine's callback table: drawing contexts, the window callbacks
// of the sheet views, texts and host messages. Each reaches the application through the
// bridge that started the engine; without one it answers that call's failure.
#pragma once

#include <cstdint>

#include "engine/shell/FrameApiImage.h"

class HostCallbacks {
public:
    // Fills every callback this host serves; the others stay null.
    static void fill(VeroRareZorezezar& table);

    static int64_t dispatcher(uint32_t code, void* pointer, uint64_t word);
    static int32_t getDPI();
    static bool loadString(const char* table, const char* key, wchar_t* buffer, int capacity);
    static CGraphicsContext* getCGContext();
    static CGraphicsContext* getCGContextWithSize(const int32_t* size, int64_t scale);
    static bool writeImageContext(CGraphicsContext* context, const wchar_t* path, int64_t length, const int32_t* crop);
    static void releaseCGContext(CGraphicsContext* context);
    static void releaseAndClearCGContext(CGraphicsContext* context);
    static bool getClientRect(int32_t windowID, int32_t* rect);
    static void invalidateRect(int32_t windowID, const int32_t* rect, bool erase);
    static void scrollWindow(int32_t windowID, int32_t dx, int32_t dy, bool isOffset);
    static void setContentSize(int32_t windowID, const int32_t* size);
    // The box {x, y, width, height} is signed: a topic partly scrolled out lies left of
    // or above the visible corner.
    static void showTextBox(int32_t windowID, const int32_t* rect);
    // A missing point record opens the menu at the visible corner.
    static void showContextMenu(int32_t windowID, const int32_t* point);
    static void showNextRelationshipMessage(bool show);
    static bool getUserName(wchar_t* buffer, int64_t length);
    static bool getFontNameForFamilyName(const wchar_t* family, wchar_t* name, int64_t capacity);
    // The configuration's font list as the engine reads it (HostFontList).
    static bool getFontList(const wchar_t** text, uint32_t* length);
    // The selection changed: the kinds 1, 3, 11, 12 and 13 go to the notify portal
    // 0x42015 as a selection value, which no service of the portal map serves yet.
    static void rangeNotify(int32_t kind);
};
