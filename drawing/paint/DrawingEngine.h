// The drawing engine of the process: whether it runs, its geometer, the folder its
// resource pictures come from and the anti-aliasing it asks for. Starting it starts the
// rendering engine; stopping it forgets the cached resource pictures and stops the
// rendering engine.
#pragma once

#include <string>

#include "drawing/geometry/Geometer.h"

namespace Present::Drawing {

// Where the knob and move-zone pictures lie.
class ResourceManager {
public:
    const std::wstring& GetFolder() const { return m_folder; }
    void SetFolder(std::wstring folder) { m_folder = std::move(folder); }

private:
    std::wstring m_folder;
};

class DrawingEngine final : public Geometer {
public:
    // The path variable the resource folder is bound to.
    static constexpr const wchar_t* kResourceVariable = L"${Present}";

    // Made on first use, destroyed at process exit.
    static DrawingEngine& _GetInstance();

    DrawingEngine(const DrawingEngine&) = delete;
    DrawingEngine& operator=(const DrawingEngine&) = delete;

    const Geometer& GetGeometer() const { return *this; }
    ResourceManager& GetResourceManager() { return m_resources; }
    // The resource folder becomes the expansion of kResourceVariable; false, the folder
    // emptied, when it does not expand.
    bool _BindResourceFolder();
    bool IsRunning() const { return m_running; }
    // Nothing raises it; diagrams removed from a store check it.
    bool IsDisposed() const { return m_disposed; }
    bool IsAntiAlias() const { return m_antiAlias; }

    // Starts the rendering engine when it is not running; always true.
    bool _Start();
    // Releases the resource pictures and stops the rendering engine when it runs; true.
    bool _Stop();

private:
    DrawingEngine() = default;

    ResourceManager m_resources;
    bool m_running = false;
    bool m_disposed = false;
    bool m_antiAlias = true;
};

DrawingEngine& GetDrawingEngine();

}  // namespace Present::Drawing
