// What the user-interface layer asks about one text position: the position meant is one
// the object reads live (a list position, mode 0, or one with its char-end mark, mode 1)
// or its own copy (mode 2). Made as BaseComObject<CPlvTextPosInfo>; every query on a null
// position answers 0, false or null.
#pragma once

#include <cstdint>

#include "engine/model/nerve/CPlvTopicPos2.h"
#include "foundation/BaseComObject.h"

class CPlvCtrl;
class CPlvRootNerve;

class CPlvTextPosInfo : public BaseComObjectRoot, public IUnknown {
public:
    CPlvTextPosInfo() = default;
    virtual ~CPlvTextPosInfo() = default;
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

    // The position as a saved record with its char-end mark.
    void _GetTextPos(tagPLVTEXTPOS* record) const;
    // 0, 1: in a top-level list; 2: in its list's first paragraph; 3: in the last; 4, 5: at
    // the caret begin (end) of its paragraph; 6: at the caret begin of the first
    // paragraph; 7: at the caret end of the last. Other kinds false.
    bool _IsTextPos(int kind) const;
    // The control that holds the position's list, or null.
    CPlvCtrl* _GetParentCtrl() const;

private:
    const CPlvListPos* m_ref = nullptr;
    const CPlvListPos2* m_ref2 = nullptr;
    CPlvListPos2 m_own;
    uint8_t m_mode = 2;
};
