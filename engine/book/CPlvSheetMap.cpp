// What a sheet does to its whole map: emptying it with what belongs to it, and bringing
// it up to date after the show/hide word changed.
#include "engine/book/CPlvSheet.h"

#include "engine/model/CPlvNoteBundleList.h"
#include "engine/model/CPlvRootNerve.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/styles/CPlvSignManager.h"
#include "engine/undo/IPlvUndoManager.h"
#include "engine/view/IPlvOpenAttachmentFileManager.h"
#include "params/CKwzParameterSet.h"

namespace {

constexpr uint32_t kSheetSetID = 12285;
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
    m_signs->_ResetDefault();
    CKwzParameterSet(m_params.get(), true).RemoveAll(kSheetSetID);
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
