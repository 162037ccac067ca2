/*
 * Fills a book from a zip package of XML parts, holding one parsed part in memory at a time.
 * _OpenPackage has to succeed first; ProcessBody then reads the core, app, content and shape
 * parts, a master and a map part per sheet, and the embedded data last. _LoadPart is the step they
 * share: it replaces the document and root the XML block reads from, so whatever a later part
 * needs must by then be in the book, the mappers or m_active. Errors are raised as codes, and
 * where the reason is known its text is reported before the raise.
 */
#include "engine/files/CPlvxDocumentLoad.h"

#include <algorithm>
#include <cwchar>
#include <string>
#include <utility>

#include "engine/book/CPlvBook.h"
#include "engine/book/CPlvBookPrintInfo.h"
#include "engine/book/CPlvSheet.h"
#include "engine/files/PlvxReadLimits.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/PlvTopicDepth.h"
#include "engine/shell/IPlvEngine.h"
#include "foundation/CKwzStringW.h"
#include "foundation/KwzConvert.h"
#include "foundation/KwzFile.h"
#include "foundation/KwzPlatform.h"
#include "storage/stream/KwzThrowMode.h"
#include "storage/xml/CKWZXMLDocument.h"
#include "storage/xml/IKWZXML.h"
#include "storage/xml/IKWZXMLDocument.h"
#include "storage/xml/IKWZXMLElement.h"

namespace {
// The last error of a part that cannot be extracted, parsed or has no root.
constexpr uint32_t kErrorPart = 16;
constexpr uint32_t kAttrReadOnly = 0x1;
// Stands for a file whose attributes cannot be had. It has every bit set, so it must be ruled out
// before a single bit is tested, or such a file would pass as read-only.
constexpr uint32_t kAttrMissing = 0xFFFFFFFF;
// Flags a read map's root container takes: everything to be laid out again, then the
// map read.
constexpr uint32_t kUpdateAll = 0x3D03;
// These bits are also part of kUpdateAll; they are added once more after the topics have been
// read.
constexpr uint32_t kUpdateRead = 0x3000;

// The key of the text that tells why the package refused what was asked of it; null when
// what failed lies outside the package.
const char* RefusalKey(ZipRefusal refusal)
{
    // kNone leaves the switch and ends in the null below, which _ReportRefusal takes as nothing to
    // report.
    switch (refusal) {
        case ZipRefusal::kNoPackage: return "ENGINE_IDS_PACKAGE_NONE";
        case ZipRefusal::kDamaged: return "ENGINE_IDS_PACKAGE_DAMAGED";
        case ZipRefusal::kEntriesOverlap: return "ENGINE_IDS_PACKAGE_OVERLAP";
        case ZipRefusal::kTooLarge: return PLVX_PART_TOO_LARGE_KEY;
        case ZipRefusal::kNone: break;
    }
    return nullptr;
}

// Joins the two halves into one 64-bit value. The high half is widened before the shift, since
// shifting a 32-bit value by 32 is undefined. High 1 and low 2 give 0x100000002; ToFileTime in the
// saver is the inverse.
uint64_t ToTime(const _FILETIME& time)
{
    return uint64_t{time.dwHighDateTime} << 32 | time.dwLowDateTime;
}

// Every lone carriage return or line feed becomes the pair.
std::wstring WithCrLf(const wchar_t* text)
{
    std::wstring out;
    // A pair is taken as one break and skipped whole, so it is not doubled: "a\nb\r\nc\r" becomes
    // "a\r\nb\r\nc\r\n". Looking at p[1] stays inside the text, because at the last character it
    // is the terminator.
    for (const wchar_t* p = text; *p != L'\0'; ++p) {
        if (*p == L'\r' && p[1] == L'\n') {
            out += L"\r\n";
            ++p;
        } else if (*p == L'\r' || *p == L'\n') {
            out += L"\r\n";
        } else {
            out += *p;
        }
    }
    return out;
}
}  // namespace

CPlvxDocumentLoad::CPlvxDocumentLoad(CPlvBook* book) : CPlvxDocumentFile(book, false)
{
    _SetPrintInfoSerialize(true);
}

CPlvxDocumentLoad::~CPlvxDocumentLoad()
{
    m_package.Close();
}

// Has to succeed before Process, as every part is looked up in m_package. A null path fails
// without a message.
bool CPlvxDocumentLoad::_OpenPackage(const wchar_t* path)
{
    if (path == nullptr)
        return false;
    if (m_package.Open(path))
        return true;
    _ReportRefusal();
    return false;
}

// Stays silent when the package gives no reason; the caller still fails in its own way.
void CPlvxDocumentLoad::_ReportRefusal()
{
    if (const char* key = RefusalKey(m_package.LastRefusal()))
        _ReportError(key);
}

bool CPlvxDocumentLoad::HasContentEntry(const wchar_t* name)
{
    return name != nullptr && m_package.HasEntry(name);
}

bool CPlvxDocumentLoad::ExtractContentEntry(const wchar_t* name, const wchar_t* path)
{
    return name != nullptr && path != nullptr && m_package.ExtractEntry(name, path);
}

void CPlvxDocumentLoad::ReadOptions()
{
    // The base reads the lock flag first, because a template takes it away again and the copy
    // state below is derived from the result. A template is therefore read unlocked and as a copy,
    // whatever "lock" says.
    CPlvxDocumentFile::ReadOptions();
    const CKwzFileArg& args = _GetArgs();
    const bool isTemplate = args.GetBool(L"template", false);
    _SetLoadFlag(PLVX_LOAD_TEMPLATE, isTemplate);
    if (isTemplate)
        _SetFileFlag(PLVX_FILE_LOCK, false);
    _SetStateBit(PLVFILE_ASCOPY, !_IsLocking());
}

void CPlvxDocumentLoad::Prepare()
{
    CPlvBook* book = _GetBook();
    if (book == nullptr)
        return;
    const CKwzFileArg& args = _GetArgs();
    // "lock" defaults to false here, while the base's lock flag defaults to true: a load that does
    // not name the option locks, yet does not mark the book read-only.
    bool readOnly = args.GetBool(L"lock", false) || args.GetBool(L"readonly", false);
    const wchar_t* path = _GetPath();
    // With "default" the file's own attributes are not consulted, so only the two options can make
    // the book read-only.
    if (path != nullptr && !args.GetBool(L"default", false)) {
        const uint32_t attributes = _IntGetFileAttributes(path);
        readOnly = readOnly || (attributes != kAttrMissing && (attributes & kAttrReadOnly) != 0);
    }
    // PLV_BOOK_LOADING is the flag that carries the read-only state here; the saver's _MarkSaved
    // clears it after a save as a copy.
    if (readOnly)
        book->_SetBookFlags(static_cast<uint16_t>(book->_GetBookFlags() | PLV_BOOK_LOADING));
}

bool CPlvxDocumentLoad::_LoadPart(const wchar_t* name, bool mapPart)
{
    // The previous part goes before the new one is looked up, so after a false return m_root is
    // null and the earlier root cannot be taken for this part's.
    _ReleaseDocument();
    m_root = CKwzComPtr<IKWZXMLElement>();
    // A missing entry is no error at this level: callers skip the part. _ReadMaps itself insists
    // on the first master and map.
    if (!m_package.HasEntry(name))
        return false;
    IKWZXMLDOMImplementation* dom = m_factory != nullptr ? m_factory->GetDOMImplementation() : nullptr;
    std::string bytes;
    if (dom == nullptr)
        return KwzRaiseError(kErrorPart);
    // The limit is handed to the read itself, and the refusal is reported ahead of the raise,
    // since a raise that throws leaves the method at once.
    if (!m_package.ReadWholeEntry(name, PlvxLimits().maxPartBytes, bytes)) {
        _ReportRefusal();
        return KwzRaiseError(kErrorPart);
    }
    m_document = CKwzComPtr<IKWZXMLDocument>(dom->readDocument(std::move(bytes)));
    // A part cut short still gives the elements read before the cut: it fails as well.
    const auto* parsed = dynamic_cast<const CKWZXMLDocument*>(static_cast<IKWZXMLDocument*>(m_document));
    CKwzComPtr<IKWZXMLElement> root(m_document ? m_document->getDocumentElement() : nullptr);
    if (!root || (parsed != nullptr && !parsed->_GetLoadError().empty())) {
        // Only in a map part does deep nesting stand for deeply nested topics, so only there is it
        // reported in those words. Another part nested too deep still fails, with the error code
        // alone unless it also has too many elements.
        if (mapPart && parsed != nullptr && parsed->_IsNestedTooDeep())
            _ReportError(PLV_TOPIC_TOO_DEEP_KEY);
        else if (parsed != nullptr && parsed->_HasTooManyElements())
            _ReportError(PLVX_PART_TOO_LARGE_KEY);
        return KwzRaiseError(kErrorPart);
    }
    // The block gets the document and root only after every check has passed, so no reader works
    // on a part that failed. m_root keeps the element held while the block uses it as parent.
    CPlvXMLBlock& block = _GetXMLBlock();
    block._SetXMLDoc(m_document);
    m_root = root;
    block._SetParentElement(m_root);
    return true;
}

bool CPlvxDocumentLoad::_IsRoot(const wchar_t* name) const
{
    // Compares the whole prefixed name as text, so "cp:coreProperties" has to be spelled exactly
    // so. No root, as after a missing part, matches nothing.
    const wchar_t* tag = m_root != nullptr ? m_root->getTagName() : nullptr;
    return tag != nullptr && std::wcscmp(tag, name) == 0;
}

void CPlvxDocumentLoad::ProcessBody()
{
    CPlvXMLBlock& block = _GetXMLBlock();
    const CKwzFileArg& args = _GetArgs();
    CPlvBook* book = _GetBook();
    // The order of the tests matters: "fitindefault" skips the core part unread, while a template
    // still loads it and drops its content, so a damaged core part fails a template load too. The
    // test of book covers _ReadCore, which uses the book unchecked.
    if ((_GetFileFlags() & PLVX_FILE_FITINDEFAULT) == 0 && _LoadPart(PLVX_PART_CORE) &&
        !args.GetBool(L"template", false) && book != nullptr && _IsRoot(L"cp:coreProperties"))
        _ReadCore(m_root);
    // Has to come before _ReadMaps, which compares each sheet number with the m_active set here.
    if (_LoadPart(PLVX_PART_APP) && _IsRoot(L"Properties"))
        _ReadApp(m_root);
    // The root's name is not checked; the first m:ContentList found below it becomes the block's
    // parent element. Without such a list the mapper is not called.
    if (_LoadPart(PLVX_PART_CONTENT)) {
        CKwzComPtr<IKWZXMLNodeList> lists(m_root->getElementsByTagName(L"m:ContentList"));
        CKwzComPtr<IKWZXMLNode> first(lists && lists->getLength() > 0 ? lists->item(0) : nullptr);
        if (auto* list = dynamic_cast<IKWZXMLElement*>(static_cast<IKWZXMLNode*>(first))) {
            block._SetParentElement(list);
            _GetBinDataMapper()->_SerializeContentList(block);
        }
    }
    if (_LoadPart(PLVX_PART_PRESENTSHAPE) && _IsRoot(L"m:presentShapeInfo"))
        _GetShapeMapper()._SerializeSubTables(block);
    if (_LoadPart(PLVX_PART_SHAPE) && _IsRoot(L"m:shapeInformation"))
        _GetShapeMapper()._SerializeTables(block);
    // The maps follow the content list and the shape tables, the same order in which the saver
    // writes them.
    _ReadMaps();
    _ReleaseDocument();
    m_root = CKwzComPtr<IKWZXMLElement>();
    // Runs after the last map's document has been released, so the embedded data does not share
    // memory with a part's element tree.
    _GetBinDataMapper()->_ReadPackageData(block);
    // The print info came with the core part, before the shape tables were read, so its character
    // shape ids can be mapped only now.
    if (book != nullptr)
        book->_GetBookPrintInfo()._RemapCharShapeIDs(&_GetShapeMapper());
}

void CPlvxDocumentLoad::_ReadCore(IKWZXMLElement* root)
{
    CPlvXMLBlock& block = _GetXMLBlock();
    CPlvDocSummaryInfo& summary = _GetBook()->_GetDocSummaryInfo();
    CKwzStringW text;
    const struct {
        const wchar_t* name;
        void (CPlvDocSummaryInfo::*set)(const wchar_t*);
    } texts[] = {
        {L"dc:title", &CPlvDocSummaryInfo::SetTitle},
        {L"dc:subject", &CPlvDocSummaryInfo::SetSubject},
        {L"dc:creator", &CPlvDocSummaryInfo::SetAuthor},
        {L"cp:keywords", &CPlvDocSummaryInfo::SetKeywords},
        {L"cp:email", &CPlvDocSummaryInfo::SetEmail},
        {L"cp:company", &CPlvDocSummaryInfo::SetCompany},
        {L"cp:category", &CPlvDocSummaryInfo::SetCategory},
        {L"cp:createdBy", &CPlvDocSummaryInfo::SetCreatedBy},
        {L"cp:lastModifiedBy", &CPlvDocSummaryInfo::SetLastModifiedBy},
        {L"cp:hyperlinkBasePath", &CPlvDocSummaryInfo::SetHyperlinkBase},
    };
    // An element that is absent leaves the summary's value as it was, instead of emptying it.
    for (const auto& entry : texts)
        if (block.ReadTextElementNS(root, entry.name, text))
            (summary.*entry.set)(text);
    // The description is kept out of the table above because its line breaks have to be made into
    // pairs first.
    if (block.ReadTextElementNS(root, L"cp:description", text))
        summary.SetDescription(WithCrLf(text).c_str());
    // A negative number is stored as 0, so "-3" gives revision 0; an empty element changes
    // nothing.
    if (block.ReadTextElementNS(root, L"cp:revision", text) && !text.IsEmpty())
        summary.SetRevision(std::max(0, _IntParseInt(text)));
    const struct {
        const wchar_t* name;
        void (CPlvDocSummaryInfo::*set)(const uint64_t*);
    } times[] = {
        {L"dcterms:created", &CPlvDocSummaryInfo::SetCreatedTime},
        {L"dcterms:modified", &CPlvDocSummaryInfo::SetModifiedTime},
        {L"dcterms:print", &CPlvDocSummaryInfo::SetPrintedTime},
    };
    for (const auto& entry : times) {
        _FILETIME time{};
        if (block.ReadTimeElementNS(root, entry.name, time)) {
            const uint64_t value = ToTime(time);
            (summary.*entry.set)(&value);
        }
    }
    if (_IsPrintInfoSerialize()) {
        CKwzComPtr<IKWZXMLNodeList> prints(root->getElementsByTagName(L"cp:corePrintInfo"));
        CKwzComPtr<IKWZXMLNode> first(prints && prints->getLength() > 0 ? prints->item(0) : nullptr);
        if (auto* print = dynamic_cast<IKWZXMLElement*>(static_cast<IKWZXMLNode*>(first))) {
            // The print info reads below the block's parent element, so the parent moves to the
            // child for this call and is then put back.
            IKWZXMLElement* previous = block._SetParentElement(print);
            _GetBook()->_GetBookPrintInfo()._SerializePLVX(block);
            block._SetParentElement(previous);
        }
    }
}

void CPlvxDocumentLoad::_ReadApp(IKWZXMLElement* root)
{
    CPlvXMLBlock& block = _GetXMLBlock();
    const wchar_t* version = root->getAttribute(L"MapVersion");
    // A missing "MapVersion" reads as PLVX_FORMAT_VERSION, so a file that names no version is
    // taken as current.
    _SetFileVersion(PlvxParseMapVersion(version));
    CKwzStringW text;
    // A package that does not tell its number of maps counts as having one, which makes any
    // "Active" come out as 0.
    const int32_t maps = block.ReadTextElementNS(root, L"Maps", text) ? _IntParseInt(text) : 1;
    if (!block.ReadTextElementNS(root, L"Active", text))
        return;
    // With two or more maps the index is held within 0 and maps - 1: of 3 maps, an "Active" of 7
    // gives 2 and one of -1 gives 0.
    int32_t active = maps <= 1 ? 0 : _IntParseInt(text);
    if (maps != 1) {
        if (active < 0)
            active = 0;
        else if (active > maps - 1)
            active = maps - 1;
    }
    m_active = active;
}

void CPlvxDocumentLoad::_ReadMaps()
{
    CPlvBook* book = _GetBook();
    CPlvXMLBlock& block = _GetXMLBlock();
    const CKwzFileArg& args = _GetArgs();
    const bool fitInSheet = args.GetBool(L"fitinsheet", false);
    const bool fitInDefault = args.GetBool(L"fitindefault", false);
    const bool firstOnly = args.GetBool(L"readfirstsheet", false);
    const bool hasMaster = m_package.HasEntry(PlvxMasterPartName(1).c_str());
    const bool hasMap = m_package.HasEntry(PlvxMapPartName(1).c_str());
    // Both parts of sheet 1 are required. If just one of them is missing the load fails too, but
    // without the text below.
    if (!hasMaster || !hasMap) {
        // A package with neither part of a first sheet is a file of another kind, not a
        // damaged map.
        if (!hasMaster && !hasMap)
            _ReportError("ENGINE_IDS_FILE_ERROR_SIGN");
        KwzRaiseError(kErrorPart);
        return;
    }
    if (book == nullptr)
        return;
    IPlvEngine* engine = book->_GetEngine();
    // The numbers must run without a gap: the first n lacking its master or its map ends the read,
    // so with sheets 1, 2 and 4 in the package only 1 and 2 are read.
    for (uint32_t n = 1;
         m_package.HasEntry(PlvxMasterPartName(n).c_str()) && m_package.HasEntry(PlvxMapPartName(n).c_str()); ++n) {
        CPlvSheet* sheet = nullptr;
        // Sheets the book already has are filled by position, and further ones are added: a book
        // of one sheet reading three maps reuses the first and gets two new. With "fitinsheet" or
        // "fitindefault" every map goes to a new sheet, so the existing ones keep their content.
        if (n > book->GetSheetCount() || fitInSheet || fitInDefault) {
            sheet =
                dynamic_cast<CPlvSheet*>(book->NewSheet(engine != nullptr ? engine->_GetSheetContainer() : nullptr));
            if (sheet == nullptr) {
                KwzRaiseError(kErrorPart);
                return;
            }
            if (fitInSheet)
                sheet->_SetSheetFlags(sheet->_GetSheetFlags() | PLVSHEET_FLAG_LOADED);
        } else {
            sheet = book->_GetSheet(n - 1);
        }
        // A reused sheet may still hold a map, so it is emptied before anything is read into it.
        sheet->_Clear();
        CPlvRootNerve* map = sheet->_GetRootNerve();
        map->_AddUpdateFlags(kUpdateAll, 0xFFFFFFFF, nullptr);
        block._SetCurrentSheet(sheet);
        if (_LoadPart(PlvxMasterPartName(n).c_str()))
            sheet->_SerializeMapMasterPLVX(block);
        if (_LoadPart(PlvxMapPartName(n).c_str(), true)) {
            // The head, the map's own data and the topics lie in one part and are read in this
            // order, in which the saver writes them.
            sheet->_SerializeMapHeadPLVX(block);
            map->_SerializePLVX(block);
            // The file's central topic and its branches take the place of the cleared map's.
            map->_GetTree()._Destroy(map->_GetRootNerveCtx());
            auto position = map->_GetTree().begin();
            uint32_t counter = 0;
            // A map always keeps its central topic, also after a failed read.
            bool read = false;
            // The old topics are already destroyed here, so an error thrown midway could leave the
            // map without a central topic. The handler adds one and passes the same error on; the
            // lines after it do so for a read that returns.
            try {
                read = map->_LoadTopicBranchPLVX(block, nullptr, counter, position);
            } catch (uint32_t) {
                if (map->_GetHeadNeuron() == nullptr)
                    map->_CreateHeadNeuron(map->_GetRootNerveCtx());
                throw;
            }
            if (map->_GetHeadNeuron() == nullptr)
                map->_CreateHeadNeuron(map->_GetRootNerveCtx());
            if (!read) {
                KwzRaiseError(kErrorPart);
                return;
            }
            // A map deeper than a save writes is refused with the save's reason: a part
            // within the reader's cap holds such topics only with less than the writer
            // writes for a topic, so the map would open and never save.
            if (!PlvTreeFits(map->_GetTree(), PLV_MAX_FILE_TOPIC_LEVEL)) {
                _ReportError(PLV_TOPIC_TOO_DEEP_KEY);
                KwzRaiseError(kErrorPart);
                return;
            }
            map->_AddUpdateFlags(kUpdateRead, 0xFFFFFFFF, nullptr);
        }
        block._SetCurrentSheet(nullptr);
        // n counts from 1 and m_active from 0, so an m_active of 2 picks the third sheet. Both
        // sides are widened to 64 bits because one is unsigned and the other signed.
        // "readfirstsheet" makes the first sheet active whatever the file says.
        if (firstOnly || static_cast<int64_t>(n) == int64_t{m_active} + 1)
            sheet->_SetActive();
        if (firstOnly)
            break;
    }
}

void CPlvxDocumentLoad::Finish(bool)
{
    _GetBinDataMapper()->_EndLoad();
    Close();
    CPlvBook* book = _GetBook();
    const CKwzFileArg& args = _GetArgs();
    if (book != nullptr) {
        book->SetSignatureFlag(1);
        // With "fitinsheet" the maps were added as new sheets to the book, so the book is not tied
        // to this path.
        if (!args.GetBool(L"fitinsheet", false))
            book->_CreateXmlFileHandle(_GetPath(), args.GetBool(L"default", false));
    }
}
