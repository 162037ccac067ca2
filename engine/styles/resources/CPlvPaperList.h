// The engine's paper list: A4, the user-size entry and the user's papers, which persist
// in the settings registry under "PLV\UserDefPaper\Paper\" as "Count" and "Paper0",
// "Paper1", ... each "name[::]width;height;m1;m2;m3;m4;flag;".
#pragma once

#include <cstdint>

#include "engine/styles/resources/IPlvPaperList.h"
#include "foundation/CKwzArray.h"
#include "foundation/CKwzStringW.h"

class CPlvPaperList : public IPlvPaperList {
public:
    // Builds the list.
    CPlvPaperList();
    CPlvPaperList(const CPlvPaperList&) = delete;
    CPlvPaperList& operator=(const CPlvPaperList&) = delete;
    // Does not save.
    ~CPlvPaperList() override = default;

    // Owned by the engine: no counting, no other interfaces.
    PRESULT QueryInterface(const _GUID& iid, void** object) override;
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }

    bool Reload() override;
    int32_t GetPaperCount() override { return m_papers.GetSize(); }
    int32_t GetBuiltInCount() override { return m_builtInCount; }
    int32_t FindPaper(const _tagKWZPAPERINFO* paper, uint8_t flag) override;
    int32_t FindPaperByName(const wchar_t* name) override;
    bool GetPaperName(int32_t index, wchar_t* buffer, int32_t size) override;
    bool GetPaperInfo(int32_t index, _tagKWZPAPERINFO* paper) override;
    const _tagKWZPAPERINFO* GetPaperInfoPtr(int32_t index) override;
    bool SaveUserPapers() override;
    bool AddPaper(const _tagKWZPAPERINFO* paper) override;
    bool RemovePaper(int32_t index) override;

    // A stored paper value: false when it does not parse.
    static bool _ParsePaper(const wchar_t* text, _tagKWZPAPERINFO& paper);
    static CKwzStringW _FormatPaper(const _tagKWZPAPERINFO& paper);

private:
    // Appends A4 with the name of the engine text key.
    bool AppendA4(const char* nameKey);
    bool ReadUserPapers();

    CKwzArray<_tagKWZPAPERINFO, const _tagKWZPAPERINFO&> m_papers;
    int32_t m_builtInCount = 0;
};
