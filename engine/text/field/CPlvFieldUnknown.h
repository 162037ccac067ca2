// A field of a kind this system does not know, read from a file: it keeps the kind's
// id and attribute byte so that saving writes the field back as it came, and it never
// computes a result (the paragraph keeps the result text it holds).
#pragma once

#include <cstdint>

#include "engine/text/field/CPlvFieldCtrl.h"

class CPlvFieldUnknown : public CPlvFieldCtrl {
public:
    static const PLVCTRLINFO s_ctrlInfo;

    const PLVCTRLINFO* _GetCtrlInfo() const override { return &s_ctrlInfo; }
    // The stored form carries the file's own id, so the field reads back under it.
    uint32_t _GetArchiveID() const override;
    // Nothing to apply: the field only keeps what the file gave.
    bool _InitCtrl(CPlvRootNerveCtx*, IKwzParameterSet*) override { return true; }
    CPlvCtrl* _Clone(CPlvRootNerveCtx* ctx) override;

    uint32_t _GetFieldAttr() const override { return uint32_t{m_fieldAttr} << 24; }
    void _SetFieldAttr(uint8_t attr) override { m_fieldAttr = attr; }

    // The four-character id the file gave for the field; 0 when none was given.
    uint32_t _GetFileCtrlID() const { return m_fileCtrlID; }
    // The paragraph readers call it on a field whose id has no registered kind.
    void _InitFileCtrlID(uint32_t id) { m_fileCtrlID = id; }

private:
    uint32_t m_fileCtrlID = 0;
    uint8_t m_fieldAttr = 0;
};
