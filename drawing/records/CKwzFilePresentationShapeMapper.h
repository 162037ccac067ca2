// The id mapper of the drawing library's record tables for one document save or load.
// The records live in process-wide tables whose ids mean nothing outside the process: a
// save collects the ids a book uses and numbers each table's records 1, 2, 3 ... in the
// document; a load stores every record of the document in the process tables (equal
// ones are shared) and translates the document's numbers back. Shape records (table
// 264), binary data and every other table belong to the document's main mapper, which
// created this one.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "drawing/records/PresentUncounted.h"
#include "engine/files/IKwzSubShapeMapperCtx.h"
#include "foundation/CKwzShapeTbl.h"

class IKWZXMLElement;

class CKwzFilePresentationShapeMapper : public PresentUncounted<IKwzSubShapeMapperCtx> {
public:
    static constexpr uint32_t kLists = 13;
    // A table never holds more records than 16-bit ids can name: reading stops there.
    static constexpr uint32_t kMaxRecords = 65535;

    enum class Mode : uint8_t { New, Reading, Writing };

    explicit CKwzFilePresentationShapeMapper(IKwzShapeMapperCtx* main) : m_main(main) {}
    // After a load, gives back the reference it took for every record it read.
    ~CKwzFilePresentationShapeMapper() override;
    CKwzFilePresentationShapeMapper(const CKwzFilePresentationShapeMapper&) = delete;
    CKwzFilePresentationShapeMapper& operator=(const CKwzFilePresentationShapeMapper&) = delete;

    // 1: this mapper; 0: the main one; any other level: null.
    IKwzShapeMapperCtx* GetCtx(uint32_t level) override;
    uint32_t GetIDMapCount(uint32_t index) override;
    void SetIDMapCount(uint32_t index, uint32_t count) override;
    // The process id of a document number of a record table (0 for 0 and numbers past
    // the list); other tables are the main mapper's.
    uint32_t GetID(uint32_t table, uint32_t number) override;
    // The document number of a collected process id (0 for ids not collected).
    uint32_t GetIndex(uint32_t table, uint32_t id) override;
    void OnParagraph(uint32_t, CPlvPara*) override {}
    // Notes an id a save uses; a fill notes its gradient, texture and hatch too.
    void AddID(uint32_t table, uint32_t id) override;

    void EndCollect() override;
    void SerializeCounts(CKwzDataBlock* block) override;
    void SerializeTables(CKwzDataBlock* block) override;
    void SerializeMappingPLVX(CKwzXMLBlock* block) override;
    void SerializeTablesPLVX(CKwzXMLBlock* block) override;

    Mode _GetMode() const { return m_mode; }
    // The ids of a list (index = table id - 256), in document order.
    const std::vector<uint32_t>& _GetList(uint32_t index);

private:
    // The list of a table this mapper keeps (256 to 263, and 265 colours); null for others.
    std::vector<uint32_t>* _ListOf(uint32_t table);
    // Sorts a collected list and drops repeated ids.
    void _Normalize(uint32_t index);
    void _Append(std::vector<uint32_t>& list, uint32_t id);
    template <class F>
    void _ForEachTable(F&& f);
    // Reads the records one list element asks for into the list of index.
    template <class T>
    void _ReadList(CKwzXMLBlock& block, IKWZXMLElement* element, const wchar_t* recordName, uint32_t index,
                   CKwzShapeTbl<T>* table);

    IKwzShapeMapperCtx* m_main;
    Mode m_mode = Mode::New;
    std::array<int32_t, kLists> m_counts{};
    std::array<std::vector<uint32_t>, kLists> m_lists;
    // How much of each collected list is sorted and free of repeats.
    std::array<size_t, kLists> m_normalized{};
};
