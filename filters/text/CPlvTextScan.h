// The export walk of the text export: writes each topic under a header that shows its
// level (a rule of "=" for the central topic, of "-" for a first-level topic, blanks
// below), numbered by its place ("1.2.1. ", "+ " for a callout below the first level),
// then its text and note and a footer. Callouts of the central topic are left out with
// everything below them. The numbering carries on from sheet to sheet. The lines of the
// other item kinds are written for a caller that asks the walk for them (ScanItems).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/shell/services/CPlvExportScan.h"

class CPlvList;
class CTextExport;

class CPlvTextScan : public CPlvExportScan {
public:
    explicit CPlvTextScan(CTextExport& owner) : m_owner(owner) {}

    // The blanks in front of a topic's item lines, and of its note's paragraphs.
    static std::wstring _Indent(int depth, bool useIndent);
    static std::wstring _NoteIndent(int depth);

protected:
    bool VisitTopic() override;
    bool WriteTopic() override;
    bool WriteItem() override;

private:
    // Whether the topic lies in a callout branch of the central topic.
    bool _Skips(CPlvNeuron* topic, int depth);
    void _Count(int depth);
    std::wstring _Header(int depth) const;
    std::wstring _Numbering() const;
    static std::wstring _Footer(int depth);
    // The paragraphs of the list, each as a text file line; the indent in front of each.
    std::wstring _Paragraphs(CPlvList* list, const std::wstring& indent);
    bool _WriteNote();

    CTextExport& m_owner;
    std::vector<uint32_t> m_counters;
    bool m_skipping = false;
    bool m_calloutMark = false;
    bool m_floating = false;
    int m_depth = 0;
};
