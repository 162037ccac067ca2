// The browser's side of a preview generator plug-in: loads the library, makes a generator
// through its factory and sends it requests.
#pragma once

#include "platform/quicklook/PreviewPluginAbi.h"

#include <string>

class CPreviewGeneratorPlugin {
public:
    CPreviewGeneratorPlugin() = default;
    CPreviewGeneratorPlugin(const CPreviewGeneratorPlugin&) = delete;
    CPreviewGeneratorPlugin& operator=(const CPreviewGeneratorPlugin&) = delete;
    // Releases the generator, then unloads the library.
    ~CPreviewGeneratorPlugin();

    // Loads the plug-in at libraryPath and obtains its generator interface. False, with
    // Error() saying why, when the library cannot be loaded, has no factory, or its factory
    // or QueryInterface refuses the generator.
    bool Load(const std::string& libraryPath);
    const std::string& Error() const { return m_error; }

    // The generator's answers; without a loaded generator the requests answer
    // kPreviewNoInterface and the cancels do nothing.
    int32_t GeneratePreview(IPreviewRequest* request, const char* documentPath) const;
    void CancelPreview(IPreviewRequest* request) const;
    int32_t GenerateThumbnail(IThumbnailRequest* request, const char* documentPath, GSize maxSize) const;
    void CancelThumbnail(IThumbnailRequest* request) const;

    // The generator's interface pointer, for callers that speak the table directly.
    PreviewGeneratorInterface** Generator() const { return m_generator; }
    // The library's handle, for looking up its other exports.
    void* Library() const { return m_library; }

private:
    void Unload();

    void* m_library = nullptr;
    PreviewGeneratorInterface** m_generator = nullptr;
    std::string m_error;
};
