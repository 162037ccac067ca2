// The host of an end-to-end run: the callback table the application gives the engine,
// with real bitmap contexts for pictures and a window of a fixed size, and the engine
// started on it the way the application starts it. Pictures the engine asks to write
// are written as PNG files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/shell/FrameApiDispatcher.h"
#include "engine/shell/FrameApiDrawGridLines.h"
#include "engine/shell/FrameApiImage.h"
#include "engine/shell/PlvLoadString.h"
#include "platform/graphics/CBitmapContext.h"
#include "tests/engine/support/ScopedEngineLayers.h"
#include "tests/support/PlvTempFolder.h"

class EngineHost {
public:
    // The window's client size in pixels.
    static constexpr int32_t kWindowWidth = 800;
    static constexpr int32_t kWindowHeight = 600;
    // The host's bitmap limits: a side and a pixel count no bitmap passes.
    static constexpr int32_t kMaxSide = 32767;
    static constexpr int64_t kMaxPixels = int64_t{1} << 26;

    EngineHost();
    ~EngineHost();
    EngineHost(const EngineHost&) = delete;
    EngineHost& operator=(const EngineHost&) = delete;

    // Starts the engine on the table; false when it does not start.
    bool Start();
    void Stop();

    std::filesystem::path Folder() const { return m_folder.Path(); }
    std::wstring Path(const char* name) const { return (m_folder.Path() / name).wstring(); }

    // The largest bitmap side this host makes; a larger bitmap is refused.
    int32_t maxSide = kMaxSide;
    // The sizes of the bitmaps the engine asked for, and the last one still held.
    std::vector<std::pair<int32_t, int32_t>> asked;
    std::unique_ptr<CBitmapContext> bitmap;

private:
    static EngineHost*& Current();

    PlvTempFolder m_folder;
    std::wstring m_tmp;
    std::wstring m_contents;
    std::wstring m_present;
    VeroRareZorezezar m_table;
    ScopedEngineLayers m_layers;
    // The start-up installs the host's table and callbacks too: put back afterwards.
    ScopedEngineLayers::Kept<PlvHostTable> m_hostTable;
    ScopedEngineLayers::Kept<PlvFrameApiProc> m_dispatcher;
    ScopedEngineLayers::Kept<PlvLoadStringProc> m_loadString;
    ScopedEngineLayers::Kept<PlvGetFontListProc> m_fontList;
    ScopedEngineLayers::Kept<PlvDrawGridLinesProc> m_gridLines;
    bool m_started = false;
};
