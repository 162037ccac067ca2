// How a present shape id is stored: through the document's id mapper, the empty shape
// (id 0) as 0xFFFFFFFF, which the XML forms write as "none".
#pragma once

#include <cstdint>

#include "engine/files/IKwzShapeMapperCtx.h"

inline constexpr uint32_t PLV_STORED_NO_SHAPE = 0xFFFFFFFF;

inline uint32_t PlvStoredShapeID(IKwzShapeMapperCtx* mapper, uint32_t id)
{
    return id == 0 ? PLV_STORED_NO_SHAPE : KwzToFileID(mapper, KWZ_IDMAP_DRAWSHAPE, id);
}

inline uint32_t PlvLiveShapeID(IKwzShapeMapperCtx* mapper, uint32_t stored)
{
    return stored == PLV_STORED_NO_SHAPE ? 0 : KwzFromFileID(mapper, KWZ_IDMAP_DRAWSHAPE, stored);
}
