// Text scans that report uniform runs over a selection to a handler: runs of one
// character shape, groups of neighbouring paragraphs of one paragraph shape, runs of one
// range-tag shape. The handler derives from a scan and answers the run callback (false
// stops the scan); a callback that changed the text calls _SetChanged, and the scan then
// invalidates the layout of the list concerned.
#pragma once

#include <cstdint>

#include "engine/select/scan/CPlvNerveScan.h"

class CPlvCharShape;
class CPlvCharShapeCtx;
class CPlvParaShape;
class CPlvParaShapeCtx;
class CPlvRangeTagShape;
class IKwzCharShape;

class CPlvShapeRunScan : public CPlvNerveScan {
public:
    void _SetChanged() { m_shapeFlags |= kChanged; }
    // A shape was changed since the scan last started.
    bool _GetShapeChanged() const { return (m_shapeFlags & kApplied) != 0; }

protected:
    // Enters the controls of the mask, with every list, and starts the text scan.
    bool _StartShapeScan(uint32_t enterMask);
    // The stretch of the paragraph inside the scan's range: from the start's index in
    // its paragraph, to the end's index in its paragraph, else the whole paragraph.
    void _GetStretch(const CKwzPara* para, uint32_t* begin, uint32_t* end) const;
    // Invalidates the list from the place when a callback changed it, once per list.
    void _InvalidateIfChanged(CPlvList* list, CKwzPara* para, uint32_t index);

    static constexpr uint8_t kApplied = 0x1;
    static constexpr uint8_t kChanged = 0x2;
    uint8_t m_shapeFlags = 0;
    CPlvList* m_lastInvalidated = nullptr;
};

class CPlvCharShapeScan : public CPlvShapeRunScan {
public:
    // False when the scan cannot start or a callback stops it.
    bool _DoScan(uint32_t enterMask);
    // Gives the cells [start, end) of the paragraph the shape and marks the scan
    // changed; false when the shape cannot be stored.
    bool _ChangeShape(CKwzPara* para, uint32_t start, uint32_t end, const CPlvCharShape& shape);
    // The same with the run's own shape (the shape at start) changed by the context's
    // specified properties.
    bool _ApplyContext(CKwzPara* para, uint32_t start, uint32_t end, const CPlvCharShapeCtx& context);

protected:
    virtual bool _OnCharShapeRun(CKwzPara* para, uint32_t start, uint32_t end, IKwzCharShape* shape) = 0;
};

class CPlvParaShapeScan : public CPlvShapeRunScan {
public:
    // Neighbouring paragraphs of one shape id in one list are one group; a paragraph of
    // another shape, or one in another list (text of a control the scan entered), starts
    // the next group. False when the scan cannot start or a callback stops it.
    bool _DoScan(uint32_t enterMask);
    // Gives the paragraphs of the group being reported, first through last along their
    // list, a new shape id for the shape; never past the list's last paragraph. False,
    // nothing changed, when the shape cannot be stored.
    bool _ApplyParaShape(CKwzPara* first, CKwzPara* last, const CPlvParaShape& shape);
    // The same with the group's own shape (the first paragraph's) changed by the
    // context's specified properties.
    bool _ApplyContext(CKwzPara* first, CKwzPara* last, const CPlvParaShapeCtx& context);

protected:
    virtual bool _OnParaShapeGroup(CKwzPara* first, CKwzPara* last, uint32_t shapeID) = 0;

private:
    bool _ReportGroup(CKwzPara* first, CKwzPara* last);

    CPlvList* m_groupList = nullptr;
};

class CPlvRangeTagShapeScan : public CPlvShapeRunScan {
public:
    // Runs of the tags of type; false when the scan cannot start or a callback stops it.
    bool _DoScan(uint32_t enterMask, uint32_t type);
    // Sets the shape's tag over the cells [start, end) of the paragraph (value -1 removes
    // the kind's tags there) and marks the scan changed; false when the tag cannot be
    // stored.
    bool _ChangeShape(CKwzPara* para, uint32_t start, uint32_t end, const CPlvRangeTagShape& shape);

protected:
    virtual bool _OnRangeTagRun(CKwzPara* para, uint32_t start, uint32_t end, const CPlvRangeTagShape& shape) = 0;
};
