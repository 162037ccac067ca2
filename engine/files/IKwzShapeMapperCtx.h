// The id mapper of one document save or load: translates the ids of the shared tables
// (shapes, fonts, theme colours, numbering, ...) and of binary payloads between memory
// and the file, and collects the ids a document uses before it is saved. The document
// file implements it; the record and XML blocks only carry a pointer to it for their
// serialisers.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

class CPlvPara;

// Table kinds of the id maps.
inline constexpr uint32_t KWZ_IDMAP_BINDATA = 0;  // binary payloads
inline constexpr uint32_t KWZ_IDMAP_THEMECOLOR = 1;
inline constexpr uint32_t KWZ_IDMAP_FONT_MAJOR = 2;  // face ids of language class 0
inline constexpr uint32_t KWZ_IDMAP_FONT_MINOR = 3;  // face ids of language class 1
inline constexpr uint32_t KWZ_IDMAP_DRAWSHAPE = 4;
inline constexpr uint32_t KWZ_IDMAP_CHARSHAPE = 5;
inline constexpr uint32_t KWZ_IDMAP_TABDEF = 6;
inline constexpr uint32_t KWZ_IDMAP_NUMBERING = 7;
inline constexpr uint32_t KWZ_IDMAP_BULLET = 8;
inline constexpr uint32_t KWZ_IDMAP_PARASHAPE = 9;

// Codes of OnParagraph.
inline constexpr uint32_t KWZ_TEXTIDS_PARAGRAPH = 9;     // the ids of one paragraph
inline constexpr uint32_t KWZ_TEXTIDS_SHEETSTYLES = 10;  // the styles of every sheet

class IKwzShapeMapperCtx : public IUnknown {
public:
    // 0: the document's main mapper; 1: the mapper of the drawing records; any other:
    // null.
    virtual IKwzShapeMapperCtx* GetCtx(uint32_t level) = 0;
    // The number of ids of a table kind in the file.
    virtual uint32_t GetIDMapCount(uint32_t kind) = 0;
    virtual void SetIDMapCount(uint32_t kind, uint32_t count) = 0;
    // Loading: the id in memory of a file id (0 when unknown).
    virtual uint32_t GetID(uint32_t kind, uint32_t fileId) = 0;
    // Saving: the file id of an id in memory (0 when unknown).
    virtual uint32_t GetIndex(uint32_t kind, uint32_t id) = 0;
    // Collects the ids of a paragraph (KWZ_TEXTIDS_PARAGRAPH) or of every sheet's styles
    // (KWZ_TEXTIDS_SHEETSTYLES, no paragraph) before a save.
    virtual void OnParagraph(uint32_t code, CPlvPara* paragraph) = 0;
    // Notes that the document uses an id of a table kind; with kind 0 the payload is one
    // to save. Id 0 names nothing for the binary-data table.
    virtual void AddID(uint32_t kind, uint32_t id) = 0;

protected:
    ~IKwzShapeMapperCtx() override = default;
};

// The serialisers' mapping for a block that may carry no mapper: without one, ids go to
// the file and come back as they are in memory.
inline uint32_t KwzToFileID(IKwzShapeMapperCtx* mapper, uint32_t kind, uint32_t id)
{
    return mapper ? mapper->GetIndex(kind, id) : id;
}
inline uint32_t KwzFromFileID(IKwzShapeMapperCtx* mapper, uint32_t kind, uint32_t fileId)
{
    return mapper ? mapper->GetID(kind, fileId) : fileId;
}
