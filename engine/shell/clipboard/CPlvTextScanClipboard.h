// The clipboard's plain-text export: the texts of the topics' text boxes, paragraph by
// paragraph, written through a character stream.
#pragma once

#include <cstdint>

#include "engine/shell/services/CPlvExportScan.h"

class CBuffIO;
class CTextExportClipboard;

// Writes the texts of the topics' text boxes through a character stream.
class CPlvTextScanClipboard : public CPlvExportScan {
public:
    void SetOwner(CTextExportClipboard* owner) { m_owner = owner; }
    CTextExportClipboard* GetOwner() const { return m_owner; }
    void SetWriter(CBuffIO* writer) { m_writer = writer; }

protected:
    bool VisitTopic() override { return WriteTopic(); }
    bool WriteTopic() override;
    bool WriteItem() override;

private:
    CTextExportClipboard* m_owner = nullptr;
    CBuffIO* m_writer = nullptr;
};
