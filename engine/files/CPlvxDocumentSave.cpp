/*
 * Writes a book as a zip package and puts it in place of the target file. ProcessBody first
 * refuses maps nested too deep, then prints each XML part into memory, adds the embedded data and,
 * if asked, the thumbnails. The part writers share one XML block and move its parent element, so
 * each puts it back when done. Finished parts are held against the loader's limits before they
 * enter the package. _SavePackage comes last: it relies on flags set by ReadOptions and Prepare,
 * and it is where this code first changes the target path.
 */
#include "engine/files/CPlvxDocumentSave.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cwchar>
#include <string>
#include <utility>

#include "engine/book/CPlvBook.h"
#include "engine/book/CPlvBookPrintInfo.h"
#include "engine/book/CPlvBookStatistics.h"
#include "engine/book/CPlvSheet.h"
#include "engine/files/PlvDocumentCopy.h"
#include "engine/files/PlvxReadLimits.h"
#include "engine/layout/PlvMappingTo.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/nerve/PlvTopicDepth.h"
#include "foundation/KwzFile.h"
#include "foundation/KwzPath.h"
#include "foundation/KwzPathVar.h"
#include "foundation/KwzPlatform.h"
#include "foundation/KwzStrUtil.h"
#include "storage/stream/KwzThrowMode.h"
#include "storage/xml/IKWZXML.h"
#include "storage/xml/IKWZXMLDocument.h"
#include "storage/xml/IKWZXMLElement.h"
#include "storage/xml/TiXmlExPrepare.h"

namespace {
// The detail of the file error a part or target that cannot be written reports.
constexpr int kFileErrorWrite = 14;
// The last error of a map refused for nesting its topics too deep.
constexpr uint32_t kErrorTooDeep = 16;
// The last error of a map refused for a payload it has no data of.
constexpr uint32_t kErrorContentMissing = 10;
// The text of that refusal, in the "engine" table.
constexpr char PLVX_CONTENT_MISSING_KEY[] = "ENGINE_IDS_CONTENT_MISSING";
constexpr uint32_t kAttrNormal = 0x80;
// Also tells _SavePackage that there was no file at the target, and so no attributes to put back.
constexpr uint32_t kAttrMissing = 0xFFFFFFFF;
constexpr int32_t kThumbnailMax = 1024;
// The least length of a thumbnail's short side, applied only where scaling would shrink that side
// to under a tenth.
constexpr int32_t kThumbnailMin = 128;
// The last error of a part the loader would refuse: its size, nesting or elements.
constexpr uint32_t kErrorRefusedPart = 16;

// The statistics' kinds the app part tells of each sheet, in its order: every topic,
// pictures, notes, attachments.
constexpr int kAppCountKinds[] = {0, 3, 11, 12};

std::array<uint32_t, 4> CountsOf(const CPlvBookStatistics& statistics)
{
    // The order follows kAppCountKinds and has to match the element names in _WriteApp, which
    // pairs the two by position.
    std::array<uint32_t, 4> counts{};
    for (size_t i = 0; i < counts.size(); ++i)
        counts[i] = statistics._GetStatistic(kAppCountKinds[i]);
    return counts;
}

bool Exists(const wchar_t* path)
{
    // Mode 0 asks only whether the file exists, not whether it may be read or written.
    return path != nullptr && _IntWaccess(path, 0) == 0;
}

// A second name for the document's bytes: a hard link, else a copy. A document opened
// through a symbolic link has its bytes in the file the link names, which the save
// writes anew: the second name is that file's, never the link's.
bool LinkOrCopy(const wchar_t* source, const wchar_t* target)
{
    // Four bytes for each wide character leave room for the longest UTF-8 form of a character.
    char from[KWZ_EXPANDED_PATH_SIZE * 4];
    char to[KWZ_EXPANDED_PATH_SIZE * 4];
    // linkat fails when the target name exists, which is why _SavePackage removes the pending name
    // beforehand. Any failure here, such as a file system without hard links, leads on to the
    // copy.
    if (KwzPathToMultiByte(source, from, sizeof(from)) && KwzPathToMultiByte(target, to, sizeof(to)) &&
        ::linkat(AT_FDCWD, from, AT_FDCWD, to, AT_SYMLINK_FOLLOW) == 0)
        return true;
    // The backup of an owner-only document stays owner-only.
    return PlvCopyKeepingMode(source, target);
}

// The path with its extension replaced by ".bak".
std::wstring BackupName(const wchar_t* path)
{
    wchar_t drive[KWZ_EXPANDED_PATH_SIZE] = {};
    wchar_t dir[KWZ_EXPANDED_PATH_SIZE] = {};
    wchar_t name[KWZ_EXPANDED_PATH_SIZE] = {};
    wchar_t out[KWZ_EXPANDED_PATH_SIZE] = {};
    // The old extension is dropped by passing no buffer for it, so "plan.ext" gives "plan.bak". A
    // path that already ends in ".bak" gives itself, and _SavePackage checks for that.
    _IntSplitPath(path, drive, dir, name, nullptr);
    _IntMakePath(out, drive, dir, name, L".bak");
    return out;
}

std::wstring TempName(const wchar_t* folder, const wchar_t* prefix, const wchar_t* extension, uint64_t number)
{
    // Given a number obtained earlier, this builds the same name again, so only numbers need to be
    // remembered. On failure the name is empty.
    wchar_t out[KWZ_EXPANDED_PATH_SIZE] = {};
    return _IntGetTempFileName(folder, prefix, number, extension, out) != 0 ? out : L"";
}

// Appends a text element unless the text is empty or blank.
void WriteText(CPlvXMLBlock& block, IKWZXMLElement* parent, const wchar_t* name, const wchar_t* text)
{
    block.WriteTextElementNS(parent, name, text, false);
}

_FILETIME ToFileTime(uint64_t time)
{
    // The low half comes first in _FILETIME, and the narrowing cast keeps just those 32 bits:
    // 0x100000002 gives low 2 and high 1.
    return _FILETIME{static_cast<uint32_t>(time), static_cast<uint32_t>(time >> 32)};
}
}  // namespace

void PlvxThumbnailSize(bool laidOut, int32_t widthUnits, int32_t heightUnits, int32_t& width, int32_t& height)
{
    // The size of the picture for a map without a layout; it is within the limit and passes
    // through unscaled.
    int32_t w = 724;
    int32_t h = 1024;
    // Turns layout units into pixels, 132 for every 7200 units. A map of 72000 by 36000 units
    // becomes 1320 by 660 pixels, which the scaling below brings to 1024 by 512.
    if (laidOut) {
        // A map smaller than a pixel still gets a picture of one pixel.
        w = std::max(_IntMulDiv(widthUnits, 132, 7200), 1);
        h = std::max(_IntMulDiv(heightUnits, 132, 7200), 1);
    }
    width = w;
    height = h;
    if (w <= kThumbnailMax && h <= kThumbnailMax)
        return;
    if (h < w) {
        width = kThumbnailMax;
        // The product is formed in 64 bits, as a side of about two million pixels times 1024 would
        // already overflow 32.
        height = static_cast<int32_t>(int64_t{h} * kThumbnailMax / w);
        // Keeps a very wide map from shrinking to a thread, at the cost of its proportions. 20000
        // by 500 pixels would scale to a height of 25, under a tenth of 500, so 50 is clamped up
        // to 128. This can happen only when the long side exceeds 10240 pixels.
        if (height < h / 10)
            height = std::clamp(h / 10, kThumbnailMin, kThumbnailMax);
    } else {
        // The same for tall maps, and for square ones, which end up with both sides at the
        // maximum.
        height = kThumbnailMax;
        width = static_cast<int32_t>(int64_t{w} * kThumbnailMax / h);
        if (width < w / 10)
            width = std::clamp(w / 10, kThumbnailMin, kThumbnailMax);
    }
}

CPlvxDocumentSave::CPlvxDocumentSave(CPlvBook* book) : CPlvxDocumentFile(book, true)
{
    _SetStateBit(PLVFILE_STORING, true);
    _SetPrintInfoSerialize(true);
    // The package's storage goes with this object: ids moved into it would name data that
    // exists only inside the closed package, so the book keeps its own.
    _GetBinDataMapper()->_SetStorageKept(false);
}

CPlvxDocumentSave::~CPlvxDocumentSave()
{
    // Covers a run that never got as far as _SavePackage. After a finished save the list is
    // already empty and this does nothing.
    _DeleteTempFiles();
    m_package.Close();
}

void CPlvxDocumentSave::_DeleteTempFiles()
{
    // The names are rebuilt from the numbers, so folder, prefix and extension must match those in
    // _WriteThumbnail, or the pictures would stay on disk.
    for (uint64_t number : m_thumbnailTemps)
        _IntWunlink(TempName(PLVX_TEMP_THUMBNAILS, L"EPI", L"png", number).c_str());
    m_thumbnailTemps.clear();
}

void CPlvxDocumentSave::ReadOptions()
{
    CPlvxDocumentFile::ReadOptions();
    const CKwzFileArg& args = _GetArgs();
    const bool backup = args.GetBool(L"backup", false);
    _SetSaveFlag(PLVX_SAVE_BACKUP, backup);
    _SetSaveFlag(PLVX_SAVE_FULLSAVE, args.GetBool(L"fullsave", false));
    _SetSaveFlag(PLVX_SAVE_PRVIMAGE, args.GetBool(L"prvimage", false));
    // Only the lowest bit counts: 1 and 3 set the flag, 2 does not.
    _SetSaveFlag(PLVX_SAVE_PAGECOUNT, (args.GetInt(L"pagecount", 0) & 1) != 0);
    _SetSaveFlag(PLVX_SAVE_REMOVABLE, args.GetBool(L"removable", false));
    _SetSaveFlag(PLVX_SAVE_NOHISTORY, args.GetBool(L"nohistory", false));
    CPlvBook* book = _GetBook();
    // A book with the compound flag is always saved in full, unless a backup was asked for.
    if (!backup && book != nullptr && (book->_GetBookFlags() & PLV_BOOK_COMPOUND) != 0)
        _SetSaveFlag(PLVX_SAVE_FULLSAVE, true);
    // What remains as a save in place is a locked one, neither backup nor full, onto the book's
    // own path, from a book that is neither binary nor on temporary storage. Everything else is a
    // copy. This has to follow the line above, which may still turn the full save on.
    bool asCopy = !_IsLocking() || backup || (m_saveFlags & PLVX_SAVE_FULLSAVE) != 0;
    const wchar_t* path = _GetPath();
    if (path != nullptr && book != nullptr &&
        (book->_IsBinaryFormat() || book->_IsTempStorage() || _IntWcsicmp(book->_GetPathName(), path) != 0))
        asCopy = true;
    _SetStateBit(PLVFILE_ASCOPY, asCopy);
    // Comes after "prvimage" was read, so a clipboard save makes no thumbnails even when both
    // options are given.
    if (args.GetBool(L"clipboard", false))
        _SetSaveFlag(PLVX_SAVE_PRVIMAGE, false);
}

void CPlvxDocumentSave::Prepare()
{
    _SetSaveFlag(PLVX_SAVE_REPLACES, false);
    const wchar_t* path = _GetPath();
    // PLVX_SAVE_REPLACES is set only for a backup or full save over an existing file. _SavePackage
    // goes by it when it releases the book's file handle and keeps the old document.
    if ((m_saveFlags & (PLVX_SAVE_BACKUP | PLVX_SAVE_FULLSAVE)) != 0 && Exists(path)) {
        // Mode 2 asks for write access. Testing it here fails the save before any part is built.
        if (_IntWaccess(path, 2) != 0) {
            _IntSetFileError(kFileErrorWrite, path);
            KwzRaiseError(_IntGetLastError());
        }
        _SetSaveFlag(PLVX_SAVE_REPLACES, true);
    }
}

bool CPlvxDocumentSave::AddContentFile(const wchar_t* name, const wchar_t* path)
{
    if (!m_package.AddFileItem(name, path))
        return false;
    // The name is recorded only once the package has taken the file, so m_entryNames does not list
    // an entry that failed.
    m_entryNames.emplace_back(name);
    return true;
}

std::string CPlvxDocumentSave::_PrintPart(const wchar_t* name, const wchar_t* rootName, bool withNamespace,
                                          const std::function<void(IKWZXMLElement*)>& fill)
{
    CPlvXMLBlock& block = _GetXMLBlock();
    IKWZXMLDOMImplementation* dom = m_factory != nullptr ? m_factory->GetDOMImplementation() : nullptr;
    // The document starts out empty; the root is created through the block and attached only after
    // fill has completed it. A missing factory ends in the same error as a document that cannot be
    // created.
    m_document = CKwzComPtr<IKWZXMLDocument>(dom != nullptr ? dom->createDocument(nullptr, nullptr, nullptr) : nullptr);
    if (!m_document) {
        // The file error is set first because the raise takes its code from _IntGetLastError. The
        // empty return serves the case where the raise does not throw.
        _IntSetFileError(kFileErrorWrite, name);
        KwzRaiseError(_IntGetLastError());
        return {};
    }
    block._SetXMLDoc(m_document);
    CKwzComPtr<IKWZXMLElement> root(block.CreateElementNS(rootName));
    if (!root) {
        _IntSetFileError(kFileErrorWrite, name);
        KwzRaiseError(_IntGetLastError());
        return {};
    }
    if (withNamespace)
        block.SetAttributeNS(root, L"xmlns:m", PLVX_NAMESPACE_URI);
    // fill may rely on the block's parent element being the new root; several fills ignore their
    // argument and write through the block alone.
    IKWZXMLElement* previous = block._SetParentElement(root);
    fill(root);
    block._SetParentElement(previous);
    m_document->appendChild(root);

    std::string bytes;
    // A result of 0 means the document could not be printed. m_factory needs no test here, as
    // without it there would be no document.
    if (m_factory->GetSaver()->Print(m_document, bytes) == 0) {
        _IntSetFileError(kFileErrorWrite, name);
        KwzRaiseError(_IntGetLastError());
        return {};
    }
    // The element tree goes before the bytes are handed over, so a large sheet's tree does not
    // stay in memory beside the next part.
    _ReleaseDocument();
    return bytes;
}

void CPlvxDocumentSave::_WritePart(const wchar_t* name, const wchar_t* rootName, bool withNamespace,
                                   const std::function<void(IKWZXMLElement*)>& fill)
{
    // Appends the part behind those already there. To change a part later, ProcessBody uses
    // SetMemoryItem instead.
    _AddPart(name, _PrintPart(name, rootName, withNamespace, fill));
}

bool CPlvxDocumentSave::_CheckPart(const std::string& part)
{
    // The size is compared first, so an oversized part is refused without being scanned for
    // nesting and elements.
    const char* refusal = part.size() > PlvxLimits().maxPartBytes ? PLVX_SAVE_TOO_LARGE_KEY : nullptr;
    if (refusal == nullptr) {
        const char* exceeded = TiXmlExLimitExceeded(part);
        // This compares pointers, not texts: it holds only while TiXmlExLimitExceeded returns the
        // very constant TIXMLEX_TOO_DEEP. Any other limit is reported as a part too large.
        if (exceeded != nullptr)
            refusal = exceeded == TIXMLEX_TOO_DEEP ? PLV_TOPIC_TOO_DEEP_KEY : PLVX_SAVE_TOO_LARGE_KEY;
    }
    if (refusal == nullptr)
        return true;
    _ReportError(refusal);
    return KwzRaiseError(kErrorRefusedPart);
}

void CPlvxDocumentSave::_AddPart(const wchar_t* name, std::string bytes)
{
    // The part is checked before it is added, so the package never takes one that the loader would
    // turn down.
    if (!_CheckPart(bytes))
        return;
    if (!m_package.AddMemoryItem(name, std::move(bytes))) {
        _IntSetFileError(kFileErrorWrite, name);
        KwzRaiseError(_IntGetLastError());
        return;
    }
    m_entryNames.emplace_back(name);
}

CPlvxDocumentSave::SheetCounts CPlvxDocumentSave::_WriteSheet(CPlvSheet* sheet, uint32_t n)
{
    CPlvXMLBlock& block = _GetXMLBlock();
    // Stays set after this method returns; ProcessBody clears it once the last sheet is written.
    block._SetCurrentSheet(sheet);
    auto index = [&](IKWZXMLElement* root) { block.SetAttribute(root, L"m:index", static_cast<int32_t>(n)); };
    _WritePart(PlvxMasterPartName(n).c_str(), L"MapMaster", true, [&](IKWZXMLElement* root) {
        index(root);
        sheet->_SerializeMapMasterPLVX(block);
    });
    // The writers count into the book's statistics, which add up every sheet written so far.
    const CPlvBookStatistics& statistics = _GetBook()->_GetBookStatistics();
    // Taken after the master part, so the difference below covers the map part alone.
    const SheetCounts before = CountsOf(statistics);
    const std::wstring name = PlvxMapPartName(n);
    _WritePart(name.c_str(), L"Map", true, [&](IKWZXMLElement* root) {
        index(root);
        sheet->_SerializeMapHeadPLVX(block);
        CPlvRootNerve* map = sheet->_GetRootNerve();
        // Without a map the part still gets its index and head. The entry must exist, because the
        // loader stops at the first number that lacks one of its two parts.
        if (map == nullptr)
            return;
        if (!map->_SerializePLVX(block) || !map->_SaveTopicBranchPLVX(block, {}, 0))
            KwzRaiseError(_IntGetLastError());
    });
    SheetCounts counts = CountsOf(statistics);
    // Turns running totals into this sheet's own share: 40 topics before and 55 after make 15 for
    // this sheet.
    for (size_t i = 0; i < counts.size(); ++i)
        counts[i] -= before[i];
    return counts;
}

void CPlvxDocumentSave::ProcessBody()
{
    CPlvBook* book = _GetBook();
    CPlvXMLBlock& block = _GetXMLBlock();
    // A map deeper than an open takes is refused before a part is built (parts are
    // printed recursively): the file keeps what it held.
    if (book != nullptr) {
        // Walks all sheets before the first part is written, so one map nested too deep refuses
        // the whole book.
        uint32_t cursor = book->_EnumSheet();
        while (CPlvSheet* sheet = book->_NextSheet(cursor)) {
            const CPlvRootNerve* map = sheet->_GetRootNerve();
            if (map != nullptr && !PlvTreeFits(map->_GetTree(), PLV_MAX_FILE_TOPIC_LEVEL)) {
                _ReportError(PLV_TOPIC_TOO_DEEP_KEY);
                KwzRaiseError(kErrorTooDeep);
                return;
            }
        }
    }
    // Has to run before the parts, as the shape tables go into the package ahead of the maps that
    // use them.
    _PrepareIDMaps();
    _WritePart(PLVX_PART_CORE, L"cp:coreProperties", false, [&](IKWZXMLElement* root) { _WriteCore(root); });
    // Takes the entry's place in the package with every count at 0; its bytes are replaced after
    // the sheets have been written.
    _WritePart(PLVX_PART_APP, L"Properties", false, [&](IKWZXMLElement* root) { _WriteApp(root, {}); });
    _WritePart(PLVX_PART_CONTENT, L"Relationships", false, [&](IKWZXMLElement* root) {
        block.SetAttributeNS(root, L"Version", L"1.0");
        block.SetAttributeNS(root, L"MapVersion", PlvxFormatMapVersion(PLVX_FORMAT_VERSION).c_str());
        block.SetAttributeNS(root, L"xmlns:m", PLVX_NAMESPACE_URI);
        _GetBinDataMapper()->_SerializeContentList(block);
    });
    _WritePart(PLVX_PART_PRESENTSHAPE, L"m:presentShapeInfo", true,
               [&](IKWZXMLElement*) { _GetShapeMapper()._SerializeSubTables(block); });
    _WritePart(PLVX_PART_SHAPE, L"m:shapeInformation", true,
               [&](IKWZXMLElement*) { _GetShapeMapper()._SerializeTables(block); });
    if (book != nullptr) {
        std::vector<SheetCounts> counts;
        // The sheet number is formed before push_back grows the list, so the first sheet gets 1
        // and counts[n - 1] belongs to sheet n.
        uint32_t cursor = book->_EnumSheet();
        while (CPlvSheet* sheet = book->_NextSheet(cursor))
            counts.push_back(_WriteSheet(sheet, static_cast<uint32_t>(counts.size() + 1)));
        block._SetCurrentSheet(nullptr);
        // The app part stands before the maps in the package, but what they hold is
        // known only once their writers have counted it.
        std::string app =
            _PrintPart(PLVX_PART_APP, L"Properties", false, [&](IKWZXMLElement* root) { _WriteApp(root, counts); });
        // The second app part does not pass through _AddPart, so it needs a check of its own; with
        // real counts it can be longer than the first.
        if (!_CheckPart(app))
            return;
        // Replaces the bytes of the existing entry, so the order of entries stays and no second
        // name is recorded.
        if (!m_package.SetMemoryItem(PLVX_PART_APP, std::move(app))) {
            _IntSetFileError(kFileErrorWrite, PLVX_PART_APP);
            KwzRaiseError(_IntGetLastError());
        }
    }
    // A picture or attached file whose data is gone is not left out without a word: the
    // save is refused with the reason, and the file keeps what it held.
    if (!_GetBinDataMapper()->_WritePackageData(block)) {
        _ReportError(PLVX_CONTENT_MISSING_KEY);
        KwzRaiseError(kErrorContentMissing);
        return;
    }
    // Comes last, when every required part is in: a missing thumbnail does not fail the save.
    if ((m_saveFlags & PLVX_SAVE_PRVIMAGE) != 0)
        _WriteThumbnails();
}

void CPlvxDocumentSave::_WriteCore(IKWZXMLElement* root)
{
    CPlvXMLBlock& block = _GetXMLBlock();
    block.SetAttributeNS(root, L"xmlns:cp", PLVX_NAMESPACE_URI);
    block.SetAttributeNS(root, L"xmlns:dcterms", PLVX_NAMESPACE_URI);
    block.SetAttributeNS(root, L"xmlns:dc", PLVX_NAMESPACE_URI);
    CPlvBook* book = _GetBook();
    if (book == nullptr)
        return;
    CPlvDocSummaryInfo& summary = book->_GetDocSummaryInfo();
    // Has to run before the fields below are read, so that what it changes in the summary is what
    // gets written. An autosave passes false.
    summary.PrepareForSave((_GetFileFlags() & PLVX_FILE_AUTOSAVE) == 0);
    WriteText(block, root, L"dc:title", summary.GetTitle());
    WriteText(block, root, L"dc:subject", summary.GetSubject());
    WriteText(block, root, L"dc:creator", summary.GetAuthor());
    WriteText(block, root, L"cp:keywords", summary.GetKeywords());
    WriteText(block, root, L"cp:email", summary.GetEmail());
    WriteText(block, root, L"cp:company", summary.GetCompany());
    WriteText(block, root, L"cp:description", summary.GetDescription());
    WriteText(block, root, L"cp:category", summary.GetCategory());
    WriteText(block, root, L"cp:createdBy", summary.GetCreatedBy());
    WriteText(block, root, L"cp:lastModifiedBy", summary.GetLastModifiedBy());
    WriteText(block, root, L"dc:docVersion", summary.GetDocVersion());
    // A revision or time of 0 counts as not set and is left out; the loader then keeps its own
    // value. The modified time is written in any case.
    if (summary.GetRevision() != 0)
        block.WriteIntegerElementNS(root, L"cp:revision", summary.GetRevision());
    if (summary.GetCreatedTime() != 0)
        block.WriteTimeElementNS(root, L"dcterms:created", ToFileTime(summary.GetCreatedTime()));
    block.WriteTimeElementNS(root, L"dcterms:modified", ToFileTime(summary.GetModifiedTime()));
    if (summary.GetPrintedTime() != 0)
        block.WriteTimeElementNS(root, L"dcterms:print", ToFileTime(summary.GetPrintedTime()));
    WriteText(block, root, L"cp:hyperlinkBasePath", summary.GetHyperlinkBase());
    if (_IsPrintInfoSerialize()) {
        CKwzComPtr<IKWZXMLElement> print(block.CreateElementNS(L"cp:corePrintInfo"));
        if (print) {
            // The print info writes below the block's parent element, so the parent moves to the
            // new child and back. The loader looks this child up by the same name.
            IKWZXMLElement* previous = block._SetParentElement(print);
            book->_GetBookPrintInfo()._SerializePLVX(block);
            block._SetParentElement(previous);
            root->appendChild(print);
        }
    }
}

void CPlvxDocumentSave::_WriteApp(IKWZXMLElement* root, const std::vector<SheetCounts>& counts)
{
    CPlvXMLBlock& block = _GetXMLBlock();
    block.SetAttributeNS(root, L"Version", L"1.0");
    block.SetAttributeNS(root, L"MapVersion", PlvxFormatMapVersion(PLVX_FORMAT_VERSION).c_str());
    block.SetAttributeNS(root, L"xmlns:m", PLVX_NAMESPACE_URI);
    CPlvBook* book = _GetBook();
    if (book == nullptr)
        return;
    WriteText(block, root, L"DocSecurity", L"0");
    // The loader uses "Maps" to limit "Active", which counts from 0, so the two have to describe
    // the same state of the book.
    WriteText(block, root, L"Maps", std::to_wstring(book->GetSheetCount()).c_str());
    WriteText(block, root, L"Active", std::to_wstring(book->_GetActiveSheetIndex()).c_str());
    WriteText(block, root, L"AppVersion", book->_GetDocSummaryInfo().GetAppVersion());
    uint32_t cursor = book->_EnumSheet();
    // n also advances when a sheet's element cannot be created, so the counts of later sheets do
    // not shift to the wrong one.
    for (size_t n = 0; CPlvSheet* sheet = book->_NextSheet(cursor); ++n) {
        CKwzComPtr<IKWZXMLElement> properties(block.CreateElementNS(L"m:mapProperties"));
        if (!properties)
            continue;
        block.SetAttributeNS(properties, L"m:map", sheet->_GetTitle());
        // On the first call the list is empty and every sheet gets zeros. Written as "0" they are
        // not blank, so WriteText keeps the elements.
        const SheetCounts sheetCounts = n < counts.size() ? counts[n] : SheetCounts{};
        const wchar_t* const names[] = {L"m:topics", L"m:images", L"m:notes", L"m:attachments"};
        for (size_t i = 0; i < sheetCounts.size(); ++i)
            WriteText(block, properties, names[i], std::to_wstring(sheetCounts[i]).c_str());
        root->appendChild(properties);
    }
}

void CPlvxDocumentSave::_WriteThumbnails()
{
    CPlvBook* book = _GetBook();
    if (book == nullptr)
        return;
    uint32_t cursor = book->_EnumSheet();
    // The n-th thumbnail is the n-th sheet's: without a picture the thumbnails stop. The
    // save goes on and counts each sheet left without one, so that its caller can say so.
    uint32_t written = 0;
    bool drawing = true;
    while (CPlvSheet* sheet = book->_NextSheet(cursor)) {
        // The first failure ends the drawing for good, since a later picture would take the number
        // of the sheet that has none. With three sheets and a failure on the second, one thumbnail
        // is written and two are counted as missing.
        drawing = drawing && _WriteThumbnail(sheet, written);
        if (drawing)
            ++written;
        else
            book->_GetBookStatistics()._Counting(PLVSTAT_MISSING_THUMBNAIL);
    }
}

bool CPlvxDocumentSave::_WriteThumbnail(CPlvSheet* sheet, uint32_t index)
{
    CPlvRootNerve* root = sheet->_GetRootNerve();
    wchar_t path[KWZ_EXPANDED_PATH_SIZE] = {};
    // The 0 asks for a fresh number, whose name lands in path; a result of 0 means none could be
    // had.
    const uint64_t number = _IntGetTempFileName(PLVX_TEMP_THUMBNAILS, L"EPI", 0, L"png", path);
    if (number == 0 || root == nullptr)
        return false;
    // Recorded before the drawing starts, so that a picture is still cleaned up if a later step
    // throws.
    m_thumbnailTemps.push_back(number);
    const bool laidOut = PlvMappingTo(root, nullptr, nullptr, false);
    int32_t width = 0;
    int32_t height = 0;
    // When the mapping fails, the sizes passed in are ignored and the fixed default applies.
    PlvxThumbnailSize(laidOut, root->_GetNerveRealWidth(), root->_GetNerveRealHeight(), width, height);
    if (!root->_SaveMapImage(path, width, height)) {
        // Nothing usable was drawn, so the file and its number go at once. If adding the picture
        // fails further down, the number stays listed and _DeleteTempFiles removes the file.
        _IntWunlink(path);
        m_thumbnailTemps.pop_back();
        return false;
    }
    // The first picture carries no number, so the names run thumbnail.png, thumbnail1.png,
    // thumbnail2.png.
    const std::wstring name =
        index == 0 ? std::wstring(L"docProps/thumbnail.png") : L"docProps/thumbnail" + std::to_wstring(index) + L".png";
    return AddContentFile(name.c_str(), path);
}

void CPlvxDocumentSave::Finish(bool)
{
    _GetBinDataMapper()->_EndSave(false);
    CPlvBook* book = _GetBook();
    // Each sheet's map is visited whether or not the run succeeded; the result passed in is not
    // looked at.
    if (book != nullptr) {
        uint32_t cursor = book->_EnumSheet();
        while (CPlvSheet* sheet = book->_NextSheet(cursor))
            if (CPlvRootNerve* root = sheet->_GetRootNerve())
                root->_PrepareSave();
    }
    Close();
    const CKwzFileArg& args = _GetArgs();
    // With "presignature" or "existsignature" the book's signature flag is left as it was.
    if (book != nullptr && !args.GetBool(L"presignature", false) && !args.GetBool(L"existsignature", false))
        book->SetSignatureFlag(1);
}

void CPlvxDocumentSave::_MarkSaved()
{
    CPlvBook* book = _GetBook();
    if (book == nullptr)
        return;
    const bool lock = _IsLocking();
    // Only a save as a copy attaches the storage, and only when it locks or the target is
    // removable.
    if (_AsCopy() && ((m_saveFlags & PLVX_SAVE_REMOVABLE) != 0 || lock))
        book->_AttachTempStorage();
    // An unlocked save, such as an export, leaves the book's modified state alone.
    if (lock)
        book->SetModified(0, true);
    // Takes away the flag that the loader sets for a read-only file, now that the book has been
    // written as a copy.
    if (_AsCopy())
        book->_SetBookFlags(static_cast<uint16_t>(book->_GetBookFlags() & ~PLV_BOOK_LOADING));
}

bool CPlvxDocumentSave::_SavePackage(const wchar_t* path)
{
    if (path == nullptr || path[0] == L'\0')
        return false;
    CPlvBook* book = _GetBook();
    const bool replaces = (m_saveFlags & PLVX_SAVE_REPLACES) != 0;
    // When the path itself ends in ".bak" both names are equal and no backup is kept, as the new
    // document would take that very name. The comparison ignores case.
    const std::wstring backup = BackupName(path);
    // The old document is kept as ".bak" on a backup save; a full save keeps none.
    const bool keepBackup = replaces && (m_saveFlags & PLVX_SAVE_BACKUP) != 0 &&
                            (m_saveFlags & PLVX_SAVE_FULLSAVE) == 0 && _IntWcsicmp(backup.c_str(), path) != 0;
    // The old attributes are remembered for the end, and the file is made normal in between so
    // that they do not hinder replacing it.
    const uint32_t attributes = Exists(path) ? _IntGetFileAttributes(path) : kAttrMissing;
    if (attributes != kAttrMissing)
        _IntSetFileAttributes(path, kAttrNormal);
    // The backup's bytes are the old document's, named aside before the new document
    // takes its place; the old ".bak" goes only once the new document is whole.
    const std::wstring pending = backup + L".new";
    bool saved = true;
    if (keepBackup) {
        // A leftover from an interrupted save has to go first, since a hard link cannot be made
        // over an existing name. If the old document cannot be set aside, saved turns false and
        // the target is not written.
        _IntWunlink(pending.c_str());
        saved = LinkOrCopy(path, pending.c_str());
    }
    // The book's handle on the old file is given up before the file is replaced; after a
    // successful save a new one is made for the same path.
    if (saved && replaces && book != nullptr)
        book->_ReleaseXmlFileHandle();
    // The pending name may be a hard link to the old file, so the backup relies on Save putting a
    // new file at the path instead of writing into the old one.
    saved = saved && m_package.Save(path);
    if (!saved && m_package.LastRefusal() == ZipRefusal::kTooLarge)
        _ReportError(PLVX_SAVE_TOO_LARGE_KEY);
    if (keepBackup) {
        if (saved) {
            // The earlier backup is made normal first, so that a read-only attribute does not keep
            // it from being removed.
            if (Exists(backup.c_str())) {
                _IntSetFileAttributes(backup.c_str(), kAttrNormal);
                _IntWunlink(backup.c_str());
            }
            _IntWrename(pending.c_str(), backup.c_str());
        }
        // After a rename there is nothing left under this name; after a failed save it removes the
        // link, and an earlier ".bak" is still in place.
        _IntWunlink(pending.c_str());
    }
    if (saved && replaces && book != nullptr)
        book->_CreateXmlFileHandle(path, false);
    // Waits until Save is done, because the thumbnails were given to the package by path.
    _DeleteTempFiles();
    // Put back after a failed save as well, so the old document keeps its attributes. A target
    // that did not exist has none to restore.
    if (attributes != kAttrMissing)
        _IntSetFileAttributes(path, attributes);
    // The book's state changes only after success; a failed save leaves it marked as modified if
    // it was.
    if (saved)
        _MarkSaved();
    return saved;
}
