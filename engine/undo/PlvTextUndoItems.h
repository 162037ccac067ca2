// The undo items of text editing as the editing controller records them: made by the
// undo subsystem's maker, initialised by the controller and handed to the sheet's undo
// manager. The undo subsystem installs the maker when the engine starts; until then no
// item can be made, and a change that must be recorded fails as it does when memory
// runs out.
#pragma once

#include <cstdint>

#include "engine/undo/IPlvUndoItem.h"
#include "engine/undo/IPlvUndoManager.h"
#include "engine/undo/PlvUndoItemMaking.h"
#include "foundation/KwzSlot.h"

class CKwzPara;
class CPlvCharStyleSet;
class CPlvList;
class CPlvListPos;
class IKwzParameterSet;
class IPlvMarker;
struct tagPLVTEXTPOS;

// 'inpt': a typing step in one paragraph, made before the change. It keeps the plain
// position, the removed cells' text and character style (read from the list), the typed
// text and the shape candidate. Consecutive steps of one run merge into one item. Undo
// and redo replay it through the controller's typing primitive without recording.
class IPlvUndoItemInputText : public virtual IPlvUndoItem {
public:
    virtual bool _Init(IPlvMarker* marker, const CPlvListPos& position, uint32_t removed, const wchar_t* text,
                       uint32_t inserted, const CPlvCharStyleSet& candidate) = 0;
};

// 'inst': a run of printable characters inserted at the position (the place before the
// run) with the shape candidate; made after the change.
class IPlvUndoItemInsertText : public virtual IPlvUndoItem {
public:
    virtual bool _Init(IPlvMarker* marker, const CPlvListPos& position, uint32_t count, const wchar_t* text,
                       const CPlvCharStyleSet& candidate) = 0;
};

// 'insc': one control inserted at the position; made after the change. For an id of 32
// or more the item keeps a copy of the set (false when it cannot be copied); for a
// control code value stands in the set's place.
class IPlvUndoItemInsertCtrl : public virtual IPlvUndoItem {
public:
    virtual bool _Init(IPlvMarker* marker, const CPlvListPos& position, uint32_t id, IKwzParameterSet* set,
                       uint32_t value) = 0;
};

// 'rept': cells overwritten by a text; made before the change, it keeps the replaced
// cells' text and the new text.
class IPlvUndoItemReplaceText : public virtual IPlvUndoItem {
public:
    virtual bool _Init(IPlvMarker* marker, const CPlvListPos& position, uint32_t cells, const wchar_t* text,
                       uint32_t length) = 0;
};

// 'indt': cells of one paragraph inserted or deleted. As a deletion the initialisation
// keeps the cells and the character shape of each, then deletes them through the
// controller (cells blanked first); mark is the plain place of a field mark the deletion
// starts at, or null.
class IPlvUndoItemInsDelText : public virtual IPlvUndoItem {
public:
    virtual bool _Init(IPlvMarker* marker, bool insertion, const CPlvListPos& position, uint32_t count,
                       const tagPLVTEXTPOS* mark) = 0;
};

// 'indl': a run of whole paragraphs inserted or deleted. As a deletion the
// initialisation tells the map's positions, has the run's anchored shape objects placed
// again and takes the paragraphs out of the list through the controller, keeping them.
class IPlvUndoItemInsDelList : public virtual IPlvUndoItem {
public:
    virtual bool _Init(IPlvMarker* marker, bool insertion, CPlvList* list, CKwzPara* first, uint32_t count) = 0;
};

// 'splk': a paragraph split or two paragraphs joined, with the attributes of both
// paragraphs (CPlvSplitLinkSave) so that either can be taken back exactly. A split is
// saved from its position; a join first from the first paragraph, then from the join
// point with whether the second paragraph's leading controls moved.
class IPlvUndoItemSplitLinkPara : public virtual IPlvUndoItem {
public:
    virtual void _SaveSplit(IPlvMarker* marker, const CPlvListPos& position) = 0;
    virtual void _SaveLinkAttr(IPlvMarker* marker, CPlvList* list, CKwzPara* para) = 0;
    virtual void _SaveLinkPos(const CPlvListPos& position, bool moved) = 0;
};

// 'sbrk': the break bits of the position's paragraph about to change to flags & 0x1c;
// the item keeps the paragraph's whole old break value.
class IPlvUndoItemSetBreak : public virtual IPlvUndoItem {
public:
    virtual bool _Init(IPlvMarker* marker, const CPlvListPos& position, uint32_t flags) = 0;
};

// The maker of each kind: a new item without references, or null.
struct PLVTEXTUNDOMAKER {
    IPlvUndoItemInputText* (*newInputText)() = nullptr;
    IPlvUndoItemInsertText* (*newInsertText)() = nullptr;
    IPlvUndoItemInsertCtrl* (*newInsertCtrl)() = nullptr;
    IPlvUndoItemReplaceText* (*newReplaceText)() = nullptr;
    IPlvUndoItemInsDelText* (*newInsDelText)() = nullptr;
    IPlvUndoItemInsDelList* (*newInsDelList)() = nullptr;
    IPlvUndoItemSplitLinkPara* (*newSplitLinkPara)() = nullptr;
    IPlvUndoItemSetBreak* (*newSetBreak)() = nullptr;
};

// The installed maker; empty before the undo subsystem installs one and after it leaves.
struct PlvTextUndoMaker : KwzSlot<PLVTEXTUNDOMAKER, PlvTextUndoMaker> {};

// A new item of the maker's kind holding one reference for the caller (see
// PlvNewUndoItem).
template <class Item>
Item* PlvNewTextUndoItem(IPlvUndoManager& undo, Item* (*PLVTEXTUNDOMAKER::*maker)())
{
    return PlvNewUndoItem(undo, PlvTextUndoMaker::Get().*maker);
}
