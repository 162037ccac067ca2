// What the masters' stored forms share: drawing-shape ids through the block's mapper by
// the drawing kind (id 0, no shape, as 0xFFFFFFFF, in XML as "none"), and finding a
// master's element.
#pragma once

#include <cstdint>

#include "foundation/CKwzComPtr.h"
#include "storage/xml/IKWZXMLElement.h"

class IKwzShapeMapperCtx;

// The file id standing for no shape, written in XML as "none".
inline constexpr uint32_t PLVFILEID_NONE = 0xFFFFFFFF;
inline constexpr const wchar_t* PLVFILEID_NONE_TEXT = L"none";

uint32_t PlvShapeIDToFile(IKwzShapeMapperCtx* mapper, uint32_t id);
uint32_t PlvShapeIDFromFile(IKwzShapeMapperCtx* mapper, uint32_t fileId);
// The first element of that name at any depth below parent (null for a null parent),
// held by holder.
IKWZXMLElement* PlvFindElement(IKWZXMLElement* parent, const wchar_t* name, CKwzComPtr<IKWZXMLNode>& holder);
