// The binary interface between a file browser and a preview generator plug-in: the
// identifiers, the factory the plug-in exports and the generator's table of functions.
// Both sides are built from this header; it holds plain data and function types only.
#pragma once

#include "platform/graphics/GraphicsGeometry.h"

#include <cstdint>
#include <cstring>

class IPreviewRequest;
class IThumbnailRequest;

// 16-byte identifier of plug-in types and interfaces.
struct PreviewUuid {
    uint8_t bytes[16];
};

inline bool operator==(const PreviewUuid& a, const PreviewUuid& b)
{
    return std::memcmp(a.bytes, b.bytes, sizeof a.bytes) == 0;
}

// The type of plug-in that generates previews: the factory makes an instance for it only.
inline constexpr PreviewUuid kPreviewGeneratorTypeId = {
    {0x3f, 0xb7, 0xc6, 0xd7, 0xe2, 0x59, 0x46, 0x1d, 0xae, 0xd6, 0x0f, 0x90, 0x9e, 0xd1, 0x98, 0xe0}};
// The generator interface, the one interface that QueryInterface answers.
inline constexpr PreviewUuid kPreviewGeneratorInterfaceId = {
    {0x1f, 0xff, 0xa5, 0x84, 0x54, 0x2b, 0x48, 0xaf, 0x96, 0x8e, 0xc4, 0x6a, 0xe9, 0x98, 0x30, 0x9d}};

// Answer of QueryInterface for an interface the object does not have.
inline constexpr int32_t kPreviewNoInterface = static_cast<int32_t>(0x80000004u);
inline constexpr int32_t kPreviewOk = 0;

// The document is named by its file-system path. Content type and options are what the
// browser knows of the document; either may be null.
using GeneratePreviewFunction = int32_t (*)(void* thisInterface, IPreviewRequest* preview, const char* url,
                                            const char* contentType, const void* options);
using CancelPreviewFunction = void (*)(void* thisInterface, IPreviewRequest* preview);
using GenerateThumbnailFunction = int32_t (*)(void* thisInterface, IThumbnailRequest* thumbnail, const char* url,
                                              const char* contentType, const void* options, GSize maxSize);
using CancelThumbnailFunction = void (*)(void* thisInterface, IThumbnailRequest* thumbnail);

// An interface pointer points at a pointer to this table; every call passes the interface
// pointer back as its first argument. The generator's four slots are filled by
// QueryInterface for kPreviewGeneratorInterfaceId.
struct PreviewGeneratorInterface {
    void* reserved;
    int32_t (*QueryInterface)(void* thisInterface, PreviewUuid interfaceId, void** object);
    uint32_t (*AddRef)(void* thisInterface);
    uint32_t (*Release)(void* thisInterface);
    GenerateThumbnailFunction GenerateThumbnailForURL;
    CancelThumbnailFunction CancelThumbnailGeneration;
    GeneratePreviewFunction GeneratePreviewForURL;
    CancelPreviewFunction CancelPreviewGeneration;
};

// The factory a plug-in exports under kPreviewFactoryName: a new instance holding one
// reference for typeId, or null when the plug-in does not make that type. allocator is
// reserved and passed as null.
using PreviewFactoryFunction = void* (*)(void* allocator, const PreviewUuid* typeId);
inline constexpr const char* kPreviewFactoryName = "PreviewGeneratorPluginFactory";
