// What a sheet does to its whole map: emptying it with what belongs to it, and bringing
// it up to date after the show/hide word changed.
#include "engine/book/CPlvSheet.h"

#include "engine/book/CPlvSheetContainer.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/notes/CPlvNoteBundleList.h"
#include "engine/model/tree/CPlvNerveScan2.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/PlvEngineUpdate.h"
#include "engine/styles/colors/CPlvThemeColor.h"
#include "engine/styles/masters/CPlvMapMasterManager.h"
#include "engine/styles/signs/CPlvSignManager.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/list/CPlvUpdateCtx.h"
#include "engine/text/para/CKwzPara.h"
#include "engine/undo/IPlvUndoManager.h"
#include "engine/view/IPlvOpenAttachmentFileManager.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// Sheet flags that survive clearing.
constexpr uint32_t kKeptSheetFlags = 0x4001;

// Show/hide bits whose change the map hears of: text markers and their task dates, the
// resources and the year in task dates, and everything that changes the layout (of which
// 0x0C changes the topics' own sizes).
constexpr uint32_t kSignBits = 0x10000010;
constexpr uint32_t kSignDateBit = 0x10000000;
constexpr uint32_t kResourceBits = 0x08000020;
constexpr uint32_t kResourceBit = 0x20;
constexpr uint32_t kLayoutBits = 0xE0003FDC;
constexpr uint32_t kSizeBits = 0x0C;
// Range-tag kinds from here on live only in memory.
constexpr uint32_t kFirstMemoryTagKind = 128;
// The update kind of a visual change, which the engine hands to the map's controllers.

}  // namespace

void CPlvSheet::_Clear()
{
    m_pageDef._Reset();
    IPlvEngine* engine = _GetEngine();
    if (engine != nullptr)
        engine->_OnReset(m_nerve.get());
    if (m_undoManager != nullptr)
        m_undoManager->TrimSteps(-1);
    m_nerve->_Reset();
    // The next document stores only the masters it changed: the rest are the defaults.
    m_ownMasters->_Reset();
    m_signs->_ResetDefault();
    CKwzParameterSet(m_params.get(), true).RemoveAll(PLVSET_SHEET);
    m_sheetFlags &= kKeptSheetFlags;
    m_modified = 0;
    m_dirtyComment = false;
    m_modifiedComment = false;
    if (CPlvNoteBundleList* notes = _GetNoteBundleList())
        notes->_Reset(m_nerve->_GetRootNerveCtx());
    _SetThemeColorID(0);
    _SetBackgroundPresentShapeID(0, false);
    _ForgetAttachments();
}

void CPlvSheet::_ForgetAttachments()
{
    IPlvEngine* engine = _GetEngine();
    if (IPlvOpenAttachmentFileManager* attachments =
            engine != nullptr ? engine->_GetOpenAttachmentFileManager() : nullptr)
        attachments->RemoveSheetFiles(static_cast<int32_t>(m_sheetID));
}

void CPlvSheet::_ApplyShowHideFlag(uint32_t flags)
{
    const uint32_t old = m_showHide;
    m_showHide = flags;
    const uint32_t changed = old ^ flags;
    if (changed == 0)
        return;
    CPlvRootNerve* root = m_nerve.get();
    if ((changed & kSignBits) != 0)
        root->_ApplySignChange(m_signs.get(), _GUID{}, (changed & kSignDateBit) != 0 ? 12 : 4, true);
    if ((changed & kResourceBits) != 0)
        root->_ApplyResourceChange(m_signs.get(), (changed & kResourceBit) != 0 ? 5 : 4);
    if ((changed & kLayoutBits) != 0)
        root->_RemapAll(true, ((changed & kSizeBits) != 0 ? 6u : 0u) | 0x100);
}

bool CPlvSheet::_RemoveRangeTags(uint32_t kind)
{
    // Kinds below 128 are stored with the text; only the kinds that live in memory go.
    if (kind < kFirstMemoryTagKind)
        return false;
    bool removed = false;
    CPlvNerveScan2 topics(m_root);
    while (CPlvNeuron* topic = topics._EnumNeuron()) {
        for (int32_t i = 0; CPlvSomaComponent* item = topic->_GetSomaAt(i); ++i) {
            for (CPlvList* list = item->_GetFirstList(0); list != nullptr; list = item->_GetNextList(list, 0)) {
                CPlvNerveScan2 paragraphs(list);
                while (CKwzPara* para = paragraphs._EnumPara()) {
                    if (para->_GetRangeTagCount() == 0 || para->_FindRangeTagType(kind) == 0)
                        continue;
                    para->_RemoveRangeTag(kind);
                    removed = true;
                }
            }
        }
    }
    if (removed)
        PlvEngineOnUpdate(CPlvUpdateCtx(m_root, PLV_UPDATE_VISUAL, 0));
    return removed;
}

bool CPlvSheet::_CopyFrom(uint32_t sheetID)
{
    auto* source = m_container != nullptr ? dynamic_cast<CPlvSheet*>(m_container->GetSheet(sheetID)) : nullptr;
    if (source == nullptr || source == this)
        return false;
    m_sheetFlags = source->m_sheetFlags;
    m_showHide = source->m_showHide;
    if (const CPlvThemeColor* scheme = source->_GetThemeColor())
        _SetThemeColor(*scheme);
    _SetBackgroundPresentShapeID(source->m_backgroundID, true);
    m_signs->_CopyFrom(*source->m_signs);
    auto* masters = dynamic_cast<CPlvMapMasterManager*>(m_masters);
    auto* sourceMasters = dynamic_cast<CPlvMapMasterManager*>(source->m_masters);
    if (masters != nullptr && sourceMasters != nullptr)
        masters->_Copy(*sourceMasters);
    // The map's copy resets this sheet's caret when it succeeds.
    return m_root->_CopyMapFrom(m_root->_GetRootNerveCtx(), source->m_root);
}
