// The engine's clipboard: it holds the last copy (a data source) and makes the data
// objects a paste works with. The engine owns it; it is not reference counted.
#pragma once

#include "engine/shell/IPlvClipboard.h"

class IPlvEngine;

class CPlvClipboard : public IPlvClipboard {
public:
    // Over the engine whose book container makes the private books.
    explicit CPlvClipboard(IPlvEngine* engine) : m_engine(engine) {}
    // Releases the held copy.
    ~CPlvClipboard() override;
    CPlvClipboard(const CPlvClipboard&) = delete;
    CPlvClipboard& operator=(const CPlvClipboard&) = delete;

    bool _Init() { return true; }

    PRESULT QueryInterface(const _GUID& iid, void** object) override;
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }

    void OpenClipboard(bool open) override;
    bool IsInternalCopyCut() override { return _GetInternalCopyCut(); }
    bool IsEmpty() override;
    IPlvDataSource* CreateDataSource() override;
    IPlvDataObject* GetDataObject() override;
    IPlvDataSource* CreateScratchSource() override;

    // The flag is set only between the two OpenClipboard calls of a copy.
    void _SetInternalCopyCut(signed char on);
    bool _GetInternalCopyCut() const { return (m_flags & kInternalCopyCut) != 0; }
    IPlvEngine* _GetEngine() const { return m_engine; }
    // Holds the data source (a reference added) in place of the one held.
    void _HoldDataSource(IPlvDataSource* source);

private:
    static constexpr unsigned char kInternalCopyCut = 0x2;

    IPlvEngine* m_engine;
    unsigned char m_flags = 0;
    IPlvDataSource* m_held = nullptr;
};
