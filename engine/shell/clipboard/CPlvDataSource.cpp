/*
 * Gives each data source a private book with a sheet and a marker, so that copied topics live
 * apart from the sheet they came from. PlvNewDataSource builds the object and hands it out only
 * after _Init succeeds, because CopyFrom relies on the marker and the sheet. CopyFrom pastes the
 * source's topics into that sheet, then takes a text and a picture path from the private copy and
 * passes both to the host.
 */
#include "engine/shell/clipboard/CPlvDataSource.h"

#include <new>
#include <string>

#include "engine/book/IPlvBinDataManager.h"
#include "engine/book/IPlvBook.h"
#include "engine/book/IPlvBookContainer.h"
#include "engine/book/IPlvSheet.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/model/soma/IPlvSomaPicture.h"
#include "engine/select/IPlvRange.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/clipboard/CTextExportClipboard.h"
#include "engine/shell/clipboard/FrameApiClipboard.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/undo/IPlvUndoManager.h"

namespace {

// The copy's flags: the source's edit mode decides what is copied (0x8), and a picture
// of the copied topics the source made goes with them (0x200).
constexpr uint32_t kCopyFlags = 0x208;

}  // namespace

// Goes from the inside out: marker, sheet, book. The null tests let it also clean up after an
// _Init that stopped part-way.
CPlvDataSource::~CPlvDataSource()
{
    if (m_marker != nullptr)
        m_marker->Release();
    if (m_book != nullptr) {
        if (m_sheet != nullptr)
            m_book->DeleteSheet(static_cast<int32_t>(m_sheetID));
        m_book->Release();
    }
}

bool CPlvDataSource::_Init(IPlvEngine* engine)
{
    IPlvBookContainer* books = engine != nullptr ? engine->_GetBookContainer() : nullptr;
    m_book = books != nullptr ? books->NewBook() : nullptr;
    if (m_book == nullptr)
        return false;
    m_sheet = m_book->NewSheet(engine->_GetSheetContainer());
    if (m_sheet == nullptr)
        return false;
    m_sheetID = m_sheet->GetSheetID();
    // A new sheet records nothing until its maker resumes recording. The copy's paste
    // records its topics, which also links them for the text the host is handed.
    if (IPlvUndoManager* undo = m_sheet->GetUndoManager())
        undo->SuspendRecord(false);
    m_marker = m_sheet->CreateMarker();
    return m_marker != nullptr;
}

void CPlvDataSource::_Clear()
{
    // The selection goes first, so that it does not refer to content the sheet is about to drop.
    if (IPlvRange* range = m_marker->_GetRange())
        range->_CancelSelection();
    m_sheet->Clear();
}

IPlvDataSource* CPlvDataSource::CopyFrom(bool copy, IPlvMarker* source, bool)
{
    m_source = source;
    if (copy) {
        _Clear();
        m_marker->_PasteFrom(kCopyFlags, source);
        std::wstring text;
        CTextExportClipboard().Export(m_marker, L"", text);
        const std::wstring picture = _GetPicturePath();
        FrameApiSetClipBoard(text.c_str(), picture.c_str());
        // While the status is set, a paste takes in the pasteboard's content instead; cleared, it
        // works from the held copy with its topics.
        FrameApiResetClipBoardStatus();
    }
    // Added whether or not anything was copied, so each call leaves the caller one more reference
    // to release.
    AddRef();
    return this;
}

std::wstring CPlvDataSource::_GetPicturePath() const
{
    CPlvRootNerve* root = m_marker->_GetRootNerve();
    CPlvNeuron* head = root != nullptr ? root->_GetHeadNeuron() : nullptr;
    IPlvEngine* engine = m_marker->_GetEngine();
    IPlvBinDataManager* data = engine != nullptr ? engine->_GetBinDataManager() : nullptr;
    std::wstring path;
    if (head == nullptr || data == nullptr)
        return path;
    int32_t cursor = head->_GetSomaIndex(PLVCTRLID_PICTURE);
    while (CPlvSomaComponent* item = head->_GetNextSoma(&cursor, PLVCTRLID_PICTURE)) {
        CPlvSoma* soma = item->_GetSoma();
        auto* picture = soma != nullptr ? static_cast<IPlvSomaPicture*>(soma->GetKindInterface()) : nullptr;
        const uint32_t id = picture != nullptr ? picture->_GetImageBinDataID() : 0;
        wchar_t buffer[PLVBINDATA_PATH_SIZE] = {};
        // Later pictures replace earlier ones: with image ids 5, 0 and 7, and files found for 5
        // and 7, the path of 7 is answered.
        if (id != 0 && data->GetFile(id, buffer) && buffer[0] != L'\0')
            path = buffer;
    }
    return path;
}

IPlvDataSource* PlvNewDataSource(IPlvEngine* engine)
{
    auto* source = new (std::nothrow) BaseComObject<CPlvDataSource>();
    if (source == nullptr)
        return nullptr;
    source->AddRef();
    if (!source->_Init(engine)) {
        // This is the only reference, so the destructor runs and frees whatever _Init had made.
        source->Release();
        return nullptr;
    }
    return source;
}
