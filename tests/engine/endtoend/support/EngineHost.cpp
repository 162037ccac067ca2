/*
 * Fills the callback table an engine run needs and ties it to one living host. The constructor
 * stores the paths and callbacks, Start hands the table to the engine, and the destructor stops
 * the engine before it removes the path names. The callbacks capture nothing, so they find their
 * host through Current(), and only one host may live at a time.
 */
#include "tests/engine/endtoend/support/EngineHost.h"

#include <algorithm>

#include <string>

#include "engine/shell/host/PlvEngineApi.h"
#include "foundation/KwzPathVar.h"
#include "platform/graphics/BitmapPng.h"

namespace {

const wchar_t* const kBoundNames[] = {L"Temp", L"App", L"ProgramInfo", L"UserData", L"Contents", L"Present"};

std::string Narrow(const wchar_t* text, int64_t length)
{
    std::string narrow;
    for (int64_t i = 0; i < length; ++i)
        narrow.push_back(static_cast<char>(text[i]));
    return narrow;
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
    // The table holds bare pointers into these strings, so they are members and must not change
    // while the engine runs.
    m_tmp = m_folder.Path().wstring() + L"/";
    m_contents = PlvBuiltContents().wstring();
    m_present = (PlvSourceTree() / "resources" / "Present").wstring();
    m_table.tmpPath = m_tmp.c_str();
    m_table.contentsPath = m_contents.c_str();
    m_table.presentPath = m_present.c_str();
    m_table.getDPI = [] { return 72; };
    // As the application's host: the bitmap's user space runs downward from its top-left
    // corner, at the scale asked.
    m_table.getCGContextWithSize = [](const int32_t* size, int64_t scale) -> CGraphicsContext* {
        EngineHost& host = *Current();
        host.asked.emplace_back(size[0], size[1]);
        // The size is already noted in asked, so a refused bitmap shows up there too.
        if (std::max(size[0], size[1]) > host.maxSide)
            return nullptr;
        host.bitmap = CBitmapContext::Create(size[0], size[1]);
        if (host.bitmap != nullptr) {
            // For a bitmap 600 high at scale 200, the point (10, 10) doubles to (20, 20), then
            // flips to 580 above the bottom edge.
            host.bitmap->TranslateBy(0, size[1]);
            host.bitmap->ScaleBy(1, -1);
            const double factor = static_cast<double>(static_cast<float>(scale) / 100.0f);
            host.bitmap->ScaleBy(factor, factor);
        }
        return host.bitmap.get();
    };
    m_table.writeImageContext = [](CGraphicsContext* context, const wchar_t* path, int64_t length,
                                   const int32_t* crop) {
        auto* pixels = dynamic_cast<CBitmapContext*>(context);
        return pixels != nullptr && PlvWriteBitmapPng(*pixels, Narrow(path, length), crop);
    };
    // Releasing does nothing because the host owns the bitmap until the next request replaces it.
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
