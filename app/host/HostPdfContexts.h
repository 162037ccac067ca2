// The PDF contexts the engine prints and exports through: one letter page of 612 × 792
// points drawn in memory, written to its file when the engine releases the context.
#pragma once

#include <cstdint>

class CGraphicsContext;

class HostPdfContexts {
public:
    static constexpr double kPageWidth = 612;
    static constexpr double kPageHeight = 792;

    // A context on a white page, scaled by percent ÷ 100, whose document goes to the
    // path (length characters of the engine's path form); null when the file cannot be
    // made there or the context cannot.
    static CGraphicsContext* getCGPDFContext(int64_t percent, const wchar_t* path, int64_t length);
    // Ends the page and writes the document whole, replacing the file; a context this
    // host did not make is left alone.
    static void releaseCGPDFContext(CGraphicsContext* context);
};
