// The root branch container of a map, with the context that every operation on the map
// receives. A sheet holds one (CPlvSheetNerve); an editing controller that works on a
// private map holds another (CPlvMarkerNerve).
#pragma once

#include <cstdint>

#include "engine/model/CPlvNerve.h"
#include "engine/model/CPlvRootNerveCtx.h"

class CPlvSheet;

class CPlvRootNerve : public CPlvNerve {
public:
    explicit CPlvRootNerve(CPlvSheet* sheet);
    // Marks the map invalid and destroys every topic with the root's context.
    ~CPlvRootNerve() override;

    // Root, top level, holder of text lists.
    uint32_t _GetNerveAbleFlags() const override;
    CPlvRootNerveCtx* _GetRootNerveCtx() override;
    // Initialises the context, then the container.
    bool _Init(CPlvRootNerveCtx* ctx, CPlvCtrl* parent) override;
    // The page geometry of the sheet; false and zeros without a sheet.
    bool _GetPageInfo(int32_t pageNo, int32_t* width, int32_t* height, int32_t* margins) override;

    // When the pending-update word is not 0, runs the link update and answers the root;
    // otherwise answers null and does nothing.
    CPlvRootNerve* _UpdateLink();
    // The sheet of the root's context, or null.
    CPlvSheet* _GetSheet() const;
    // Clears the two invalid-link marks.
    void _DiscardInvalidLink();
    // A sign's keyword (kind 1) or a sign group's name (kind 2) changed: nothing when the
    // GUID is null and force is clear; otherwise the links are brought up to date and
    // every container of the chain hears of it.
    void _ApplySignChange(IPlvSignManager* manager, const _GUID& sign, int32_t kind, bool force);
    uint16_t _GetInvalidLink16() const { return m_invalidLink16; }
    uint32_t _GetInvalidLink32() const { return m_invalidLink32; }

protected:
    // Topic information, then the relink of the container chain and the control chain,
    // then the word is cleared.
    void _DoUpdateLink();

private:
    CPlvRootNerveCtx m_ctx;
    uint16_t m_invalidLink16 = 0;
    uint32_t m_invalidLink32 = 0;
};

// The map of a sheet.
class CPlvSheetNerve : public CPlvRootNerve {
public:
    explicit CPlvSheetNerve(CPlvSheet* sheet) : CPlvRootNerve(sheet) {}
};

// The private map of an editing controller, not bound to a sheet.
class CPlvMarkerNerve : public CPlvRootNerve {
public:
    CPlvMarkerNerve() : CPlvRootNerve(nullptr) {}
};
