// The context of a map's root branch container, handed to every operation on the map:
// through it topics, items and text lists reach their sheet, the document's start
// numbers, the map's control chain and the z-order state of field controls.
#pragma once

#include <cstdint>

#include "engine/model/nerve/CPlvDocOption.h"
#include "foundation/CKwzArray.h"

class CKwzStorage;
class CPlvCtrl;
class CPlvRootNerve;
class IPlvSheetMap;
class IPlvMapMasterManager;

class CPlvRootNerveCtx {
public:
    CPlvRootNerveCtx(IPlvSheetMap* sheet, CPlvRootNerve* root);
    CPlvRootNerveCtx(const CPlvRootNerveCtx&) = delete;
    CPlvRootNerveCtx& operator=(const CPlvRootNerveCtx&) = delete;

    // Shape count 0, next field z-order 1, no z-order pairs, clone mode 0, start
    // numbers 1; answers true.
    bool _Init();
    // Start numbers back to 1; answers true.
    bool _Clear();
    // The source's start numbers, then an exact copy of the source map's whole topic
    // tree into this context's map; answers whether the tree was copied.
    bool _CopyFrom(CPlvRootNerveCtx* source);

    IPlvSheetMap* _GetSheet() const { return m_sheet; }
    // The map master manager of the sheet; null without a sheet.
    IPlvMapMasterManager* _GetMapMasterManager() const;
    // The compound storage of the sheet's book; the engine's temporary storage for a map
    // without a sheet.
    CKwzStorage* _GetStorage() const;
    CPlvRootNerve* _GetRootNerve() const { return m_root; }

    // How the diagrams of the map's last per-view records are freed: 1 (release) when
    // the sheet has a view container with views, 4 (forget) when its container holds no
    // view, 0 (keep) without a sheet or a view container.
    uint32_t _GetDiagramFreeMode() const;

    int32_t m_id;
    IPlvSheetMap* m_sheet;
    CPlvRootNerve* m_root;
    CPlvDocOption m_options;
    int32_t m_shapeCount = 0;
    int32_t m_nextFieldZOrder = 1;
    // (z-order before, z-order after) pairs of cloned field begins, as consecutive entries.
    CKwzArray<uint32_t, uint32_t> m_fieldZOrderPairs;
    uint32_t m_ctrlCodeMask = 0;
    uint32_t m_changedItemMask = 0;
    CPlvCtrl* m_linkHead = nullptr;
    CPlvCtrl* m_linkTail = nullptr;
    // Low two bits: field copy mode.
    uint32_t m_cloneMode = 0;

    // Set by the editing controller around a paste: 1 copying by dragging, 2 pasting, 0
    // otherwise.
    uint32_t _GetPasteMode() const { return m_pasteMode & 3; }
    void _SetPasteMode(uint32_t mode) { m_pasteMode = mode; }

private:
    inline static int32_t s_counter = 0;
    uint32_t m_pasteMode = 0;
};
