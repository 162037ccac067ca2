#include "preview/PluginFactory.h"

#include <atomic>
#include <new>
#include <type_traits>

namespace {

// An interface pointer is the address of the instance, whose first member points at its
// function table.
struct GeneratorInstance {
    PreviewGeneratorInterface* functions;
    PreviewGeneratorInterface table;
    std::atomic<uint32_t> references;
};
static_assert(std::is_standard_layout_v<GeneratorInstance>);

GeneratorInstance* InstanceOf(void* thisInterface)
{
    return static_cast<GeneratorInstance*>(thisInterface);
}

uint32_t AddRef(void* thisInterface)
{
    return InstanceOf(thisInterface)->references.fetch_add(1) + 1;
}

uint32_t Release(void* thisInterface)
{
    GeneratorInstance* instance = InstanceOf(thisInterface);
    const uint32_t left = instance->references.fetch_sub(1) - 1;
    if (left == 0)
        delete instance;
    return left;
}

int32_t QueryInterface(void* thisInterface, PreviewUuid interfaceId, void** object)
{
    if (!object)
        return kPreviewNoInterface;
    if (!(interfaceId == kPreviewGeneratorInterfaceId)) {
        *object = nullptr;
        return kPreviewNoInterface;
    }
    PreviewGeneratorInterface& table = InstanceOf(thisInterface)->table;
    table.GenerateThumbnailForURL = GenerateThumbnailForURL;
    table.CancelThumbnailGeneration = CancelThumbnailGeneration;
    table.GeneratePreviewForURL = GeneratePreviewForURL;
    table.CancelPreviewGeneration = CancelPreviewGeneration;
    AddRef(thisInterface);
    *object = thisInterface;
    return kPreviewOk;
}

}  // namespace

void* PreviewGeneratorPluginFactory(void*, const PreviewUuid* typeId)
{
    if (!typeId || !(*typeId == kPreviewGeneratorTypeId))
        return nullptr;
    auto* instance = new (std::nothrow)
        GeneratorInstance{nullptr, {nullptr, QueryInterface, AddRef, Release, nullptr, nullptr, nullptr, nullptr}, {1}};
    if (!instance)
        return nullptr;
    instance->functions = &instance->table;
    return instance;
}
