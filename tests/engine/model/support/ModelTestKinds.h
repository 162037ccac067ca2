// Test kinds of attached items: a main text box ('#so1') whose text list is always
// made, and plain items of any other id. They let the tests build topics before the
// real item kinds exist.
#pragma once

#include <cstdint>

#include "engine/model/CPlvNeuronDiagrams.h"
#include "engine/model/CPlvSoma.h"

class TestSoma : public CPlvSoma {
public:
    explicit TestSoma(uint32_t ctrlID);

    const PLVCTRLINFO* _GetCtrlInfo() const override;
    bool _CreateList(bool, int, bool, CPlvRootNerveCtx*) override { return true; }
    void _ReleaseCtrl(CPlvRootNerveCtx*) override { ++m_released; }
    CPlvDiagrams* _GetDiagrams() override { return &m_diagrams; }
    void _SetUnmatched(bool unmatched) override { m_unmatched = unmatched; }
    int32_t _GetBoundary() const override { return m_boundary; }
    void _UpdateMarker(CPlvRootNerve* root, uint32_t) override { m_markerRoot = root; }

    int m_released = 0;
    bool m_unmatched = true;
    int32_t m_boundary = 0;
    CPlvRootNerve* m_markerRoot = nullptr;
    CPlvNeuronDiagrams m_diagrams;

private:
    uint32_t m_ctrlID;
};

// Registers the test text box for '#so1' (once per program).
void RegisterTestTextBox();
