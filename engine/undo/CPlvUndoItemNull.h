// The seven marker kinds, which change nothing in a map: the empty step 'null', the
// markers of a command run ('anll'), of a text-list synchronisation ('snll') and of a
// clipboard synchronisation ('cnll') that the undo manager records, and the run and
// synchronisation kinds 'uixr', 'uiss' and 'uics', registered but made by nothing.
// Undo passes over 'null', 'anll' and 'uixr' by their codes and redo also over 'snll'
// and 'uiss'; the others run the base flow with no saved place, whose text step answers
// true, so at most a selection is cancelled.
#pragma once

#include <cstdint>

#include "engine/undo/CPlvUndoItem.h"
#include "engine/undo/PlvUndoNames.h"

// The display name keys of the engine string table.
inline constexpr const char* PLVUNDO_NAME_NONE = nullptr;
inline constexpr const char PLVUNDO_NAME_INPUT_STRING[] = "ENGINE_IDS_UNDO_ITEM_INPUT_STRING";
inline constexpr const char PLVUNDO_NAME_CLIPBOARD_SYNC[] = "ENGINE_IDS_UNDO_ITEM_CLIPBOARD_SYNC";

template <class Kind, uint32_t Code, const char* NameKey, bool TopicStep>
class CPlvUndoItemMarker : public CPlvUndoItem {
public:
    uint32_t GetTypeCode() override { return Code; }
    bool GetDisplayName(wchar_t* buffer, int32_t capacity) override
    {
        return PlvUndoLoadName(NameKey, buffer, capacity);
    }
    PLVUNDOITEMINFO* _GetUndoItemInfo() override { return &s_info; }

    inline static PLVUNDOITEMINFO s_info{Code, PlvNewUndoItem<Kind>, nullptr};

protected:
    bool _UndoRedoTopic(IPlvMarker*, CPlvTopicPos2*, bool, uint8_t) override { return TopicStep; }
    bool _UndoRedoText(IPlvMarker*, CPlvListPos2&, bool, uint8_t) override { return true; }
    bool _IsReservedFlag(uint32_t, uint32_t) override { return true; }
};

class CPlvUndoItemNull : public CPlvUndoItemMarker<CPlvUndoItemNull, PLVUNDO_NULL, PLVUNDO_NAME_NONE, false> {
protected:
    bool _IsTextItem() override { return true; }
};
class CPlvUndoItemAxonRunNull
    : public CPlvUndoItemMarker<CPlvUndoItemAxonRunNull, PLVUNDO_AXONRUNNULL, PLVUNDO_NAME_NONE, false> {};
class CPlvUndoItemSublistSyncNull : public CPlvUndoItemMarker<CPlvUndoItemSublistSyncNull, PLVUNDO_SUBLISTSYNCNULL,
                                                              PLVUNDO_NAME_INPUT_STRING, false> {};
class CPlvUndoItemClipboardSyncNull
    : public CPlvUndoItemMarker<CPlvUndoItemClipboardSyncNull, PLVUNDO_CLIPBOARDSYNCNULL, PLVUNDO_NAME_INPUT_STRING,
                                false> {};
class CPlvUndoItemAxonRun : public CPlvUndoItemMarker<CPlvUndoItemAxonRun, PLVUNDO_AXONRUN, PLVUNDO_NAME_NONE, true> {};
class CPlvUndoItemSublistSync
    : public CPlvUndoItemMarker<CPlvUndoItemSublistSync, PLVUNDO_SUBLISTSYNC, PLVUNDO_NAME_INPUT_STRING, true> {};
class CPlvUndoItemClipboardSync
    : public CPlvUndoItemMarker<CPlvUndoItemClipboardSync, PLVUNDO_CLIPBOARDSYNC, PLVUNDO_NAME_CLIPBOARD_SYNC, true> {};
