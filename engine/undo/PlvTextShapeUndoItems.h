// The undo items of text formatting as the text property handlers record them: made by
// the undo subsystem's maker, initialised before the change is made, and handed to the
// sheet's undo manager. The undo subsystem installs the maker when the engine starts;
// until then no item can be made, and an apply that must record fails as it does when
// memory runs out.
#pragma once

#include <cstdint>

#include "engine/undo/IPlvUndoItem.h"
#include "foundation/KwzSlot.h"

class CKwzPara;
class CKwzParaPos;
class CPlvCharShapeCtx;
class CPlvList;
class CPlvListPos;
class CPlvParaShapeCtx;
class CPlvRangeTagShapeCtx;
class IPlvMarker;
struct tagPLVNERVEPOS;

// 'cshp': the character shapes of the text from a list position to a paragraph position.
// Undo puts the saved runs back; redo applies the saved context again.
class IPlvUndoItemCharShape : public virtual IPlvUndoItem {
public:
    // Saves the start, the end cell, a copy of the context and the runs of every
    // paragraph from the first to the last; false when they cannot be saved.
    virtual bool _Init(IPlvMarker* marker, const CPlvListPos& from, const CKwzParaPos& to,
                       const CPlvCharShapeCtx& context) = 0;
};

// 'pshp': the shapes of the paragraphs from first to last of the list.
class IPlvUndoItemParaShape : public virtual IPlvUndoItem {
public:
    virtual bool _Init(IPlvMarker* marker, CPlvList* list, CKwzPara* first, CKwzPara* last,
                       const CPlvParaShapeCtx& context) = 0;
};

// 'pnum': one numbering replaced by another throughout the map (with all clear, from the
// caret's paragraph on).
class IPlvUndoItemParaNumbering : public virtual IPlvUndoItem {
public:
    virtual bool _Init(IPlvMarker* marker, const CPlvListPos& caret, uint32_t oldID, uint32_t newID, bool all) = 0;
};

// 'rtsh': the range tags of one kind from a list position to a paragraph position.
class IPlvUndoItemRangeTagShape : public virtual IPlvUndoItem {
public:
    virtual bool _Init(IPlvMarker* marker, const CPlvListPos& from, const CKwzParaPos& to,
                       const CPlvRangeTagShapeCtx& context) = 0;
};

// 'pgna': the whole map paginated; keeps the caret's map position.
class IPlvUndoItemPaginateAll : public virtual IPlvUndoItem {
public:
    virtual bool _Init(const tagPLVNERVEPOS& caret) = 0;
};

// The maker of each kind: a new item without references, or null.
struct PLVTEXTSHAPEUNDOMAKER {
    IPlvUndoItemCharShape* (*newCharShape)() = nullptr;
    IPlvUndoItemParaShape* (*newParaShape)() = nullptr;
    IPlvUndoItemParaNumbering* (*newParaNumbering)() = nullptr;
    IPlvUndoItemRangeTagShape* (*newRangeTagShape)() = nullptr;
    IPlvUndoItemPaginateAll* (*newPaginateAll)() = nullptr;
};

// The installed maker; empty before the undo subsystem installs one and after it leaves.
struct PlvTextShapeUndoMaker : KwzSlot<PLVTEXTSHAPEUNDOMAKER, PlvTextShapeUndoMaker> {};
