// Writes a book as a document package. A save constructs the saver, attaches the XML
// factory, runs Process (which builds every part as a temporary file and adds it to
// the package) and, when that succeeded, writes the package with _SavePackage. The book
// is marked saved only once the package is in place; a failed save leaves the document
// on disk and the book's state as they were, and deletes every temporary file.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/files/CPlvxDocumentFile.h"

class CPlvSheet;
class IKWZXMLElement;

// Save flags.
inline constexpr uint8_t PLVX_SAVE_BACKUP = 0x01;
inline constexpr uint8_t PLVX_SAVE_FULLSAVE = 0x02;
inline constexpr uint8_t PLVX_SAVE_PRVIMAGE = 0x04;
inline constexpr uint8_t PLVX_SAVE_REPLACES = 0x08;  // set by Prepare: backup or full save over a writable file
inline constexpr uint8_t PLVX_SAVE_PAGECOUNT = 0x10;
inline constexpr uint8_t PLVX_SAVE_REMOVABLE = 0x20;
inline constexpr uint8_t PLVX_SAVE_NOHISTORY = 0x40;
inline constexpr uint8_t PLVX_SAVE_PRINTINFO = 0x80;

// The pixel size of a sheet's thumbnail: the laid-out size in engine units, or 724 by
// 1024 when the layout failed; scaled so the longer side is at most 1024, the shorter
// side kept at a tenth of its own pixel size, within 128 to 1024.
void PlvxThumbnailSize(bool laidOut, int32_t widthUnits, int32_t heightUnits, int32_t& width, int32_t& height);

class CPlvxDocumentSave : public CPlvxDocumentFile {
public:
    explicit CPlvxDocumentSave(CPlvBook* book);
    // Deletes every part and thumbnail temporary file, then closes the package.
    ~CPlvxDocumentSave() override;

    void ReadOptions() override;
    void Prepare() override;
    void ProcessBody() override;
    void Finish(bool result) override;

    bool HasContentEntry(const wchar_t* /*name*/) override { return false; }
    // Adds the file as a package entry; it is read when the package is written.
    bool AddContentFile(const wchar_t* name, const wchar_t* path) override;
    bool ExtractContentEntry(const wchar_t* /*name*/, const wchar_t* /*path*/) override { return false; }

    // Writes the package to the path after a successful run: the new file replaces the
    // document only once it is whole, a backup is made from the old document first when
    // asked, and only then is the book marked saved. False leaves the document
    // byte-identical and the book as it was. A package that unpacks to more than the
    // loader takes from a file of its size is refused with the reason.
    bool _SavePackage(const wchar_t* path);

    void _SetPrintInfoSerialize(bool on) { _SetSaveFlag(PLVX_SAVE_PRINTINFO, on); }
    bool _IsPrintInfoSerialize() const { return (m_saveFlags & PLVX_SAVE_PRINTINFO) != 0; }
    uint8_t _GetSaveFlags() const { return m_saveFlags; }
    // The entry names added to the package so far, in order.
    const std::vector<std::wstring>& _GetEntryNames() const { return m_entryNames; }

private:
    // What the app part tells of a sheet: its topics, pictures, notes and attachments.
    using SheetCounts = std::array<uint32_t, 4>;

    void _SetSaveFlag(uint8_t flag, bool on) { m_saveFlags = on ? (m_saveFlags | flag) : (m_saveFlags & ~flag); }
    // Builds one part: a new document with the root element (namespace attribute unless
    // plain, the rest by fill), printed into memory.
    std::string _PrintPart(const wchar_t* name, const wchar_t* rootName, bool withNamespace,
                           const std::function<void(IKWZXMLElement*)>& fill);
    // Builds the part and adds it as the package's next entry.
    void _WritePart(const wchar_t* name, const wchar_t* rootName, bool withNamespace,
                    const std::function<void(IKWZXMLElement*)>& fill);
    // Refuses the part, with its reason, when the loader would refuse it: larger than a
    // part may be, nested deeper or holding more elements than the XML reader takes. It
    // is measured as written, so the file keeps what it held. False when refused.
    bool _CheckPart(const std::string& part);
    // Adds the part, once checked, as the package's next entry.
    void _AddPart(const wchar_t* name, std::string bytes);
    void _WriteCore(IKWZXMLElement* root);
    // The counts of the sheets in order; a sheet past the end counts 0 of each.
    void _WriteApp(IKWZXMLElement* root, const std::vector<SheetCounts>& counts);
    // Writes the sheet's master and map parts; answers what the map's writers counted.
    SheetCounts _WriteSheet(CPlvSheet* sheet, uint32_t n);
    void _WriteThumbnails();
    // The sheet's picture as the index-th thumbnail of the package; false when it could
    // not be drawn or added.
    bool _WriteThumbnail(CPlvSheet* sheet, uint32_t index);
    // After the final write: the book is saved.
    void _MarkSaved();
    void _DeleteTempFiles();

    std::vector<uint64_t> m_thumbnailTemps;
    std::vector<std::wstring> m_entryNames;
    uint8_t m_saveFlags = 0;
};
