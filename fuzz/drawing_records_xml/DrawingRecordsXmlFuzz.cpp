// Feeds arbitrary text to the shape-format records' XML readers (fills, lines and shapes
// too): the first byte picks a record type, the rest is the document whose document
// element holds the record's element. A record read is written into a new document and
// read back, which must give it again (lengths, which the millimetre form carries to a
// hundredth, within a few units); afterwards every table's counts and the image ids held are what they were, and
// gradient stop counts stay within 0..10.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/support/PlvXmlFuzzDoc.h"
#include "fuzz/support/PresentRecordFuzz.h"

namespace {

bool Near(int32_t a, int32_t b)
{
    const int64_t difference = int64_t{a} - int64_t{b};
    return difference >= -8 && difference <= 8;
}

// Lengths compared within a few units, then set equal so the rest compares exactly.
template <class R>
void MatchLengths(R&, const R&)
{
}
void MatchLengths(CPresent3DFormat& a, const CPresent3DFormat& b)
{
    for (int32_t PRESENT3DFORMATFIELDS::*length :
         {&PRESENT3DFORMATFIELDS::bevelTopWidth, &PRESENT3DFORMATFIELDS::bevelTopHeight,
          &PRESENT3DFORMATFIELDS::bevelBottomWidth, &PRESENT3DFORMATFIELDS::bevelBottomHeight,
          &PRESENT3DFORMATFIELDS::depthValue, &PRESENT3DFORMATFIELDS::contourSize,
          &PRESENT3DFORMATFIELDS::objectDistance}) {
        FuzzRecordCheck(Near(a.m_fields.*length, b.m_fields.*length));
        a.m_fields.*length = b.m_fields.*length;
    }
}
void MatchLengths(CPresentTexture& a, const CPresentTexture& b)
{
    for (int32_t PRESENTTEXTUREFIELDS::*length : {&PRESENTTEXTUREFIELDS::offsetX, &PRESENTTEXTUREFIELDS::offsetY}) {
        FuzzRecordCheck(Near(a.m_fields.*length, b.m_fields.*length));
        a.m_fields.*length = b.m_fields.*length;
    }
}
void MatchLengths(CPresentLine& a, const CPresentLine& b)
{
    FuzzRecordCheck(Near(a.m_fields.width, b.m_fields.width));
    a.m_fields.width = b.m_fields.width;
}
void MatchLengths(CPresentShadow& a, const CPresentShadow& b)
{
    FuzzRecordCheck(Near(a.m_fields.distance, b.m_fields.distance));
    a.m_fields.distance = b.m_fields.distance;
}

template <class R>
void RoundTrip(const uint8_t* data, size_t size)
{
    FuzzRecordEnv& env = FuzzRecordEnv::Get();
    PlvXmlFuzzDoc in(data, size);
    if (!in.Ok())
        return;
    in.block.SetShapeMapperCtx(&env.mapper);
    R first;
    first._SerializePLVX(in.block, 0);
    FuzzRecordValidate(first);
    PlvXmlFuzzDoc out;
    out.block.SetShapeMapperCtx(&env.mapper);
    first._SerializePLVX(out.block, 1);
    out.block.SetAccessMode(1);
    R second;
    second._SerializePLVX(out.block, 0);
    MatchLengths(second, first);
    FuzzRecordCheck(second._IsEqual(first));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    FuzzRecordEnv::Get().Run([data, size] {
        switch (data[0] % 10) {
            case 0: RoundTrip<CPresentGradient>(data + 1, size - 1); break;
            case 1: RoundTrip<CPresentHatch>(data + 1, size - 1); break;
            case 2: RoundTrip<CPresentShadow>(data + 1, size - 1); break;
            case 3: RoundTrip<CPresent3DFormat>(data + 1, size - 1); break;
            case 4: RoundTrip<CPresentPicture>(data + 1, size - 1); break;
            case 5: RoundTrip<CPresentTexture>(data + 1, size - 1); break;
            case 6: RoundTrip<CPresentColor>(data + 1, size - 1); break;
            case 7: RoundTrip<CPresentFill>(data + 1, size - 1); break;
            case 8: RoundTrip<CPresentLine>(data + 1, size - 1); break;
            default: RoundTrip<CPresentShape>(data + 1, size - 1); break;
        }
    });
    return 0;
}
