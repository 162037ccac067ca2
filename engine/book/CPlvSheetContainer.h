// The engine's list of every sheet of its books (see CPlvBookContainer).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/book/IPlvBookContainer.h"
#include "engine/book/PlvCursor.h"

class CPlvSheet;
class IPlvEngine;

class CPlvSheetContainer : public IPlvSheetContainer {
public:
    explicit CPlvSheetContainer(IPlvEngine* engine = nullptr) : m_engine(engine) {}
    // Releases every sheet still listed.
    ~CPlvSheetContainer() override;
    CPlvSheetContainer(const CPlvSheetContainer&) = delete;
    CPlvSheetContainer& operator=(const CPlvSheetContainer&) = delete;

    PRESULT QueryInterface(const _GUID& iid, void** object) override;
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }
    uint32_t GetSheetCount() override { return static_cast<uint32_t>(m_sheets.size()); }
    uint32_t EnumSheet() override { return PlvEnumCursor(m_sheets); }
    IPlvSheet* NextSheet(uint32_t& cursor) override;
    IPlvSheet* GetSheet(uint32_t sheetID) override;
    IPlvSheet* NewSheet(IPlvBook* book) override;
    void OnIdle(int32_t code) override;

    IPlvEngine* _GetEngine() const { return m_engine; }
    void _SetEngine(IPlvEngine* engine) { m_engine = engine; }
    // Takes the sheet out of the list and tells the engine.
    void _RemoveSheet(CPlvSheet* sheet);

private:
    IPlvEngine* m_engine;
    std::vector<CPlvSheet*> m_sheets;
};
