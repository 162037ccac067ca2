// An attached item's two stored forms for the item tests: its binary passes as the
// branch writer frames them (the header pass inside record 74, then the body pass) and
// its XML element under "m:root", both through an id mapper that adds 100 to present
// shape ids, so the output shows which ids went through the mapper.
#pragma once

#include <string>

#include "engine/model/soma/CPlvSoma.h"
#include "storage/archive/CKwzDataBlock.h"
#include "tests/engine/text/support/OffsetIdMapper.h"
#include "tests/storage/support/RecordBlockBytes.h"
#include "tests/support/XmlTestDoc.h"

inline constexpr uint32_t kShapeFileOffset = 100;

inline OffsetIdMapper& ShapeOffsetMapper()
{
    static OffsetIdMapper mapper([](uint32_t kind) { return kind == KWZ_IDMAP_DRAWSHAPE ? kShapeFileOffset : 0u; });
    return mapper;
}

inline Bytes SavedItem(CPlvSoma& item)
{
    return WrittenBlock([&](CKwzDataBlock& block) {
        block.SetShapeMapperCtx(&ShapeOffsetMapper());
        block.BeginRecord(74);
        item._Archive(block, true);
        block.EndRecord();
        item._Archive(block, false);
    });
}

inline void LoadItem(const Bytes& bytes, CPlvSoma& item)
{
    BlockReader reader(bytes);
    reader->SetShapeMapperCtx(&ShapeOffsetMapper());
    reader->ReadRecord(74);
    item._Archive(*reader, true);
    reader->EndRecord();
    item._Archive(*reader, false);
}

// The item's element as text; without the mapper when withMapper is false.
inline std::string SavedItemXml(CPlvSoma& item, bool withMapper = true)
{
    XmlTestDoc out;
    if (withMapper)
        out.block.SetShapeMapperCtx(&ShapeOffsetMapper());
    item._XMLArchive(out.block);
    return out.Out();
}

inline void LoadItemXml(const std::string& xml, CPlvSoma& item)
{
    XmlTestDoc in(xml.c_str());
    in.block.SetShapeMapperCtx(&ShapeOffsetMapper());
    item._XMLArchive(in.block);
}

// Stored forms a test runs the same checks through.
enum class StoredForm { Binary, Xml };

template <class Item>
void RoundTrip(StoredForm form, Item& from, Item& to)
{
    if (form == StoredForm::Binary)
        LoadItem(SavedItem(from), to);
    else
        LoadItemXml(SavedItemXml(from), to);
}
