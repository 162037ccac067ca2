/*
 * Runs the package form of a save or load, in which an XML block carries the content instead of
 * the record archive. Process replaces the base run: it reads the options, then calls Prepare and
 * ProcessBody under throw mode and turns a thrown code into one reported message. Whatever the
 * outcome, the XML document is released before Finish is called. The helpers at the top convert
 * the packed version number to and from dotted text and build part names.
 */
#include "engine/files/CPlvxDocumentFile.h"

#include <cstdio>
#include <cwchar>

#include "engine/book/CPlvBook.h"
#include "engine/files/PlvxReadLimits.h"
#include "engine/shell/IPlvEngine.h"
#include "engine/shell/PlvEngineLocator.h"
#include "foundation/KwzPlatform.h"
#include "storage/stream/KwzThrowMode.h"
#include "storage/xml/IKWZXML.h"

std::wstring PlvxFormatMapVersion(uint32_t version)
{
    // The fields are unpacked from the top bits down: 0x50102034 becomes "5.1.2.3.4".
    wchar_t text[64];
    std::swprintf(text, 64, L"%u.%u.%u.%u.%u", version >> 28, (version >> 20) & 0xFF, (version >> 12) & 0xF,
                  (version >> 4) & 0xFF, version & 0xF);
    return text;
}

uint32_t PlvxParseMapVersion(const wchar_t* text)
{
    int a = 0, b = 0, c = 0, d = 0, e = 0;
    // Null or text with fewer than five numbers, such as "5.1", yields the current format version;
    // "5.1.2.3.4" yields 0x50102034.
    if (text == nullptr || std::swscanf(text, L"%d.%d.%d.%d.%d", &a, &b, &c, &d, &e) != 5)
        return PLVX_FORMAT_VERSION;
    return (static_cast<uint32_t>(a) & 0xFF) << 28 | (static_cast<uint32_t>(b) & 0xFFFF) << 20 |
           (static_cast<uint32_t>(c) & 0xFFFF) << 12 | (static_cast<uint32_t>(d) & 0xFF) << 4 |
           (static_cast<uint32_t>(e) & 0xFF);
}

std::wstring PlvxMasterPartName(uint32_t n)
{
    return L"map/maps/mapMaster" + std::to_wstring(n) + L".xml";
}

std::wstring PlvxMapPartName(uint32_t n)
{
    return L"map/maps/map" + std::to_wstring(n) + L".xml";
}

CPlvxDocumentFile::CPlvxDocumentFile(CPlvBook* book, bool storing) : CPlvNativeFile(book, false)
{
    _GetXMLBlock().SetAccessMode(storing ? 2 : 1);
    _GetXMLBlock().SetNameSpaceURI(PLVX_NAMESPACE_URI);
    _GetXMLBlock().SetUseNameSpace(false);
    // The package opened is read within the budget of its size, and the package saved
    // must fit the budget of the size it is written in: what a save writes opens again.
    m_package.SetBudget(PlvxExtractBudget);
}

CPlvxDocumentFile::~CPlvxDocumentFile()
{
    _ReleaseDocument();
}

bool CPlvxDocumentFile::AttachXMLFactory()
{
    IPlvEngine* engine = PlvGetEngineInline();
    // Without an engine the factory becomes null and the answer is false, so callers must check it
    // before using m_factory.
    m_factory = engine != nullptr ? engine->GetXML() : nullptr;
    return m_factory != nullptr;
}

void CPlvxDocumentFile::_ReleaseDocument()
{
    CPlvXMLBlock& block = _GetXMLBlock();
    // The block belongs to the base class and outlives m_document, so its pointers are cleared
    // before the reference is dropped. Process and the destructor both come here, so it must also
    // work when everything is already null.
    block._SetParentElement(nullptr);
    block._SetNodeList(nullptr);
    block._SetXMLDoc(nullptr);
    m_document = CKwzComPtr<IKWZXMLDocument>();
}

void CPlvxDocumentFile::ReadOptions()
{
    const CKwzFileArg& args = _GetArgs();
    // Locking is the one option that is on unless the text turns it off.
    _SetFileFlag(PLVX_FILE_LOCK, args.GetBool(L"lock", true));
    _SetFileFlag(PLVX_FILE_AUTOSAVE, args.GetBool(L"autosave", false));
    _SetFileFlag(PLVX_FILE_FITINDEFAULT, args.GetBool(L"fitindefault", false));
    _SetStateBit(PLVFILE_CLIPBOARD, args.GetBool(L"clipboard", false));
    _SetStateBit(PLVFILE_ONLINESUBLIST, args.GetBool(L"onlinesublist", false));
    _SetStateBit(PLVFILE_ONLINECLIPBOARD, args.GetBool(L"onlineclipboard", false));
}

bool CPlvxDocumentFile::Process(const wchar_t* path, const wchar_t* options)
{
    _UpdateLinks();
    _SetRun(path, options);
    ReadOptions();
    m_progStart = _GetArgs().GetInt(L"progStart", 0);
    m_progEnd = _GetArgs().GetInt(L"progEnd", 0);
    _ResetReport();
    _IntClearLastError();
    KwzSetThrowMode(true);
    bool result = false;
    try {
        Prepare();
        CPlvBook* book = _GetBook();
        const CKwzFileArg& args = _GetArgs();
        // A clipboard load drops the book's loading mark before the body is read, unless it is
        // forced, an insertion or read-only. The other flag bits are kept.
        if (!_IsStoring() && book != nullptr && (book->_GetBookFlags() & PLV_BOOK_LOADING) != 0 &&
            !args.GetBool(L"forceopen", false) && !args.GetBool(L"insert", false) &&
            !args.GetBool(L"readonly", false) && args.GetBool(L"clipboard", false))
            book->_SetBookFlags(static_cast<uint16_t>(book->_GetBookFlags() & ~PLV_BOOK_LOADING));
        ProcessBody();
        result = true;
    } catch (uint32_t) {
        _ReportError(_IsStoring() ? "ENGINE_IDS_FILE_WRITE_ERROR" : "ENGINE_IDS_FILE_READ_ERROR");
    }
    _ReleaseDocument();
    _MarkViewsBusy(false);
    KwzSetThrowMode(false);
    // Called last and also after a failure, with the document gone and throw mode off.
    Finish(result);
    return result;
}
