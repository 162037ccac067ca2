// Feeds arbitrary bytes to the font list's readers: as record 20, as document text whose
// document element is "m:Font", and as a recent-face registry value. A face read from a
// record writes a record that reads, in a fresh list, to a face of the same name and
// flags, and writes the same bytes again; a face read from "m:Font" names itself when
// written; a registry value read gives a terminated name of at most 63 characters that
// encodes and decodes to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cwchar>

#include "engine/styles/resources/CPlvFontList.h"
#include "fuzz/support/PlvXmlFuzzDoc.h"
#include "fuzz/support/RecordFuzzInput.h"
#include "storage/stream/KwzThrowMode.h"
#include "tests/engine/support/HostFontListDouble.h"
#include "tests/engine/support/PlvBlockTestDocs.h"
#include "tests/engine/support/ScopedEngineFontList.h"
#include "tests/engine/text/support/FontServiceDoubles.h"

namespace {

// The host offers three faces per class; the typography knows every family and offers
// substitutes, so both real faces and substitutes come out of the readers.
struct Host {
    Host() : fonts({L"Sans", L"Serif", L"Mono"}, ScopedHostFontList::Names{L"Ming", L"Gothic", L"Sans"})
    {
        designer.typography.defaultNames[0] = L"Sans";
        designer.typography.defaultNames[1] = L"Ming";
        designer.typography.substitutes[L"Arial"] = L"Sans";
        designer.typography.baseNames[L"Serif"] = L"Serif Family";
    }
    ScopedHostFontList fonts;
    FontServicesDesigner designer;
    ScopedPresentDesigner present{&designer};
};

void Fail(bool broken)
{
    if (broken)
        std::abort();
}

RecordBytes WriteFace(CPlvFontList& list, uint32_t lang, uint32_t id)
{
    return WritePlvRecords([&](CPlvDataBlock& block) { list._SerializeFont(block, lang, id); });
}

int32_t ReadFace(CPlvFontList& list, uint32_t lang, const RecordBytes& bytes)
{
    int32_t id = -1;
    ReadPlvRecords(bytes, [&](CPlvDataBlock& block) { id = list._SerializeFont(block, lang, 0); });
    return id;
}

void CheckRecord(const uint8_t* data, size_t size, uint32_t lang)
{
    CPlvFontList list;
    int32_t id = -1;
    const bool previous = KwzSetThrowMode(true);
    ReadRecordInput<CPlvDataBlock>(data, size, [&](CPlvDataBlock& block) {
        try {
            id = list._SerializeFont(block, lang, 0);
        } catch (uint32_t) {
        }
    });
    KwzSetThrowMode(previous);
    if (id <= 0)
        return;
    const CKwzFaceItem* face = list._GetFaceItem(lang, static_cast<uint32_t>(id));
    Fail(!face || face->m_nFaceID != id || std::wcslen(face->m_face.szName) >= PLV_FACE_NAME_LEN);
    const RecordBytes first = WriteFace(list, lang, static_cast<uint32_t>(id));
    CPlvFontList fresh;
    const int32_t again = ReadFace(fresh, lang, first);
    Fail(again <= 0);
    const CKwzFaceItem* back = fresh._GetFaceItem(lang, static_cast<uint32_t>(again));
    Fail(std::wcscmp(back->m_face.szName, face->m_face.szName) != 0 || back->m_face.nFlags != face->m_face.nFlags);
    Fail(WriteFace(fresh, lang, static_cast<uint32_t>(again)) != first);
}

void CheckText(const uint8_t* data, size_t size)
{
    PlvXmlFuzzDoc in(data, size);
    if (!in.Ok())
        return;
    CPlvFontList list;
    const int32_t id = list._SerializeFontPLVX(in.block, 0, 0, 0);
    if (id <= 0)
        return;
    PlvXmlFuzzDoc out;
    Fail(list._SerializeFontPLVX(out.block, 0, static_cast<uint32_t>(id), 1) != id);
    CKwzComPtr<IKWZXMLElement> font(CKwzXMLBlock::_FindChildElement(out.root, L"m:Font"));
    Fail(!font);
    out.block._SetParentElement(font);
    out.block.SetAccessMode(1);
    Fail(list._SerializeFontPLVX(out.block, 0, 0, 0) != id);
}

void CheckRegistryValue(const uint8_t* data, size_t size)
{
    tagKWZFONTFACE face;
    if (!PlvDecodeRecentFace(data, static_cast<int>(size > 0x10000 ? 0x10000 : size), face))
        return;
    Fail(std::wcslen(face.szName) >= PLV_FACE_NAME_LEN || face.nFlags > 0xFF);
    uint8_t bytes[PLV_RECENT_VALUE_MAX];
    const int count = PlvEncodeRecentFace(face, bytes);
    tagKWZFONTFACE back;
    Fail(!PlvDecodeRecentFace(bytes, count, back) || std::wcscmp(back.szName, face.szName) != 0 ||
         back.nFlags != face.nFlags);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Host host;
    CPlvFontList installed;
    ScopedEngineFontList scope(&installed);
    CheckRecord(data, size, 0);
    CheckRecord(data, size, 1);
    CheckText(data, size);
    CheckRegistryValue(data, size);
    return 0;
}
