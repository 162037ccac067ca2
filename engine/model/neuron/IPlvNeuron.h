// The interface through which the host, the commands and the views reach a topic.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

struct tagRECT;

class CPlvNeuron;
class IPlvCtrl;
class IPlvSoma;
struct PLVCTRLINFO;

class IPlvNeuron : public IUnknown {
public:
    // The topic as a control.
    virtual IPlvCtrl* GetCtrl() = 0;
    // Identity across copies and files.
    virtual _GUID GetGUID() = 0;
    // Position in the map's pre-order numbering.
    virtual uint32_t GetID() = 0;
    virtual CPlvNeuron* GetParent() = 0;
    virtual CPlvNeuron* GetPrevSibling() = 0;
    virtual CPlvNeuron* GetNextSibling() = 0;
    // No children; with the flag, callout children do not count either.
    virtual bool IsChildless(bool calloutsOnly) = 0;
    virtual int64_t GetChildCount() = 0;
    virtual bool HasChild() = 0;
    // The child at the 1-based cursor, which moves on to the next child, or to 0 after
    // the last one; a cursor outside the children answers null and becomes 0.
    virtual CPlvNeuron* GetNextChild(int32_t* cursor) = 0;
    // Items of a control id (0 any kind), counting the main text box.
    virtual int32_t GetSomaCount(uint32_t ctrlID) = 0;
    virtual int32_t GetSomaIndex(uint32_t ctrlID) = 0;
    virtual IPlvSoma* GetNextSoma(int32_t* cursor, uint32_t ctrlID) = 0;
    // The growth direction, inherited from the ancestors when asked.
    virtual uint32_t GetGrowthDir(bool inherit) = 0;
    virtual uint32_t GetKind() = 0;
    virtual bool IsOutline() = 0;
    virtual uint32_t GetOutlineDepth() = 0;
    virtual uint32_t GetFiberAnchor() = 0;
    virtual bool IsUserDefinedLayout() = 0;
    virtual bool IsAutoTextWrap() = 0;
    virtual bool IsNoteUnrolled() = 0;
    virtual bool IsCollapsed() = 0;
    virtual uint32_t GetCatalog() = 0;
    virtual uint32_t GetFiberCatalog() = 0;
    // The offsets of the layout result of view 0 (0 without one).
    virtual int32_t GetMappingHorzOffset() = 0;
    virtual int32_t GetMappingVertOffset() = 0;
    virtual int32_t GetHorzLocalOffset() = 0;
    virtual int32_t GetVertLocalOffset() = 0;
    virtual int32_t GetSpacingToParent() = 0;
    virtual int32_t GetSpacingBetweenSiblings() = 0;
    virtual uint32_t GetPictureWrap() = 0;
    virtual uint32_t GetPictureHorzAlign() = 0;
    virtual uint32_t GetPictureVertAlign() = 0;
    // The topic's rectangle at its place in the view, with its shown branch (the topic
    // alone when collapsed) and its boundary; KWZ_S_OK.
    virtual PRESULT GetBranchRect(tagRECT* rect, int32_t view) = 0;
    virtual uint32_t GetMappingGrowthSide() = 0;
    virtual int32_t GetTextWrapWidth() = 0;
    virtual const PLVCTRLINFO* GetCtrlInfo() = 0;
    virtual CPlvNeuron* GetNeuron() = 0;
};
