#include "engine/files/filter/CPlvFilterItem10.h"

#include <cwchar>

#include "engine/book/CPlvBook.h"
#include "engine/files/CPlvxDocumentLoad.h"
#include "engine/files/CPlvxDocumentSave.h"
#include "engine/files/PlvDocumentKind.h"
#include "engine/shell/PlvLoadString.h"
#include "storage/options/CKwzFileArg.h"

namespace {

// Built by static initialisation, the document item first.
CPlvFilterItem10 g_documentItem;
CPlvFilterItem10PLVT g_templateItem;

template <size_t N>
void CopyField(wchar_t (&field)[N], const wchar_t* text)
{
    std::wcsncpy(field, text, N - 1);
    field[N - 1] = L'\0';
}

}  // namespace

CPlvFilterItem10& PlvNativeFilterItem()
{
    return g_documentItem;
}

CPlvFilterItem10PLVT& PlvNativeTemplateFilterItem()
{
    return g_templateItem;
}

void CPlvFilterItem10::_FillInfo(const Keys& keys)
{
    m_info.orderKey = keys.order;
    m_info.groupKey = keys.group;
    m_info.typeKey = keys.type;
    m_info.clipboardFormat = 0;
    m_info.flags = KWZFILTER_IMPORT | KWZFILTER_EXPORT | KWZFILTER_DIRECT | KWZFILTER_NATIVE;
    CopyField(m_info.name, keys.name);
    PlvLoadString("engine", keys.displayKey, m_info.displayName, KWZFILTER_DISPLAY_SIZE);
    m_info.workFormat[0] = L'\0';
    std::swprintf(m_info.pattern, KWZFILTER_PATTERN_SIZE, L"*%ls", keys.extension);
    CopyField(m_info.extension, keys.extension);
}

void CPlvFilterItem10::InitInfo()
{
    _FillInfo({0x10000, 0x10000, 0x10100, L"QDM", "ENGINE_IDS_FILTER_NAME_PLV", L".qdm"});
}

void CPlvFilterItem10PLVT::InitInfo()
{
    _FillInfo({0x10100, 0x10100, 0x10200, L"QDMT", "ENGINE_IDS_FILTER_NAME_PLVT", L".qdmt"});
}

bool CPlvFilterItem10::Discovery(const wchar_t* path)
{
    return PlvGetDocumentType(path, PLV_DOCTYPE_COMPOUND) == PLV_DOCTYPE_COMPOUND ||
           PlvGetDocumentType(path, PLV_DOCTYPE_PACKAGE) == PLV_DOCTYPE_PACKAGE;
}

bool CPlvFilterItem10::Import(CPlvBook* book, const wchar_t* path, const wchar_t* options)
{
    if (book == nullptr)
        return false;
    bool result = false;
    {
        // A compound-storage book passes the discovery test and stops here: only the
        // package is read.
        CPlvxDocumentLoad loader(book);
        result = loader.AttachXMLFactory() && loader._OpenPackage(path) && loader.Process(path, options);
    }
    book->_SetBinaryFormat(false);
    // The compound form is the one a map protected by a password is kept in: the refusal
    // says so, rather than that the file is damaged.
    if (!result && PlvGetDocumentType(path, PLV_DOCTYPE_COMPOUND) == PLV_DOCTYPE_COMPOUND)
        PlvSetErrorMesgID("engine", "ENGINE_IDS_COMPOUND_FORM");
    return result;
}

bool CPlvFilterItem10::Export(CPlvBook* book, const wchar_t* path, const wchar_t* options)
{
    if (book == nullptr)
        return false;
    const wchar_t* password = book->GetPassword();
    book->_GetBookStatistics()._Clear();
    wchar_t args[CKwzFileArg::kBufferSize] = {};
    if (options != nullptr)
        CopyField(args, options);
    const bool protectedBook = password != nullptr && password[0] != L'\0';
    if (protectedBook || CKwzFileArg(args).GetBool(L"binary", false)) {
        // A compound save would not open again (the import reads only the package form),
        // and the cipher is empty, so a password would be a claim without protection:
        // refuse before any file is created, renamed or deleted, so the document stays
        // as it was and the book stays modified.
        PlvSetErrorMesgID("engine", protectedBook ? "ENGINE_IDS_PASSWORD_SAVE" : "ENGINE_IDS_FILE_WRITE_ERROR");
        return false;
    }
    bool result = false;
    {
        CPlvxDocumentSave saver(book);
        result = saver.AttachXMLFactory() && saver.Process(path, options) && saver._SavePackage(path);
    }
    book->_SetBinaryFormat(false);
    return result;
}
