// Opening and saving a book: the book prepares and finishes the operation (options,
// clearing, per-sheet steps, flags, modified state) and the engine's filter manager does
// the format work. Also the two commands a book runs on its first sheet.
#include <cwchar>
#include <initializer_list>
#include <string>

#include "engine/book/CPlvBook.h"
#include "engine/book/CPlvSheet.h"
#include "engine/edit/IPlvMarkerCore.h"
#include "engine/files/IPlvFilterManager.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/PlvLoadString.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/undo/IPlvUndoManager.h"
#include "foundation/KwzCharClass.h"
#include "foundation/KwzFile.h"
#include "foundation/KwzFormat.h"
#include "foundation/KwzPath.h"
#include "foundation/KwzPlatform.h"
#include "foundation/KwzStrUtil.h"
#include "params/axon/IKwzAxon.h"
#include "params/axon/IKwzAxonManager.h"
#include "params/sets/CKwzParameterSet.h"
#include "storage/options/CKwzFileArg.h"

namespace {

// The options of one open or save, copied into the buffer the option reader needs.
class BookOptions {
public:
    explicit BookOptions(const wchar_t* options)
    {
        CommonMain::Util::StringUtil::Ustrlcpy(m_text, options != nullptr ? options : L"", CKwzFileArg::kBufferSize);
        m_args.SetArgString(m_text);
    }
    bool Get(const wchar_t* key, bool defaultValue = false) const { return m_args.GetBool(key, defaultValue); }
    const wchar_t* Text() const { return m_text; }

private:
    wchar_t m_text[CKwzFileArg::kBufferSize];
    CKwzFileArg m_args;
};

// What the open asked for, read once.
struct OpenMode {
    bool fitInSheet;
    bool fitInDefault;
    bool isDefault;
    bool isTemplate;
};

// Filters whose import adds to the book instead of replacing it.
bool IsForeignImport(const wchar_t* filterID)
{
    for (const wchar_t* foreign : {L"UNICODE", L"TEXT", L"MINDMANAGER", L"FREEMIND", L"XMIND"})
        if (std::wcscmp(filterID, foreign) == 0)
            return true;
    return false;
}

bool IsNativeFilter(const wchar_t* filterID)
{
    return filterID != nullptr && _IntWcsicmp(filterID, L"QDM") == 0;
}

IPlvFilterManager* FilterManagerOf(IPlvEngine* engine)
{
    return engine != nullptr ? engine->_GetFilterManager() : nullptr;
}

// The extensions of a document and of a template of this system's own form.
constexpr wchar_t kDocumentExtension[] = L".qdm";
constexpr wchar_t kTemplateExtension[] = L".qdmt";
// The update modes of the fields: as inserted (a map opened from a template), as brought
// up to date (a document opened), refreshed (a map about to be saved under a new name).
constexpr uint32_t kFieldsInserted = 0x10000000;
constexpr uint32_t kFieldsUpdated = 0x20000000;
constexpr uint32_t kFieldsRefreshed = 0x40000000;

// Whether the path's extension is the given one, letters of either case.
bool HasExtension(const wchar_t* path, const wchar_t* extension)
{
    // An extension too long for the buffer is cut and answered false: it is none of ours.
    wchar_t ext[16] = {};
    return path != nullptr &&
           _IntSplitPath_s(path, nullptr, 0, nullptr, 0, nullptr, 0, ext, sizeof(ext) / sizeof(ext[0])) &&
           _IntWcsicmp(ext, extension) == 0;
}

// Refreshes the fields of the kinds in the map of the sheet's controller; nothing of it
// is recorded.
void RefreshFieldKinds(CPlvSheet& sheet, IPlvMarkerCore& marker, std::initializer_list<uint32_t> kinds, uint32_t mode)
{
    IPlvUndoManager* undo = sheet.GetUndoManager();
    if (undo != nullptr)
        undo->SuspendRecord(true);
    for (uint32_t kind : kinds)
        marker._UpdateFields(kind, mode, 0);
    if (undo != nullptr)
        undo->SuspendRecord(false);
}

// The dates and paths a map shows follow the document just opened: from a template every
// date, document date and path field as if inserted, in a document of this system's
// form the date and path fields.
void RefreshFields(CPlvSheet& sheet, IPlvMarkerCore* marker, const OpenMode& mode, const wchar_t* path)
{
    if (marker == nullptr)
        return;
    if (mode.isTemplate)
        RefreshFieldKinds(sheet, *marker, {PLVCTRLID_FIELD_DATE, PLVCTRLID_FIELD_DOCDATE, PLVCTRLID_FIELD_PATH},
                          kFieldsInserted);
    else if (HasExtension(path, kDocumentExtension))
        RefreshFieldKinds(sheet, *marker, {PLVCTRLID_FIELD_DATE, PLVCTRLID_FIELD_PATH}, kFieldsUpdated);
}

// The step before a save for one sheet shown in a view: saved under another name, as a
// document or as a template, the map's dates, document dates and paths are refreshed
// with the new path as the book's, so the file holds what it will show when opened. A
// template, or a template saved as a document, is refreshed only when the save names
// its filter. The book keeps its path.
void BeforeSave(CPlvBook& book, CPlvSheet& sheet, const wchar_t* path, const wchar_t* filterID)
{
    IPlvMarkerCore* marker = sheet._GetActiveMarker();
    if (marker == nullptr || path == nullptr)
        return;
    const std::wstring oldPath = book._GetPathName();
    if (oldPath == path)
        return;
    const bool toDocument = HasExtension(path, kDocumentExtension);
    const bool toTemplate = HasExtension(path, kTemplateExtension);
    const bool fromTemplate = HasExtension(oldPath.c_str(), kTemplateExtension);
    const bool filterNamed = filterID != nullptr && filterID[0] != L'\0';
    const bool refresh = toTemplate || (fromTemplate && toDocument) ? filterNamed : toDocument;
    if (!refresh)
        return;
    book.SetPathName(path);
    RefreshFieldKinds(sheet, *marker, {PLVCTRLID_FIELD_DOCDATE, PLVCTRLID_FIELD_DATE, PLVCTRLID_FIELD_PATH},
                      kFieldsRefreshed);
    book.SetPathName(oldPath.c_str());
}

// The step after an open for one sheet: a new identity where the open makes a new
// document, fresh topic ids for a default sheet, the fields, the views' palettes and the
// links.
void AfterOpen(CPlvSheet& sheet, const OpenMode& mode, const wchar_t* path)
{
    IPlvMarkerCore* marker = sheet._GetActiveMarker();
    if (mode.isDefault || mode.fitInDefault || mode.isTemplate)
        sheet._SetSheetUUID(PlvCreateGUID());
    CPlvRootNerve* root = sheet._GetRootNerve();
    if (mode.isDefault && root != nullptr)
        root->_ClearNeuronInstIDs();
    if (mode.fitInDefault)
        sheet._SetTitle(L"", false);
    RefreshFields(sheet, marker, mode, path);
    sheet._SyncViewsThemeColor();
    if (root != nullptr)
        root->_RefreshLink();
    if (mode.fitInSheet && (sheet._GetSheetFlags() & PLVSHEET_FLAG_LOADED) != 0) {
        sheet._SetSheetFlags(sheet._GetSheetFlags() & ~PLVSHEET_FLAG_LOADED);
        const _GUID old = sheet._GetSheetUUID();
        if (!PlvIsEqualGUID(old, _GUID{})) {
            sheet._SetSheetUUID(PlvCreateGUID());
            if (root != nullptr)
                root->_RetargetSheetLinks(old);
        }
    }
}

}  // namespace

bool CPlvBook::Open(const wchar_t* path, wchar_t* filterID, const wchar_t* options)
{
    IPlvFilterManager* filters = FilterManagerOf(_GetEngine());
    const BookOptions args(options);
    if (!args.Get(L"url") && (path == nullptr || _IntWaccess(path, 0) != 0)) {
        _IntSetFileError(3, path);
        return false;
    }
    wchar_t local[PLV_BOOK_FILTER_SIZE] = {};
    if (filterID == nullptr || filterID[0] == L'\0') {
        if (filterID == nullptr)
            filterID = local;
        if (filters == nullptr || !filters->GetFileType(path, filterID))
            return false;
    }
    const OpenMode mode{args.Get(L"fitinsheet"), args.Get(L"fitindefault"), args.Get(L"default"),
                        args.Get(L"template")};
    const bool replaces = !IsForeignImport(filterID) && !mode.fitInSheet && !mode.fitInDefault;
    if (replaces)
        _Reset();
    const bool opened = filters != nullptr && filters->Import(this, path, filterID, args.Text());
    if (!opened && replaces) {
        if (m_password[0] != L'\0') {
            m_password[0] = L'\0';
            m_passwordFlag = 0;
        }
        m_bookFlags = 0;
        SetModified(0, true);
    } else if (opened && mode.fitInDefault) {
        if (!m_sheets.empty())
            AfterOpen(*m_sheets.back(), mode, path);
    } else if (opened) {
        if (mode.isDefault)
            m_summary.Clear();
        if (!mode.fitInSheet)
            SetPathName(path);
        if (mode.isTemplate) {
            m_summary.SetAuthor(L"");
            m_pathName[0] = L'\0';
        }
        for (CPlvSheet* sheet : m_sheets)
            AfterOpen(*sheet, mode, path);
        SetFilterName(filterID);
        SetModified(mode.fitInSheet ? 1 : 0, true);
    }
    if (mode.fitInDefault) {
        if (!m_sheets.empty())
            m_sheets.back()->_GetRootNerve()->_ResetCaret();
    } else {
        for (CPlvSheet* sheet : m_sheets)
            sheet->_GetRootNerve()->_ResetCaret();
    }
    if (opened && args.Get(L"edithold"))
        m_bookFlags |= PLV_BOOK_EDITHOLD;
    return opened;
}

bool CPlvBook::Save(const wchar_t* path, const wchar_t* filterID, const wchar_t* options)
{
    IPlvFilterManager* filters = FilterManagerOf(_GetEngine());
    const BookOptions args(options);
    const uint16_t flags = m_bookFlags;
    const bool native = IsNativeFilter(filterID);
    for (CPlvSheet* sheet : m_sheets)
        BeforeSave(*this, *sheet, path, filterID);
    if (native)
        _ReleaseXmlFileHandle();
    // The counters tell what the last save wrote: the writers count again from 0.
    m_statistics._Clear();
    const bool saved = filters != nullptr && filters->Export(this, path, filterID, args.Text());
    if (saved) {
        if (native && args.Get(L"lock", true))
            SetFilterName(filterID);
        if (!args.Get(L"autosave"))
            m_bookFlags |= PLV_BOOK_SAVED;
    } else {
        m_bookFlags = flags;
    }
    if (native)
        _CreateXmlFileHandle(path, false);
    return saved;
}

bool CPlvBook::RunSheetCommand(int8_t value)
{
    constexpr uint32_t kSetID = 552;
    constexpr uint32_t kCommandID = 32861;
    CKwzParameterSet set;
    set = KwzCreateParameterSet(kSetID);
    CPlvSheet* sheet = m_sheets.empty() ? nullptr : m_sheets.front();
    IPlvEngine* engine = _GetEngine();
    IKwzAxonManager* commands = engine != nullptr ? engine->GetAxonManager() : nullptr;
    if (set.IsEmpty() || sheet == nullptr || commands == nullptr)
        return false;
    IPlvMarkerCore* marker = sheet->_CreateMarker();
    if (marker == nullptr)
        return false;
    const tagAxonCtx ctx{kCommandID, marker};
    IKwzAxon* command = commands->GetAxon(&ctx);
    bool ran = false;
    if (command != nullptr) {
        ran = command->Initialize(set.GetInterface()) && set.SetInt(0x4001, 6, value) &&
              command->Execute(set.GetInterface());
        commands->OnAfterRun(command);
    }
    marker->Release();
    return ran;
}

uint32_t CPlvBook::AskOpenReadOnly(const wchar_t* path, const wchar_t* lockUser)
{
    constexpr uint32_t kSetID = 553;
    constexpr uint32_t kCommandID = 40452;
    CKwzParameterSet set;
    set = KwzCreateParameterSet(kSetID);
    IPlvEngine* engine = _GetEngine();
    IKwzAxonManager* commands = engine != nullptr ? engine->GetAxonManager() : nullptr;
    if (set.IsEmpty() || commands == nullptr)
        return 0;
    const tagAxonCtx ctx{kCommandID, nullptr};
    IKwzAxon* command = commands->GetAxon(&ctx);
    if (command == nullptr)
        return 0;
    wchar_t format[256];
    wchar_t message[1024];
    if (lockUser != nullptr) {
        PlvLoadString("engine", "ENGINE_IDS_ASKOPENREADONLY_LOCKUSER", format, 256);
        _IntSwprintf(message, format, path, lockUser);
    } else {
        PlvLoadString("engine", "ENGINE_IDS_ASKOPENREADONLY", format, 256);
        _IntSwprintf(message, format, path);
    }
    const bool ran = command->Initialize(set.GetInterface()) && set.SetString(0x4000, message) &&
                     command->Execute(set.GetInterface());
    commands->OnAfterRun(command);
    return ran ? set.GetUInt(0x4002) : 0;
}
