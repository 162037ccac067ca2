/*
 * Keeps a map from each context pointer it hands out to the context and its open output file.
 * Getting a context opens the file, starts a page, paints it white and scales it; the engine then
 * draws through the raw pointer while the map owns the object. Nothing reaches the target path
 * until that context is released.
 */
#include "app/host/HostPdfContexts.h"

#include <QSaveFile>
#include <QString>
#include <map>
#include <memory>

#include "platform/graphics/CPdfContext.h"

namespace {

struct OpenDocument {
    std::unique_ptr<CPdfContext> context;
    // Opened at once, so a file that cannot be made refuses the context up front.
    std::unique_ptr<QSaveFile> file;
};

std::map<const CGraphicsContext*, OpenDocument>& Documents()
{
    static std::map<const CGraphicsContext*, OpenDocument> documents;
    return documents;
}

}  // namespace

CGraphicsContext* HostPdfContexts::getCGPDFContext(int64_t percent, const wchar_t* path, int64_t length)
{
    if (path == nullptr || length <= 0 || percent <= 0)
        return nullptr;
    OpenDocument document;
    document.file = std::make_unique<QSaveFile>(QString::fromWCharArray(path, static_cast<qsizetype>(length)));
    if (!document.file->open(QIODevice::WriteOnly))
        return nullptr;
    document.context = CPdfContext::Create(GRect{0, 0, kPageWidth, kPageHeight});
    // Returning here destroys the uncommitted QSaveFile, which leaves an existing file at the path
    // untouched.
    if (!document.context || !document.context->BeginPage())
        return nullptr;
    CPdfContext& context = *document.context;
    context.SetRGBFillColor(1, 1, 1, 1);
    context.BeginPath();
    context.AddRect(GRect{0, 0, kPageWidth, kPageHeight});
    context.FillPath();
    // The page's y already runs downward from its top edge.
    const double scale = static_cast<double>(static_cast<float>(percent) / 100.0f);
    // Scaling comes after the white fill, so the background covers the full page at any percent;
    // 50 gives a factor of 0.5.
    context.ScaleBy(scale, scale);
    CGraphicsContext* answer = document.context.get();
    // Moving the unique_ptr does not move the context itself, so answer stays valid as key and as
    // result.
    Documents().emplace(answer, std::move(document));
    return answer;
}

void HostPdfContexts::releaseCGPDFContext(CGraphicsContext* context)
{
    // The pointer is only compared, not dereferenced, so null or an unknown context ends here.
    const auto found = Documents().find(context);
    if (found == Documents().end())
        return;
    // Taken out of the map first, so each exit below frees the context and the file.
    OpenDocument document = std::move(found->second);
    Documents().erase(found);
    if (!document.context->Close())
        return;
    const std::vector<uint8_t>& data = document.context->Data();
    const auto size = static_cast<qint64>(data.size());
    if (document.file->write(reinterpret_cast<const char*>(data.data()), size) == size)
        document.file->commit();
}
