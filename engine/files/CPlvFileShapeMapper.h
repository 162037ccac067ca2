// The id mapper of a native document: while a book is saved or read it renumbers the
// ids of the shared tables densely for the file. Each table kind keeps its ids in a
// CMapTbl, in which a file id is an id's position. A save collects the ids the book
// uses (AddID, OnParagraph), then writes the tables the ids name; a load reads the
// tables into the process-wide ones (equal records are shared) and maps the file's ids
// back. Binary payloads (kind 0) belong to the document's binary-data mapper.
#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "drawing/records/CKwzFilePresentationShapeMapper.h"
#include "engine/files/IKwzShapeMapperCtx.h"

class CPlvBinDataMapper;
class CPlvDataBlock;
class CPlvNativeFile;
class CPlvXMLBlock;
class IKWZXMLElement;

// The twelve id kinds of a document: KWZ_IDMAP_BINDATA to KWZ_IDMAP_PARASHAPE, then two
// reserved kinds whose count is always 0.
inline constexpr uint32_t PLV_IDMAP_KINDS = 12;

class CPlvFileShapeMapper : public IKwzShapeMapperCtx {
public:
    // A growable list of 32-bit ids. A save keeps the ids used in ascending order
    // without repeats (_Add), a load the ids read in file order (_Add2); either way the
    // file id of an id is its position, 0-based or 1-based by the table kind. Storage
    // grows in blocks of kBlock ids.
    class CMapTbl {
    public:
        static constexpr int32_t kBlock = 256;

        int32_t _GetCount() const { return static_cast<int32_t>(m_items.size()); }
        // The ids the storage holds room for.
        int32_t _GetCapacity() const { return static_cast<int32_t>(m_items.capacity()); }

        // The position of id in an ascending table, or -1; insertAt (may be null)
        // receives where it belongs.
        int32_t _Find(uint32_t id, int32_t* insertAt = nullptr) const;
        // Inserts id in ascending order unless present; false when memory runs out.
        bool _Add(uint32_t id);
        // Appends id; false when memory runs out.
        bool _Add2(uint32_t id);
        void _RemoveAll();

        // The id at 0-based position i; 0 outside the table.
        uint32_t _SafeGet(int32_t i) const;
        // The id at 1-based position i; 0 for 0 and outside the table.
        uint32_t _SafeGet2(int32_t i) const;
        // The 0-based position of id; 0 when absent.
        int32_t _SafeFind(uint32_t id) const;
        // The 1-based position of id; 0 when absent and for id 0.
        int32_t _SafeFind2(uint32_t id) const;

    private:
        // Room for one more id, in whole blocks. When memory runs out the last error
        // becomes 2 and the archive error is thrown in throw mode; false otherwise.
        bool _Reserve();

        std::vector<uint32_t> m_items;
    };

    // What the mapper holds: nothing yet, tables read from a file (their ids hold one
    // reference each), or ids collected for a save.
    static constexpr uint8_t kStateNew = 0;
    static constexpr uint8_t kStateRead = 1;
    static constexpr uint8_t kStateSaving = 2;

    // The document file whose book is walked and whose binary-data mapper serves kind 0;
    // null for a mapper on its own (kind 0 then maps nothing).
    explicit CPlvFileShapeMapper(CPlvNativeFile* file = nullptr);
    // After a load, gives back the reference every id read holds in its shared table.
    ~CPlvFileShapeMapper() override;
    CPlvFileShapeMapper(const CPlvFileShapeMapper&) = delete;
    CPlvFileShapeMapper& operator=(const CPlvFileShapeMapper&) = delete;

    // The file owns the mapper: no counting, no other interfaces.
    PRESULT QueryInterface(const _GUID& iid, void** object) override;
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }

    IKwzShapeMapperCtx* GetCtx(uint32_t level) override;
    // The kind is taken modulo 256; kinds beyond the twelve count 0.
    uint32_t GetIDMapCount(uint32_t kind) override;
    void SetIDMapCount(uint32_t kind, uint32_t count) override;
    // Theme colours, drawing records, numbering and bullets count from 1 (0 names
    // nothing); the other kinds from 0, where 0 is the default record.
    uint32_t GetID(uint32_t kind, uint32_t fileId) override;
    uint32_t GetIndex(uint32_t kind, uint32_t id) override;
    void OnParagraph(uint32_t code, CPlvPara* paragraph) override;
    void AddID(uint32_t kind, uint32_t id) override;

    CPlvNativeFile* _GetMainCtx() const { return m_file; }
    uint8_t _GetState() const { return m_state; }
    // The table of a kind; during a save the ids collected so far, ascending.
    const CMapTbl& _GetTable(uint32_t kind);
    IKwzSubShapeMapperCtx* _GetSubMapper() { return &m_drawing; }

    // After the collection: the counts of kinds 1 to 9 become their tables' sizes,
    // kind 10 counts 0 and the drawing records' mapper ends its collection. The count of
    // kind 0 is the binary-data mapper's.
    void _UpdateIDMapCounts();
    // The tables under the block's parent element "m:shapeInformation", in the block's
    // direction. Reading throws the archive error when a record cannot be shared.
    void _SerializeTables(CPlvXMLBlock& block);
    // The drawing records' part under "m:presentShapeInfo", in the block's direction.
    void _SerializeSubTables(CPlvXMLBlock& block);

    // The compound-storage form, in the block's direction. Record 18, one level down: the
    // twelve counts, then (unless the document carries part of a book) the drawing
    // records' mapper's counts.
    void _ArchiveIDMapCounts(CPlvDataBlock& block);
    // The drawing records' mapper's tables; nothing (and the saving state) for a
    // document that carries part of a book.
    void _ArchiveSubTables(CPlvDataBlock& block);
    // Every table's records back to back, as many as its count, in the order theme
    // colours, fonts of both classes, drawing records, character shapes, tab
    // definitions, numbering, bullets, paragraph shapes; theme colours and drawing
    // records stay out of a document that carries part of a book.
    void _ArchiveTables(CPlvDataBlock& block);

private:
    // The ids of a kind collected by a save and not yet in its table: sorted into it
    // once, when the table is asked for, so collection stays near-linear.
    struct Pending {
        std::unordered_set<uint32_t> seen;
        std::vector<uint32_t> ids;
    };
    // Notes an id once; false when it was noted before.
    bool _Note(uint32_t kind, uint32_t id);
    void _Sort(uint32_t kind);
    CPlvBinDataMapper* _GetBinDataMapper() const;

    void _WriteTables(CPlvXMLBlock& block);
    void _ReadTables(CPlvXMLBlock& block);
    void _ReadFonts(CPlvXMLBlock& block, IKWZXMLElement* fonts);
    void _ReadDrawDefs(CPlvXMLBlock& block, IKWZXMLElement* list);
    bool _IsSubList() const;
    // The count read for a kind, clamped to what file ids can name.
    uint32_t _ReadCount(uint32_t kind) const;
    template <class T, class Table>
    void _ArchiveRecords(CPlvDataBlock& block, uint32_t kind, Table* table);
    template <class T, class Table>
    void _ReadRecords(CPlvXMLBlock& block, IKWZXMLElement* list, const wchar_t* recordName, uint32_t kind,
                      Table* table);
    // Appends a read id, giving its reference back when the table cannot grow.
    template <class Table>
    void _Keep(uint32_t kind, Table* table, int32_t id);

    CPlvNativeFile* m_file;
    uint8_t m_state = kStateNew;
    uint32_t m_counts[PLV_IDMAP_KINDS] = {};
    CMapTbl m_tables[PLV_IDMAP_KINDS];
    Pending m_pending[PLV_IDMAP_KINDS];
    CKwzFilePresentationShapeMapper m_drawing{this};
};
