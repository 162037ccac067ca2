#include "tests/engine/endtoend/support/EngineHost.h"

#include <cairo.h>

#include <algorithm>

#include <string>

#include "engine/shell/host/PlvEngineApi.h"
#include "foundation/KwzPathVar.h"

namespace {

const wchar_t* const kBoundNames[] = {L"Temp", L"App", L"ProgramInfo", L"UserData", L"Contents", L"Present"};

std::string Narrow(const wchar_t* text, int64_t length)
{
    std::string narrow;
    for (int64_t i = 0; i < length; ++i)
        narrow.push_back(static_cast<char>(text[i]));
    return narrow;
}

// The crop {x, y, width, height} of the bitmap, clipped to it, as a PNG file.
bool WritePng(CBitmapContext& bitmap, const std::string& path, const int32_t* crop)
{
    const int x = std::max(0, crop[0]);
    const int y = std::max(0, crop[1]);
    const int width = std::min(bitmap.Width() - x, crop[2]);
    const int height = std::min(bitmap.Height() - y, crop[3]);
    if (width < 1 || height < 1)
        return false;
    auto* data = const_cast<uint8_t*>(bitmap.Data()) + y * bitmap.Stride() + x * 4;
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, width, height, bitmap.Stride());
    const bool written = cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written;
}

}  // namespace

EngineHost*& EngineHost::Current()
{
    static EngineHost* current = nullptr;
    return current;
}

EngineHost::EngineHost()
{
    Current() = this;
    m_tmp = m_folder.Path().wstring() + L"/";
    m_contents = PlvBuiltContents().wstring();
    m_present = (PlvSourceTree() / "resources" / "Present").wstring();
    m_table.tmpPath = m_tmp.c_str();
    m_table.contentsPath = m_contents.c_str();
    m_table.presentPath = m_present.c_str();
    m_table.getDPI = [] { return 72; };
    m_table.getCGContextWithSize = [](const int32_t* size, int64_t) -> CGraphicsContext* {
        EngineHost& host = *Current();
        host.asked.emplace_back(size[0], size[1]);
        if (std::max(size[0], size[1]) > host.maxSide)
            return nullptr;
        host.bitmap = CBitmapContext::Create(size[0], size[1]);
        return host.bitmap.get();
    };
    m_table.writeImageContext = [](CGraphicsContext* context, const wchar_t* path, int64_t length,
                                   const int32_t* crop) {
        auto* pixels = dynamic_cast<CBitmapContext*>(context);
        return pixels != nullptr && WritePng(*pixels, Narrow(path, length), crop);
    };
    m_table.releaseCGContext = [](CGraphicsContext*) {};
    m_table.releaseAndClearCGContext = [](CGraphicsContext*) {};
    m_table.getClientRect = [](int32_t, int32_t* rect) {
        rect[0] = 0;
        rect[1] = 0;
        rect[2] = kWindowWidth;
        rect[3] = kWindowHeight;
        return true;
    };
}

EngineHost::~EngineHost()
{
    Stop();
    for (const wchar_t* name : kBoundNames)
        _IntRemovePathVar(name);
    Current() = nullptr;
}

bool EngineHost::Start()
{
    m_started = PlvEngineInit(&m_table) == KWZ_S_OK;
    return m_started;
}

void EngineHost::Stop()
{
    if (m_started)
        PlvEngineTerminate();
    m_started = false;
}
