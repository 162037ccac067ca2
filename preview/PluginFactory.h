// The plug-in's factory, exported under kPreviewFactoryName.
#pragma once

#include "preview/PreviewGenerator.h"

extern "C" {

// A generator instance holding one reference when typeId is kPreviewGeneratorTypeId; null
// for any other type. Its QueryInterface answers kPreviewGeneratorInterfaceId only.
PLV_PREVIEW_EXPORT void* PreviewGeneratorPluginFactory(void* allocator, const PreviewUuid* typeId);
}
