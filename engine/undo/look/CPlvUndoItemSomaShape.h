// The drawing shapes of one kind of attached item changed ('rsps' relationships, 'pips'
// pictures, 'bups' boundaries): one item, or every item of the kind on one topic, with
// the ids they had and the context applied. Redo applies the context again through the
// kind's presentation handler.
#pragma once

#include <cstdint>

#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/undo/CPlvUndoItem.h"
#include "engine/undo/PlvLookUndoItems.h"
#include "engine/undo/look/CPlvHeldShapes.h"

class IPlvSomaShapeHandler;

inline constexpr uint32_t PLVUNDO_RELATIONSHIPSHAPE = PlvUndoTypeCode("rsps");
inline constexpr uint32_t PLVUNDO_PICTURESHAPE = PlvUndoTypeCode("pips");
inline constexpr uint32_t PLVUNDO_BOUNDARYSHAPE = PlvUndoTypeCode("bups");

class CPlvUndoItemSomaShape : public CPlvUndoItem, public IPlvUndoItemSomaShape {
public:
    bool _Init(IPlvMarker* marker, CPlvNerve* nerve, CPlvNeuron* topic, CPlvSoma* item,
               const IPresentShapeCtx* context) override;
    bool GetDisplayName(wchar_t* buffer, int32_t capacity) override;

protected:
    bool _UndoRedoTopic(IPlvMarker* marker, CPlvTopicPos2* caret, bool undo, uint8_t pass) override;
    // The items still show the shapes an undo would give back.
    bool _ChangesNothing(IPlvMarker* marker) override;

    // The control id of the kind's items, its handler, and the key of its name.
    virtual uint32_t _GetSomaKind() const = 0;
    virtual IPlvSomaShapeHandler* _GetHandler(IPlvMarker* marker) const = 0;
    virtual const char* _GetNameKey() const = 0;

private:
    // The item of the kind at the position; null when the item there is of another kind.
    CPlvSoma* SomaAt(const CPlvNervePos& place) const;

    // An item was given: the place is on it and one id is kept.
    bool m_onItem = false;
    CPlvShapeCtxCopy m_context;
    CPlvHeldShapeIDs m_formerIDs;
};

class CPlvUndoItemRelationshipShape : public CPlvUndoItemSomaShape {
public:
    uint32_t GetTypeCode() override { return PLVUNDO_RELATIONSHIPSHAPE; }
    PLVUNDOITEMINFO* _GetUndoItemInfo() override { return &s_info; }
    inline static PLVUNDOITEMINFO s_info{PLVUNDO_RELATIONSHIPSHAPE, PlvNewUndoItem<CPlvUndoItemRelationshipShape>,
                                         nullptr};

protected:
    uint32_t _GetSomaKind() const override { return PLVCTRLID_RELATIONSHIP; }
    IPlvSomaShapeHandler* _GetHandler(IPlvMarker* marker) const override;
    const char* _GetNameKey() const override { return "ENGINE_IDS_UNDO_ITEM_CHANGE_PRESNETSHAP_RELATIONSHIP"; }
};

class CPlvUndoItemPictureShape : public CPlvUndoItemSomaShape {
public:
    uint32_t GetTypeCode() override { return PLVUNDO_PICTURESHAPE; }
    PLVUNDOITEMINFO* _GetUndoItemInfo() override { return &s_info; }
    inline static PLVUNDOITEMINFO s_info{PLVUNDO_PICTURESHAPE, PlvNewUndoItem<CPlvUndoItemPictureShape>, nullptr};

protected:
    uint32_t _GetSomaKind() const override { return PLVCTRLID_PICTURE; }
    IPlvSomaShapeHandler* _GetHandler(IPlvMarker* marker) const override;
    const char* _GetNameKey() const override { return "ENGINE_IDS_UNDO_ITEM_CHANGE_PRESNETSHAP_PICTURE"; }
};

class CPlvUndoItemBoundaryShape : public CPlvUndoItemSomaShape {
public:
    uint32_t GetTypeCode() override { return PLVUNDO_BOUNDARYSHAPE; }
    PLVUNDOITEMINFO* _GetUndoItemInfo() override { return &s_info; }
    inline static PLVUNDOITEMINFO s_info{PLVUNDO_BOUNDARYSHAPE, PlvNewUndoItem<CPlvUndoItemBoundaryShape>, nullptr};

protected:
    uint32_t _GetSomaKind() const override { return PLVCTRLID_BOUNDARY; }
    IPlvSomaShapeHandler* _GetHandler(IPlvMarker* marker) const override;
    const char* _GetNameKey() const override { return "ENGINE_IDS_UNDO_ITEM_CHANGE_PRESNETSHAP_BOUNDARY"; }
};
