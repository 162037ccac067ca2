// Round trips through the document blocks for the book benchmarks: what write puts into
// a record block (or under an element "Map" of a new document) is read back by read,
// with an id mapper that keeps ids as they are.
#pragma once

#include <cstdint>

#include "engine/files/CPlvIdentityShapeMapper.h"
#include "engine/model/nerve/CPlvDataBlock.h"
#include "engine/model/nerve/CPlvXMLBlock.h"
#include "foundation/CKwzComPtr.h"
#include "storage/stream/CKwzMemFile.h"
#include "storage/xml/CKWZXML.h"

template <class Write, class Read>
void BenchRecordRoundTrip(Write write, Read read)
{
    CPlvIdentityShapeMapper mapper;
    CKwzMemFile out;
    out.Create(KWZ_ACCESS_WRITE);
    {
        CPlvDataBlock block;
        block.Attach(&out, CKwzDataBlock::kReadAheadSize);
        block.SetShapeMapperCtx(&mapper);
        write(block);
        block.Close();
    }
    uint32_t length = 0;
    void* bytes = out.Detach(&length);
    CKwzMemFile in(bytes, length);
    CPlvDataBlock block;
    block.Attach(&in, CKwzDataBlock::kReadAheadSize);
    block.SetShapeMapperCtx(&mapper);
    read(block);
}

template <class Write, class Read>
void BenchElementRoundTrip(Write write, Read read)
{
    CPlvIdentityShapeMapper mapper;
    CKwzComPtr<IKWZXMLDocument> document(
        GetXMLFactory()->GetDOMImplementation()->createDocument(nullptr, nullptr, nullptr));
    CKwzComPtr<IKWZXMLElement> root(document->createElement(L"Map"));
    document->appendChild(root);
    CPlvXMLBlock block;
    block._SetXMLDoc(document);
    block.SetShapeMapperCtx(&mapper);
    block.SetAccessMode(2);
    block._SetParentElement(root);
    write(block);
    block.SetAccessMode(1);
    read(block);
}
