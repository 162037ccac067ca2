// Writes a book in the compound-storage form: record 16 (filler when encrypting, the
// number of sheets and the active index), the id-map counts, the payload records and
// shared tables one level down, the print information and the book's parameter set
// into "BookData", then each sheet's masters, sheet record, map record and topic tree
// into "Sheet%d" of "BookMain". Every stream and storage step is checked: a step that
// fails fails the run. A run over a byte stream writes the first sheet only.
//
// With a temporary target (backup or full save over an existing document) the document
// is exchanged only after a successful run; a failed run removes the temporary file and
// leaves the document and any ".bak" as they were.
#pragma once

#include <cstdint>
#include <string>

#include "engine/files/CPlvDocumentFile.h"

inline constexpr uint8_t PLVDOC_SAVE_BACKUP = 0x01;
inline constexpr uint8_t PLVDOC_SAVE_FULLSAVE = 0x02;
inline constexpr uint8_t PLVDOC_SAVE_PRVIMAGE = 0x04;
inline constexpr uint8_t PLVDOC_SAVE_TEMPTARGET = 0x08;
inline constexpr uint8_t PLVDOC_SAVE_PAGECOUNT = 0x10;
inline constexpr uint8_t PLVDOC_SAVE_REMOVABLE = 0x20;
inline constexpr uint8_t PLVDOC_SAVE_NOHISTORY = 0x40;

class CPlvDocumentSave : public CPlvDocumentFile {
public:
    explicit CPlvDocumentSave(CPlvBook* book);

    void ReadOptions() override;
    void Prepare() override;
    void ProcessBody() override;
    void Finish(bool result) override;

    uint8_t _GetSaveFlags() const { return m_saveFlags; }
    uint32_t _GetSheetsWritten() const { return m_sheetsWritten; }
    // The seed of the filler; the clock's seconds unless a caller fixes it.
    void _SetFillerSeed(uint32_t seed) { m_seed = seed; }

private:
    void _SetSaveFlag(uint8_t flag, bool on) { m_saveFlags = on ? (m_saveFlags | flag) : (m_saveFlags & ~flag); }
    void _WriteBookData();
    void _WriteSheets();
    void _ExchangeDocument(bool result);

    uint32_t m_sheetsWritten = 0;
    uint8_t m_saveFlags = 0;
    uint32_t m_seed;
    std::wstring m_target;
};
