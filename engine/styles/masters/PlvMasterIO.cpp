/*
 * Translates shape ids between memory and file and finds XML elements for the masters' storage
 * code.
 */
#include "engine/styles/masters/PlvMasterIO.h"

#include "engine/files/IKwzShapeMapperCtx.h"
#include "storage/xml/IKWZXMLNode.h"

uint32_t PlvShapeIDToFile(IKwzShapeMapperCtx* mapper, uint32_t id)
{
    // Id 0 bypasses the mapper: it becomes 0xFFFFFFFF here and PlvShapeIDFromFile turns that back
    // into 0.
    return id == 0 ? PLVFILEID_NONE : KwzToFileID(mapper, KWZ_IDMAP_DRAWSHAPE, id);
}

uint32_t PlvShapeIDFromFile(IKwzShapeMapperCtx* mapper, uint32_t fileId)
{
    return fileId == PLVFILEID_NONE ? 0 : KwzFromFileID(mapper, KWZ_IDMAP_DRAWSHAPE, fileId);
}

IKWZXMLElement* PlvFindElement(IKWZXMLElement* parent, const wchar_t* name, CKwzComPtr<IKWZXMLNode>& holder)
{
    CKwzComPtr<IKWZXMLNodeList> list(parent != nullptr ? parent->getElementsByTagName(name) : nullptr);
    // Without a match this also empties a holder used before.
    holder = list && list->getLength() > 0 ? list->item(0) : nullptr;
    return dynamic_cast<IKWZXMLElement*>(static_cast<IKWZXMLNode*>(holder));
}
