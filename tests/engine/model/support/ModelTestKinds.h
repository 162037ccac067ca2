// Test kinds of attached items: a main text box ('#so1') whose text list is always
// made, plain items, small items and field items of any id. They let the tests build
// topics before the real item kinds exist; each answers the id it is made with.
#pragma once

#include <cstdint>

#include "engine/book/IPlvBinDataManager.h"
#include "engine/model/CPlvSoma.h"
#include "engine/model/CPlvSomaDiagrams.h"
#include "engine/model/CPlvSomaField.h"
#include "engine/model/CPlvSomaMini.h"
#include "tests/params/support/TestBinDataManager.h"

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
    void _SetUnmatched(bool unmatched) override { m_unmatched = unmatched; }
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
    bool m_unmatched = true;
    int32_t m_boundary = 0;
    CPlvNerve* m_signNerve = nullptr;
    int m_signMode = -1;
    CPlvSomaDiagrams m_diagrams;
    PlvMappingDataArray m_mappingData;

private:
    uint32_t m_ctrlID;
};

// Registers the test text box for '#so1' (once per program).
void RegisterTestTextBox();

// A small item; a note made with temporary set answers that it is temporary.
class TestMini : public CPlvSomaMini {
public:
    explicit TestMini(uint32_t ctrlID, const _GUID& icon = _GUID{}) : CPlvSomaMini(icon), m_ctrlID(ctrlID) {}
    const PLVCTRLINFO* _GetCtrlInfo() const override;
    bool IsTemporary() override { return m_temporary; }

    bool m_temporary = false;

private:
    uint32_t m_ctrlID;
};

class TestField : public CPlvSomaField {
public:
    explicit TestField(uint32_t ctrlID, const _GUID& icon = _GUID{}) : CPlvSomaField(icon), m_ctrlID(ctrlID) {}
    const PLVCTRLINFO* _GetCtrlInfo() const override;

private:
    uint32_t m_ctrlID;
};

// The engine's binary-data manager for the items: the pictures of resource GUIDs are
// the ids registered for them, each lookup adding a reference. Installed for its scope.
class TestPlvBinDataManager : public TestBinDataManagerOf<IPlvBinDataManager> {
public:
    TestPlvBinDataManager();
    ~TestPlvBinDataManager() override;
    uint32_t AddResource(const _GUID& resource, const wchar_t* path) override;

    std::map<uint64_t, uint32_t> resources;  // first eight bytes of the GUID -> id
    int lookups = 0;
};
