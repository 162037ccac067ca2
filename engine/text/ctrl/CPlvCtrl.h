// The base class of every object that lives inside a map: inline fields and column
// definitions, drawing objects, the attached items of a topic and the topic's own
// component. Controls are owned by their containers: AddRef and Release count nothing,
// and the owner destroys a control after _ReleaseCtrl.
//
// A control stands in paragraph text as a group of cells that holds its address. Every
// control that lives is known by its address, so that a group's cells are taken for a
// control only when they hold the address of one (_OfGroup): cells that came from
// anything else are never followed as a pointer.
#pragma once

#include <cstdint>

#include "engine/text/ctrl/IPlvCtrl.h"
#include "engine/text/ctrl/PLVCTRLINFO.h"
#include "params/sets/CKwzParameterSet.h"

class CKwzArchive;
class CKwzDataBlock;
class CKwzXMLBlock;
class CPlvCharShape;
struct CPlvCtrlCh;
class CPlvList;
class CPlvListPos;
class IPlvMarkerCore;
class CPlvNerve;
class CPlvNervePos;
class CPlvNeuron;
class CPlvPara;
class CPlvRootNerveCtx;
class CPlvSoma;
class IKwzShapeMapperCtx;
class IPlvMenuBuilder;
struct PLVCTRLLINKINFO;

// String item of the own property set that keeps the control's name.
inline constexpr uint32_t PLVCTRL_NAME_ITEM = 0x4000;
// Record tag of the body pass of a control's binary form.
inline constexpr uint32_t PLVCTRL_RECORD_PROPERTIES = 137;
// Context-menu command that opens a control's modify dialog.
inline constexpr uint32_t PLVCTRL_CMD_MODIFY = 40462;

class CPlvCtrl : public IPlvCtrl {
public:
    CPlvCtrl();
    CPlvCtrl(const CPlvCtrl&) = delete;
    CPlvCtrl& operator=(const CPlvCtrl&) = delete;

    // ---- IPlvCtrl ---------------------------------------------------------------------
    PRESULT QueryInterface(const _GUID& iid, void** object) override;
    uint64_t AddRef() override;
    uint64_t Release() override;
    uint32_t GetCtrlCh() override;
    uint32_t GetCtrlID() override;
    IUnknown* GetCtrlObject() override;
    IPlvCtrl* GetNextCtrl() override;
    IPlvCtrl* GetPrevCtrl() override;
    bool GetProperties(IKwzParameterSet* set) override;
    bool SetProperties(IKwzParameterSet* set) override;
    void GetUserDesc(wchar_t* buffer) override;
    void GetTextPos(tagPLVTEXTPOS* position, int level) override;
    IKwzParameterSet* GetParameterSet() override;
    const wchar_t* GetName() override;
    bool SetName(const wchar_t* name) override;
    const wchar_t* GetText() override;
    bool SetText(const wchar_t* text) override;
    uint32_t GetItemID() override;
    uint32_t GetCtrlSerial() override;

    ~CPlvCtrl() override;

    // The control whose address the group's pointer cells hold; null when they hold no
    // living control's address.
    static CPlvCtrl* _OfGroup(const CPlvCtrlCh& group);

    // ---- The control's own operations -------------------------------------------------
    // The kind's class record; every concrete kind answers its own.
    virtual const PLVCTRLINFO* _GetCtrlInfo() const = 0;
    virtual uint32_t _GetCtrlID() const;
    // Called once on a control made for insertion into text, before it is anchored;
    // false makes the caller destroy it.
    virtual bool _InitCtrl(CPlvRootNerveCtx* ctx, IKwzParameterSet* set);
    // Asked after insertion; false makes the caller remove the control again.
    virtual bool _IsCtrlValid();
    // Called right before the owner destroys the control.
    virtual void _ReleaseCtrl(CPlvRootNerveCtx* ctx);
    // The control was placed at (or, flags 1, taken from) a cell of a paragraph.
    virtual void _SetAnchor(CPlvRootNerveCtx* ctx, CPlvList* list, CPlvPara* para, int32_t index, uint32_t flags);
    // A new control of the same kind with a copy of the property set; null on failure.
    virtual CPlvCtrl* _Clone(CPlvRootNerveCtx* ctx);
    virtual bool _SetProperty(CKwzParameterSet& set);
    virtual bool _GetProperty(CKwzParameterSet& set);
    // The text lists the control owns.
    virtual CPlvList* _GetFirstList(int flag);
    virtual CPlvList* _GetLastList(int flag);
    virtual CPlvList* _GetNextList(CPlvList* list, int flag);
    virtual CPlvList* _GetPrevList(CPlvList* list, int flag);
    // Where the control stands in text.
    virtual CPlvList* _GetAnchorList();
    virtual CPlvPara* _GetAnchorPara();
    // Neighbours in the map's control chain as last linked.
    virtual CPlvCtrl* _GetNextLink();
    virtual CPlvCtrl* _GetPrevLink();
    // The attached item that contains the control: the control itself when it is an
    // item, else the item reached through the parent controls of the anchor lists;
    // null when a control on the way has no anchor list or the list no parent.
    virtual CPlvSoma* _GetOwnerSoma();
    // The topic of the owning item (a topic's own component answers the topic).
    virtual CPlvNeuron* _GetOwnerNeuron();
    // The branch container of that topic.
    virtual CPlvNerve* _GetOwnerNerve();
    // The binary form: the header pass writes the archive id (and the kind's fixed
    // fields), the body pass the property set as record 137.
    virtual void _Archive(CKwzDataBlock& block, bool header);
    // The XML form: the property set inside an element "m:ctrl".
    virtual void _XMLArchive(CKwzXMLBlock& block);
    virtual void _Refresh();
    // Reports the binary payloads the property set refers to.
    virtual void _EnumBinData(IKwzShapeMapperCtx* collector);
    virtual bool _CreateList(bool testOnly, int kind, bool create, CPlvRootNerveCtx* ctx);
    // Index -1 the first list, -2 the last.
    virtual CPlvList* _GetSubList(int index);
    virtual int _GetSubListIndex(CPlvList* list);
    // Run by the link pass for controls whose character it flags; true when the
    // control's paragraph must be laid out again.
    virtual bool _ValidateID(PLVCTRLLINKINFO* info);
    // The control was anchored, detached (set without interface) or is about to take
    // the set's properties; the base relinks its kind's controls in the first two cases.
    virtual void _InvalidateLink(CPlvRootNerveCtx* ctx, CPlvList* list, CKwzParameterSet& set);
    virtual void _InvalidatePlacement(CPlvCtrl* reference, int index, CPlvList* list);
    virtual void _Notify(CPlvNerve* nerve, uint32_t flags, void* data);
    // Maps a placement in one of the control's lists (or nerves) to the list (nerve)
    // that anchors the control.
    virtual CPlvList* _CalcPlacement(CPlvList* list, int index, IPlvMarkerCore* marker, int* outIndex, int64_t* dx,
                                     int64_t* dy);
    virtual CPlvNerve* _CalcPlacementAt(CPlvNerve* nerve, IPlvMarkerCore* marker, int64_t* dx, int64_t* dy);
    virtual int _GetPlacementIndex(const CPlvListPos& position, IPlvMarkerCore* marker);
    virtual int _GetPlacementIndexAt(const CPlvNervePos& position, IPlvMarkerCore* marker);
    // Undo state of kinds with the snapshot property flag.
    virtual void _SaveSnapshot(CKwzArchive& archive, CKwzParameterSet& set);
    virtual void _RestoreSnapshot(CKwzArchive& archive, CKwzParameterSet& set);
    virtual void _SaveShapeSnapshot(CKwzArchive& archive, CKwzParameterSet& set);
    virtual void _RestoreShapeSnapshot(CKwzArchive& archive);
    virtual const wchar_t* _GetText();
    virtual bool _SetText(const wchar_t* text);
    // The id written in the header pass; read back and checked when loading.
    virtual uint32_t _GetArchiveID() const;
    // Adds the control's context-menu entries; false refuses.
    virtual bool _AddMenuItems(int32_t menuKind, IPlvMenuBuilder* builder);
    virtual uint32_t _GetItemID() const;
    virtual void _SetItemID(uint32_t id);
    virtual uint32_t _GetCtrlSerial() const;
    virtual void _SetCtrlSerial(uint32_t serial);
    // The baseline in percent of the line for the character shape; -1 the default.
    virtual int _GetBaseLineRatio(const CPlvCharShape* shape);

    // Whether other encloses the control: climbs through the parent controls of the
    // anchor lists.
    bool _IsChildOf(const CPlvCtrl* other);
    // Whether a change of the control concerns its anchor: it is anchored and is not the
    // list's parent control.
    bool _PropagationRequired(const CPlvList* list);
    // The same for a branch container: always for an attached item; else when anchored
    // and not the control that holds the branch.
    bool _PropagationRequired(const CPlvNerve* nerve);

    // ---- Answers of the class record ----------------------------------------------------
    uint32_t _GetCtrlCh() const { return _GetCtrlInfo()->_GetCtrlCh(); }
    bool _IsShapeComponent() const { return _GetCtrlInfo()->_IsShapeComponent(); }
    bool _IsSomaComponent() const { return _GetCtrlInfo()->_IsSomaComponent(); }
    uint32_t _GetPropertyFlag() const { return _GetCtrlInfo()->_GetPropertyFlag(); }

    // The layout of the anchor list is invalid from the control's place on.
    void _InvalidateAnchor(CPlvList* list, bool flag);
    // Asks the list to relink the controls of this control's character; nothing
    // without a root context.
    void _InvalidateCtrlLink(CPlvRootNerveCtx* ctx, CPlvList* list);

    // ---- The map's control chain, written by the link pass ------------------------------
    void _SetNextLink(CPlvCtrl* next) { m_next = next; }
    void _SetPrevLink(CPlvCtrl* prev) { m_prev = prev; }
    // The chain's own neighbours: map-wide walks follow these, whatever a kind answers
    // through _GetNextLink and _GetPrevLink.
    CPlvCtrl* _GetChainNext() const { return m_next; }
    CPlvCtrl* _GetChainPrev() const { return m_prev; }

    // The own property set (empty wrapper when there is none).
    CKwzParameterSet& _GetPropertySet() { return m_properties; }
    const CKwzParameterSet& _GetPropertySet() const { return m_properties; }

protected:
    // Creates the own property set (set id 560) when there is none.
    bool _EnsurePropertySet();
    // Removes an item of the own property set and drops the set once it is empty.
    void _RemovePropertyItem(uint32_t id);
    // A string item of a nested set of the own property set; null when there is none.
    const wchar_t* _GetNestedString(uint32_t setID, uint32_t item) const;
    // Stores the string there, creating the sets as needed; an empty or null string
    // removes the nested set (and a property set left empty).
    bool _SetNestedString(uint32_t setID, uint32_t item, const wchar_t* text);

private:
    // Brings the links of the map that holds the anchor list up to date; nothing for a
    // control that stands in no text.
    void _UpdateAnchorLink();

    uint32_t m_serial = 0;
    CPlvCtrl* m_next = nullptr;
    CPlvCtrl* m_prev = nullptr;
    CKwzParameterSet m_properties;
};
