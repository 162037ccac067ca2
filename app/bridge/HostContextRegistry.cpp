/*
 * Bitmap contexts are created, prepared and owned here, while callers hold only raw pointers. A
 * made context is stored in a map under its own address, and releasing it erases that entry, which
 * destroys the bitmap. The measuring context stays outside the map, so a release call can't free
 * it.
 */
#include "app/bridge/HostContextRegistry.h"

#include "platform/graphics/CBitmapContext.h"

namespace {

constexpr int kMeasuringSide = 10;

}  // namespace

std::map<CGraphicsContext*, std::unique_ptr<CBitmapContext>>& HostContextRegistry::Held()
{
    static std::map<CGraphicsContext*, std::unique_ptr<CBitmapContext>> held;
    return held;
}

CGraphicsContext* HostContextRegistry::measuringContext()
{
    // One context for every caller, also for nested ones: nothing is drawn on it that a
    // later measurement could see.
    static const std::unique_ptr<CBitmapContext> shared = CBitmapContext::Create(kMeasuringSide, kMeasuringSide);
    return shared.get();
}

CGraphicsContext* HostContextRegistry::makeContext(int32_t width, int32_t height, int64_t percent)
{
    std::unique_ptr<CBitmapContext> context = CBitmapContext::Create(width, height);
    if (context == nullptr)
        return nullptr;
    context->SetRGBFillColor(1, 1, 1, 1);
    context->BeginPath();
    context->AddRect(GRect{0, 0, static_cast<double>(width), static_cast<double>(height)});
    context->FillPath();
    // The white fill comes first, while one unit is still one pixel. With height 200 and percent
    // 50, user y = 10 then lands at 200 - 10 × 0.5 = 195.
    context->TranslateBy(0, height);
    context->ScaleBy(1, -1);
    const double scale = static_cast<double>(static_cast<float>(percent) / 100.0f);
    context->ScaleBy(scale, scale);
    CGraphicsContext* made = context.get();
    Held()[made] = std::move(context);
    return made;
}

void HostContextRegistry::releaseContext(CGraphicsContext* context)
{
    Held().erase(context);
}

size_t HostContextRegistry::heldCount()
{
    return Held().size();
}
