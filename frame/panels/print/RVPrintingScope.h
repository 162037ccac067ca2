// Marks a document as printing for as long as a print, print preview or PDF export of it
// runs, and gives the document its earlier state back however the run ends: finished,
// cancelled, failed or left by an exception.
#pragma once

class RVDocument;

class RVPrintingScope {
public:
    explicit RVPrintingScope(RVDocument& document);
    ~RVPrintingScope();
    RVPrintingScope(const RVPrintingScope&) = delete;
    RVPrintingScope& operator=(const RVPrintingScope&) = delete;

private:
    RVDocument& m_document;
    bool m_wasPrinting;
};
