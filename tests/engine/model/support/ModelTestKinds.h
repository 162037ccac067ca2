// Test kinds of attached items: a main text box ('#so1') whose text list is always
// made, and plain items of any other id. They let the tests build topics before the
// real item kinds exist.
#pragma once

#include <cstdint>

#include "engine/model/CPlvSoma.h"
#include "engine/model/CPlvSomaDiagrams.h"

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
