// Test kinds of attached items: plain items, small items and field items of any id.
// They stand in for the item kinds the model does not register itself; each answers the
// id it is made with.
#pragma once

#include <cstdint>
#include <map>

#include "engine/model/sign/IPlvIconMarker.h"
#include "engine/model/soma/CPlvSoma.h"
#include "engine/model/soma/CPlvSomaDiagrams.h"
#include "engine/model/soma/CPlvSomaField.h"
#include "engine/model/soma/CPlvSomaMini.h"
#include "tests/engine/support/PlvEngineDoubles.h"
#include "tests/engine/support/StubPlvBinDataManager.h"

class TestSoma : public CPlvSoma {
public:
    explicit TestSoma(uint32_t ctrlID);

    const PLVCTRLINFO* _GetCtrlInfo() const override;
    bool _CreateList(bool, int, bool, CPlvRootNerveCtx*) override { return true; }
    void _ReleaseCtrl(CPlvRootNerveCtx* ctx) override
    {
        ++m_released;
        CPlvSoma::_ReleaseCtrl(ctx);
    }
    CPlvDiagrams* _GetDiagrams() override { return &m_diagrams; }
    void _SetUnmatched(int mark) override { m_unmatched = mark; }
    int32_t _GetBoundary() const override { return m_boundary; }
    bool _RefSigns(CPlvNerve* nerve, int mode) override
    {
        m_signNerve = nerve;
        m_signMode = mode;
        return true;
    }
    // Lays the item out at the size of its rectangle.
    bool _Layout(CPlvSomaPlacement*, int32_t, int32_t, CKwzSize* size, bool, void*) override;
    void _CreateMappingData() override;
    PlvMappingDataArray* _GetMappingDataArray() override { return &m_mappingData; }

    int m_released = 0;
    int m_unmatched = 1;
    int32_t m_boundary = 0;
    CPlvNerve* m_signNerve = nullptr;
    int m_signMode = -1;
    CPlvSomaDiagrams m_diagrams;
    PlvMappingDataArray m_mappingData;

private:
    uint32_t m_ctrlID;
};

// Registers test kinds for the item kinds the model does not register itself (once per
// program): a plain item for each.
void RegisterItemKinds();

// A small item of any id.
class TestMini : public CPlvSomaMini {
public:
    explicit TestMini(uint32_t ctrlID, const _GUID& icon = _GUID{}) : CPlvSomaMini(icon), m_ctrlID(ctrlID) {}
    const PLVCTRLINFO* _GetCtrlInfo() const override;

private:
    uint32_t m_ctrlID;
};

// An icon marker showing a sign.
class TestIconMarker : public TestSoma, public IPlvIconMarker {
public:
    explicit TestIconMarker(const _GUID& sign) : TestSoma(PlvMakeCtrlID("#so3")), m_sign(sign) {}
    PRESULT QueryInterface(const _GUID& iid, void** object) override { return TestSoma::QueryInterface(iid, object); }
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }
    void* GetKindInterface() override { return static_cast<IPlvIconMarker*>(this); }
    _GUID _GetSignGUID() override { return m_sign; }

private:
    _GUID m_sign;
};

class TestFieldItem : public CPlvSomaField {
public:
    explicit TestFieldItem(uint32_t ctrlID, const _GUID& icon = _GUID{}) : CPlvSomaField(icon), m_ctrlID(ctrlID) {}
    const PLVCTRLINFO* _GetCtrlInfo() const override;

private:
    uint32_t m_ctrlID;
};

// The engine's binary-data manager for the items: the pictures of resource GUIDs are
// the ids registered for them, each lookup adding a reference. Installed in the test
// engine for its scope.
class TestPlvBinDataManager : public StubPlvBinDataManager {
public:
    explicit TestPlvBinDataManager(TestEngine& engine);
    ~TestPlvBinDataManager() override;
    uint32_t AddResource(const _GUID& resource, const wchar_t* path) override;

    std::map<uint64_t, uint32_t> resources;  // first eight bytes of the GUID -> id
    int lookups = 0;

private:
    TestEngine& m_engine;
};
