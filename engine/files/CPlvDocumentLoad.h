// Reads a book in the compound-storage form, record for record as CPlvDocumentSave
// writes it, from the compound file or from a caller's byte stream (which carries the
// first sheet only), with the document properties of the summary stream. A missing
// "BookMain" or a record of the wrong tag fails the load; a map without topics fails it
// too and keeps a central topic. A locked load that succeeds leaves the book living in
// the file, opened for update when the file can be written.
#pragma once

#include <cstdint>

#include "engine/files/CPlvDocumentFile.h"

inline constexpr uint8_t PLVDOC_LOAD_TEMPLATE = 0x01;
inline constexpr size_t PLVDOC_PASSWORD_SIZE = 45;

class CPlvDocumentLoad : public CPlvDocumentFile {
public:
    explicit CPlvDocumentLoad(CPlvBook* book);
    // The parked password does not outlive the load in memory.
    ~CPlvDocumentLoad() override;
    CPlvDocumentLoad(const CPlvDocumentLoad&) = delete;
    CPlvDocumentLoad& operator=(const CPlvDocumentLoad&) = delete;

    void ReadOptions() override;
    void Prepare() override;
    void ProcessBody() override;
    void Finish(bool result) override;

    bool HasSavedPassword() override { return m_hasSavedPassword != 0; }
    const wchar_t* GetSavedPassword() override { return m_savedPassword; }
    void SetSavedPassword(const wchar_t* password) override;
    uint32_t GetSavedEncryptVersion() override { return m_savedEncryptVersion; }
    void SetSavedEncryptVersion(uint32_t version) override { m_savedEncryptVersion = version; }

    uint32_t _GetSheetCountRead() const { return m_sheetCount; }
    int32_t _GetActiveIndex() const { return m_active; }

private:
    void _ReadBookData();
    void _ReadSheets();

    uint32_t m_sheetCount = 0;
    uint8_t m_loadFlags = 0;
    int32_t m_active = 0;
    uint8_t m_hasSavedPassword = 0;
    uint32_t m_savedEncryptVersion = 0;
    wchar_t m_savedPassword[PLVDOC_PASSWORD_SIZE] = {};
};
