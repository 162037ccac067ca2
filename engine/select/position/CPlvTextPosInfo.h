// The object behind IPlvTextPosInfo: the position meant is one the object reads live (a
// list position, mode 0, or one with its char-end mark, mode 1) or its own copy (mode 2).
// Made as BaseComObject<CPlvTextPosInfo>; every query on a null position answers 0, false
// or null.
#pragma once

#include <cstdint>

#include "engine/model/nerve/CPlvTopicPos2.h"
#include "engine/select/IPlvTextPosInfo.h"
#include "engine/text/char/CPlvCharShapeRunEx.h"
#include "foundation/BaseComObject.h"

class CPlvRootNerve;
class CPlvShapeHolder;

class CPlvTextPosInfo : public BaseComObjectRoot, public IPlvTextPosInfo {
public:
    CPlvTextPosInfo() = default;
    ~CPlvTextPosInfo() override = default;
    CPlvTextPosInfo(const CPlvTextPosInfo&) = delete;
    CPlvTextPosInfo& operator=(const CPlvTextPosInfo&) = delete;

    // By reference the object reads the position as it stands whenever asked; otherwise
    // it keeps a copy.
    void _Set(const CPlvListPos* pos, bool byReference);
    void _Set(const CPlvListPos2* pos, bool byReference);
    // A copy of the saved record resolved exactly on the map (the paragraph's end
    // allowed); false, nothing changed, when its list or paragraph is gone.
    bool _Set(CPlvRootNerve* root, const tagPLVTEXTPOS& record);
    int _GetMode() const { return m_mode; }
    // The position meant; the char-end mark is clear for a referenced list position.
    const CPlvListPos& _GetPos() const;
    void _GetPos2(CPlvListPos2* out) const;

    void _GetTextPos(tagPLVTEXTPOS* record) const override;
    bool _IsTextPos(int kind) const override;
    uint8_t _GetParaBreak() const override;
    CPlvCtrl* _GetParentCtrl() const override;
    bool _GetLayoutInfo(tagKWZLAYOUTINFO* info) const override;
    int32_t _GetCtrlChain(PLVCTRLCHAIN* records, bool stopAtTop) const override;
    bool _GetShapes(PLVTEXTSHAPES* shapes) const override;
    int32_t _GetPrintPageNum(int32_t page) const override;
    bool _GetPageStartPos(uint32_t page, tagPLVTEXTPOS* record) const override;
    bool _GetSummary(PLVTEXTSUMMARY* summary) const override;
    int32_t _GetLineNo(int32_t* total, bool ownList) const override;
    bool _GetLineStartPos(int32_t line, tagPLVTEXTPOS* record, bool ownList) const override;
    void _BeginCharShapeRuns(int32_t count) override;
    CPlvCharShape* _NextCharShapeRun(int32_t* begin, int32_t* end) override;
    CPlvCtrl* _GetCtrlAt(int32_t offset) const override;
    CPlvFieldCtrl* _GetEnclosingField() const override;
    bool _GetFieldRange(CPlvCtrl* field, bool excludeBegin, tagPLVTEXTPOS* begin, tagPLVTEXTPOS* end) const override;
    uint32_t _GetParaInstID() const override;
    bool _GetParaNumberText(wchar_t* text) const override;
    const uint32_t* _GetParaText(int32_t* index, int32_t* count) const override;
    int32_t _GetListIndex() const override;
    bool _GetRangeTag(int32_t n, uint32_t* tag, int32_t* begin, int32_t* end) const override;
    CPlvShapePlacement* _GetFirstObject(uint32_t page) const override;
    CPlvShapeObject* _GetNextObject(uint32_t page, CPlvShapePlacement** placement, int32_t* kind) const override;
    uint32_t _GetCtrlIDAt(int32_t offset) const override;
    uint32_t _GetLineCount() const override;
    bool _GetLineRange(uint32_t line, int32_t* begin, int32_t* end) const override;
    bool _HasCtrl(uint32_t mask) const override;

private:
    // The placements of a page of the position's list; null for none.
    const CPlvShapeHolder* _GetPageObjects(uint32_t page) const;
    // The paragraph's cell offset cells past the position; null outside the paragraph.
    const uint32_t* _GetCellAt(int32_t offset) const;
    // The position in the list whose lines are counted (see _GetLineNo) and its line.
    bool _GetLinePlace(bool ownList, CPlvListPos* place, uint32_t* line) const;

    const CPlvListPos* m_ref = nullptr;
    const CPlvListPos2* m_ref2 = nullptr;
    CPlvListPos2 m_own;
    // The run walk, the paragraph it was begun over and the cell it counts from.
    CPlvCharShapeRunEx m_runs;
    const CKwzPara* m_runPara = nullptr;
    uint32_t m_runBase = 0;
    uint8_t m_mode = 2;
};
