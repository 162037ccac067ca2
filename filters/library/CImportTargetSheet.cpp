/*
 * Make opens the default template into the book, picks the last sheet as the target, suspends its
 * undo recording, then sets the title, creates the marker and empties the central topic. The sheet
 * pointer is borrowed, while the marker is owned and released by the destructor.
 */
#include "filters/library/CImportTargetSheet.h"

#include "engine/book/CPlvBook.h"
#include "engine/book/IPlvSheet.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/files/filter/KwzFilterInfo.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/shell/services/PlvBookServices.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CKwzPara.h"
#include "engine/undo/IPlvUndoManager.h"
#include "foundation/KwzPathVar.h"

namespace {

constexpr wchar_t kTemplateOptions[] = L";template:true;default:true;fitindefault:true";

IPlvSheet* LastSheet(IPlvBook* book)
{
    IPlvSheet* last = nullptr;
    uint32_t cursor = book->EnumSheet();
    while (IPlvSheet* sheet = book->NextSheet(cursor))
        last = sheet;
    return last;
}

// The template's central title is a new map's: the importer writes its own map's, which
// would otherwise run on from it. Every cell but the paragraph's end goes.
void ClearCentralTitle(IPlvMarker& marker)
{
    CPlvNeuron* central = marker._GetHeadNeuron();
    CPlvList* text = central != nullptr ? central->_GetMainTextList() : nullptr;
    CKwzPara* para = text != nullptr ? text->_GetHeadPara() : nullptr;
    if (para == nullptr)
        return;
    const uint32_t begin = para->_GetBufBegin();
    // The last cell ends the paragraph and must stay. With a begin of 8 and a count of 20, 11
    // cells go, 8 to 18, and cell 19 remains. The first test also stops the unsigned subtraction
    // from wrapping when there is no text.
    if (para->_GetCharCount() <= begin + 1 || !para->_DeleteBuf(begin, para->_GetCharCount() - begin - 1, false))
        return;
    // The cells were removed directly in the buffer, so the text, the topic's size and the map are
    // each marked for a new layout.
    text->_InvalidateParas(true);
    central->_GetMainSoma()->_GetSoma()->_SetHasInvalidSize(true);
    central->_SetInvalidFlags(PLVNEURON_INVALID_MAP, true);
}

}  // namespace

CImportTargetSheet::~CImportTargetSheet()
{
    if (m_marker != nullptr)
        m_marker->Release();
}

bool CImportTargetSheet::Make(CPlvBook* book, const std::wstring& title)
{
    if (book == nullptr || m_sheet != nullptr)
        return false;
    wchar_t path[KWZ_EXPANDED_PATH_SIZE] = {};
    if (!_IntExpandPath(PLV_DEFAULT_TEMPLATE, path))
        return false;
    // Compared after the open: without a higher count, LastSheet would return a sheet the user
    // already had.
    const uint32_t before = book->GetSheetCount();
    // The open may write the filter id it used into the buffer.
    wchar_t filter[KWZFILTER_NAME_SIZE] = L"QDMT";
    if (!book->Open(path, filter, kTemplateOptions) || book->GetSheetCount() <= before)
        return false;
    m_sheet = LastSheet(book);
    // Suspended before the title and the central topic change, so neither is recorded.
    if (IPlvUndoManager* undo = m_sheet->GetUndoManager())
        undo->SuspendRecord(true);
    if (!title.empty())
        m_sheet->SetTitle(title.c_str(), 1);
    m_marker = m_sheet->CreateMarker();
    if (m_marker == nullptr)
        return false;
    ClearCentralTitle(*m_marker);
    return true;
}
