// The bitmap contexts the host hands the engine: the shared measuring context, kept for
// the process, and the contexts made for a size, each kept from its making until the
// engine gives it back.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

class CBitmapContext;
class CGraphicsContext;

class HostContextRegistry {
public:
    // The 10 × 10 context the engine measures text with.
    static CGraphicsContext* measuringContext();
    // A white context of width × height pixels whose user space has y running downward
    // from the top edge, scaled by percent / 100; null for a size no bitmap may have.
    static CGraphicsContext* makeContext(int32_t width, int32_t height, int64_t percent);
    // Frees a context makeContext made; any other context is left alone.
    static void releaseContext(CGraphicsContext* context);
    // How many made contexts are still held.
    static size_t heldCount();

private:
    static std::map<CGraphicsContext*, std::unique_ptr<CBitmapContext>>& Held();
};
