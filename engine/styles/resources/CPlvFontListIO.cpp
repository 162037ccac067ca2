// The font records of a document: record 20 and "m:Font". A document names its faces;
// reading resolves each name to a face of this run.
#include <algorithm>
#include <iterator>

#include "engine/book/IPlvBook.h"
#include "engine/book/IPlvSubstFaces.h"
#include "engine/model/nerve/CPlvDataBlock.h"
#include "engine/model/nerve/CPlvXMLBlock.h"
#include "engine/model/nerve/IPlvSheetMap.h"
#include "engine/styles/resources/CPlvFontList.h"
#include "engine/text/measure/PlvFontServices.h"
#include "foundation/CKwzComPtr.h"
#include "foundation/CKwzStringW.h"
#include "storage/stream/KwzThrowMode.h"

namespace {

constexpr uint32_t kTagFont = 20;
constexpr uint8_t kHasRealFace = 0x80;
constexpr uint8_t kHasPanose = 0x40;
constexpr uint8_t kHasBaseName = 0x20;
constexpr uint32_t kErrorBadData = 6;

// The PANOSE attributes of "m:face": bytes 0 and 2 to 9 (the serif style stays out).
constexpr struct {
    const wchar_t* name;
    uint32_t index;
} kPanoseNames[] = {{L"m:family", 0},     {L"m:weight", 2},          {L"m:proportion", 3},
                    {L"m:contrast", 4},   {L"m:strokeVariation", 5}, {L"m:armStyle", 6},
                    {L"m:letterform", 7}, {L"m:midline", 8},         {L"m:xHeight", 9}};

// Null when the block has no current sheet, and also when the sheet's book does not implement
// IPlvSubstFaces, because the dynamic_cast then yields null. Both readers hand the result to
// _ResolveFace as it is.
IPlvSubstFaces* BookOf(const CPlvDocumentCtx& block)
{
    IPlvSheetMap* sheet = block._GetCurrentSheet();
    return sheet ? dynamic_cast<IPlvSubstFaces*>(sheet->GetBook()) : nullptr;
}

}  // namespace

// Copies the base name that FpsGetBaseFontName gives into name, which must have room for
// PLV_FACE_NAME_LEN characters; a longer one is cut to leave space for the terminator. A failed or
// empty answer is remembered as 2 in m_nBaseName, so the question is not repeated for that face. A
// stored 1 shortens nothing here: the name is fetched anew on each call.
bool CPlvFontList::_BaseFontName(CKwzFaceItem& item, wchar_t* name)
{
    if (item.m_nBaseName == 2)
        return false;
    CKwzStringW baseName;
    uint16_t value = 0;
    if (!FpsGetBaseFontName(item.m_nLang, item.m_face.szName, item.m_face.nFlags, baseName, value) ||
        baseName.IsEmpty()) {
        item.m_nBaseName = 2;
        return false;
    }
    item.m_nBaseName = 1;
    const size_t length = std::min<size_t>(baseName.GetLength(), PLV_FACE_NAME_LEN - 1);
    std::copy_n(static_cast<const wchar_t*>(baseName), length, name);
    name[length] = L'\0';
    return true;
}

int32_t CPlvFontList::_SerializeFont(CPlvDataBlock& block, uint32_t lang, uint32_t faceId)
{
    if (block.IsStoring()) {
        CKwzFaceItem* item = _GetFaceItem(lang, faceId);
        if (!item)
            return -1;
        // The kind sits in the low bits, and the top three bits say which optional parts follow
        // the name. A face with PANOSE bytes and a base name gets 0x40 | 0x20 = 0x60 over its
        // kind; a substitute with PANOSE bytes gets 0x80 | 0x40 = 0xC0. A real face and a base
        // name never occur together.
        uint8_t flags = static_cast<uint8_t>(item->m_face.nFlags & KWZ_FACE_KIND_MASK);
        wchar_t baseName[PLV_FACE_NAME_LEN] = {};
        if (item->IsSubstitute())
            flags |= kHasRealFace;
        else
            GetFaceMetrics(lang, item->m_nFaceID);
        // GetFaceMetrics is called before this test because the test reads item->m_metrics. A
        // substitute skips that call and is judged by the metrics it already holds.
        if (item->m_metrics.nSize != KWZ_METRICS_NONE && item->HasPanose())
            flags |= kHasPanose;
        if (!item->IsSubstitute() && _BaseFontName(*item, baseName))
            flags |= kHasBaseName;
        block.BeginRecord(kTagFont);
        block << flags;
        block.WriteString(item->m_face.szName, -1);
        // The order of the parts is fixed, as the reader below takes them in the same sequence. A
        // real face that cannot be found still writes zero flags and an empty name, since the 0x80
        // bit has already promised both fields.
        if (flags & kHasRealFace) {
            const CKwzFaceItem* real = _GetRealFaceItem(lang, item->m_nRealFaceID);
            block << static_cast<uint8_t>(real ? real->m_face.nFlags : 0);
            block.WriteString(real ? real->m_face.szName : L"", -1);
        }
        if (flags & kHasPanose)
            block._Write(item->m_metrics.panose, KWZ_PANOSE_LEN);
        if (flags & kHasBaseName)
            block.WriteString(baseName, -1);
        block.EndRecord();
        return item->m_nFaceID;
    }
    if (block.ReadRecord(kTagFont) != kTagFont)
        return -1;
    uint8_t flags = 0;
    wchar_t name[PLV_FACE_NAME_LEN] = {};
    wchar_t baseName[PLV_FACE_NAME_LEN] = {};
    uint8_t panose[KWZ_PANOSE_LEN] = {};
    block >> flags;
    block.ReadString(name, PLV_FACE_NAME_LEN);
    // The stored real face is read only to get past it, so that the PANOSE bytes and the base name
    // are found where they start. _ResolveFace is not given it.
    if (flags & kHasRealFace) {
        uint8_t realFlags = 0;
        block >> realFlags;
        block.ReadString(nullptr, 0);
    }
    if (flags & kHasPanose)
        block._Read(panose, KWZ_PANOSE_LEN);
    if (flags & kHasBaseName)
        block.ReadString(baseName, PLV_FACE_NAME_LEN);
    block.EndRecord();
    const int32_t id = _ResolveFace(lang, BookOf(block), name, flags & KWZ_FACE_KIND_MASK,
                                    (flags & kHasPanose) ? panose : nullptr, baseName);
    // Only -1 counts as bad data; an id of 0 goes back to the caller as an ordinary answer.
    if (id == -1)
        KwzRaiseError(kErrorBadData);
    return id;
}

int32_t CPlvFontList::_SerializeFontPLVX(CPlvXMLBlock& block, uint32_t lang, uint32_t faceId, uint32_t index)
{
    IKWZXMLElement* parent = block._GetParentElement();
    if (!parent)
        return 0;
    if (block.IsStoring()) {
        CKwzFaceItem* item = _GetFaceItem(lang, faceId);
        // Where _SerializeFont gives up on an unknown id, this falls back to the class's default
        // face. The id returned below is then the default's, not the one passed in.
        if (!item)
            item = _GetFaceItem(lang, GetDefaultFaceID(lang));
        if (!item)
            return 0;
        CKwzComPtr<IKWZXMLElement> font(block.CreateElementNS(L"m:Font"));
        if (!font)
            return 0;
        block.SetAttribute(font, L"m:id", index);
        block.SetAttributeNS(font, L"m:name", item->m_face.szName);
        if (item->IsSubstitute()) {
            if (const CKwzFaceItem* real = _GetRealFaceItem(lang, item->m_nRealFaceID))
                block.WriteElementNS(font, L"m:minorFont", L"m:name", real->m_face.szName);
        } else {
            GetFaceMetrics(lang, item->m_nFaceID);
        }
        if (item->m_metrics.nSize != KWZ_METRICS_NONE && item->HasPanose()) {
            if (CKwzComPtr<IKWZXMLElement> face(block.CreateElementNS(L"m:face")); face) {
                for (const auto& entry : kPanoseNames)
                    block.SetAttribute(face, entry.name, static_cast<uint32_t>(item->m_metrics.panose[entry.index]));
                font->appendChild(face);
            }
        }
        // The element joins the parent last, so the early returns above leave the parent
        // untouched.
        parent->appendChild(font);
        return item->m_nFaceID;
    }
    // An empty name (also one whose text does not decode) names no face: it would be
    // written as an attribute that reads back as missing.
    const wchar_t* text = block.GetAttributeNS(parent, L"m:name");
    if (!text || !*text)
        return 0;
    wchar_t name[PLV_FACE_NAME_LEN] = {};
    for (size_t i = 0; i + 1 < PLV_FACE_NAME_LEN && text[i]; ++i)
        name[i] = text[i];
    // Only the name takes part in this read: the m:face and m:minorFont children written above are
    // not consulted.
    const int32_t id = _ResolveFace(lang, BookOf(block), name, 0, nullptr, nullptr);
    return id == -1 ? 0 : id;
}
