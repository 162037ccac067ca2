/*
 * Keeps at most one plug-in loaded and passes requests through the function table its generator
 * exposes. Load goes from library to factory to instance to interface, and a failure at any step
 * leaves a message in m_error and nothing loaded. The four request methods share the m_generator
 * that Load sets, and do not reach the plug-in while it is null.
 */
#include "platform/quicklook/CPreviewGeneratorPlugin.h"

#include <dlfcn.h>

CPreviewGeneratorPlugin::~CPreviewGeneratorPlugin()
{
    Unload();
}

void CPreviewGeneratorPlugin::Unload()
{
    // The generator's code lives in the library, so its Release must run before dlclose can unmap
    // it.
    if (m_generator) {
        (*m_generator)->Release(m_generator);
        m_generator = nullptr;
    }
    if (m_library) {
        dlclose(m_library);
        m_library = nullptr;
    }
}

bool CPreviewGeneratorPlugin::Load(const std::string& libraryPath)
{
    // An earlier plug-in goes first, so a failed Load leaves none loaded, not the old one.
    Unload();
    m_error.clear();
    // RTLD_NOW makes an unresolved symbol fail here instead of in the middle of a request.
    m_library = dlopen(libraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_library) {
        // dlerror clears its message when read, so one call serves both the test and the text.
        const char* reason = dlerror();
        m_error = "cannot load " + libraryPath + ": " + (reason ? reason : "unknown reason");
        return false;
    }
    auto factory = reinterpret_cast<PreviewFactoryFunction>(dlsym(m_library, kPreviewFactoryName));
    if (!factory) {
        m_error = libraryPath + " has no preview generator factory";
        Unload();
        return false;
    }
    auto** instance = static_cast<PreviewGeneratorInterface**>(factory(nullptr, &kPreviewGeneratorTypeId));
    if (!instance) {
        m_error = libraryPath + " makes no preview generator";
        Unload();
        return false;
    }
    // Held in a local until the answer is checked, so that Unload after a refusal finds
    // m_generator null and only closes the library.
    void* generator = nullptr;
    const int32_t answer = (*instance)->QueryInterface(instance, kPreviewGeneratorInterfaceId, &generator);
    // The factory's reference is not kept: the interface holds its own from QueryInterface.
    (*instance)->Release(instance);
    if (answer != kPreviewOk || !generator) {
        m_error = libraryPath + " offers no preview generator interface";
        Unload();
        return false;
    }
    m_generator = static_cast<PreviewGeneratorInterface**>(generator);
    return true;
}

int32_t CPreviewGeneratorPlugin::GeneratePreview(IPreviewRequest* request, const char* documentPath) const
{
    if (!m_generator)
        return kPreviewNoInterface;
    return (*m_generator)->GeneratePreviewForURL(m_generator, request, documentPath, nullptr, nullptr);
}

void CPreviewGeneratorPlugin::CancelPreview(IPreviewRequest* request) const
{
    if (m_generator)
        (*m_generator)->CancelPreviewGeneration(m_generator, request);
}

int32_t CPreviewGeneratorPlugin::GenerateThumbnail(IThumbnailRequest* request, const char* documentPath,
                                                   GSize maxSize) const
{
    if (!m_generator)
        return kPreviewNoInterface;
    return (*m_generator)->GenerateThumbnailForURL(m_generator, request, documentPath, nullptr, nullptr, maxSize);
}

void CPreviewGeneratorPlugin::CancelThumbnail(IThumbnailRequest* request) const
{
    if (m_generator)
        (*m_generator)->CancelThumbnailGeneration(m_generator, request);
}
