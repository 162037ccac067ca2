// Feeds arbitrary bytes to the stored forms of a field item: input that starts with '<'
// is a document whose element holds "m:field" (with "m:element", "m:component" and
// "m:renderingInfo"); any other input is the record stream of an item (record 74 with
// the header pass, its render information included, then records 137, 77 and 83). An
// item that reads without failing is written and read back, and the copy must carry the
// same command, id, sizes, margins and transformation.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "foundation/CKwzComPtr.h"
#include "fuzz/support/RecordFuzzInput.h"
#include "storage/archive/CKwzXMLBlock.h"
#include "storage/stream/KwzThrowMode.h"
#include "storage/xml/CKWZXML.h"
#include "tests/engine/model/support/ModelTestKinds.h"

namespace {

constexpr uint32_t kKind = PlvMakeCtrlID("#so7");
constexpr uint32_t kTopicRecord = 74;

void Check(bool holds)
{
    if (!holds)
        std::abort();
}

bool Finite(const CPlvMatrix& m)
{
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            if (!std::isfinite(m._GetElement(r, c)))
                return false;
    return true;
}

// Equal up to the last bits that splitting a stored product into scale and skew moves.
bool Close(const CPlvMatrix& a, const CPlvMatrix& b)
{
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c) {
            const double x = a._GetElement(r, c);
            const double y = b._GetElement(r, c);
            if (std::fabs(x - y) > 1e-9 * std::max(std::fabs(x), std::fabs(y)) + 1e-200)
                return false;
        }
    }
    return true;
}

bool Same(const CPlvMatrix& a, const CPlvMatrix& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// What a copy keeps: the command, the id and the number of render matrices; the record
// form also the margins and every render matrix (a product of scale and skew only up to
// its last bits), the XML form the margins to its hundredths of a millimetre.
void Compare(TestFieldItem& a, TestFieldItem& b, bool records)
{
    Check(std::wstring(a._GetText()) == std::wstring(b._GetText()));
    Check(a._GetItemID() == b._GetItemID());
    for (int side = 0; side < 4; ++side)
        Check(std::abs(a._GetMargin(side) - b._GetMargin(side)) <= (records ? 0 : 3));
    Check(a._GetWidth() == b._GetWidth() && a._GetHeight() == b._GetHeight());
    const CPlvRenderInfo& ia = a._GetRenderInfo();
    const CPlvRenderInfo& ib = b._GetRenderInfo();
    Check(ia._GetCount() == ib._GetCount());
    if (!records)
        return;
    Check(Same(ia._GetTranslation(), ib._GetTranslation()));
    size_t pa = ia._GetHeadPosition();
    size_t pb = ib._GetHeadPosition();
    while (ia._IsValidIterator(pa)) {
        const CPlvRenderMatrix* ma = ia._GetNext(pa);
        const CPlvRenderMatrix* mb = ib._GetNext(pb);
        Check(Same(ma->_GetRotation(), mb->_GetRotation()));
        const CPlvMatrix product = ma->_GetScale() * ma->_GetSkew();
        if (Finite(product))
            Check(Close(product, mb->_GetScale() * mb->_GetSkew()));
    }
}

// ---- The record form ------------------------------------------------------------------------

bool ReadRecords(CKwzDataBlock& block, TestFieldItem& field)
{
    if (block.ReadRecord(kTopicRecord) != kTopicRecord)
        return false;
    field._Archive(block, true);
    block.EndRecord();
    field._Archive(block, false);
    return true;
}

std::vector<uint8_t> WriteRecords(TestFieldItem& field)
{
    CKwzMemFile file;
    file.Create(KWZ_ACCESS_WRITE);
    CKwzDataBlock block;
    block.Attach(&file, CKwzDataBlock::kReadAheadSize);
    block.BeginRecord(kTopicRecord);
    field._Archive(block, true);
    block.EndRecord();
    field._Archive(block, false);
    block.Close();
    return std::vector<uint8_t>(file.GetData(), file.GetData() + file.GetLength());
}

void FuzzRecords(const uint8_t* data, size_t size)
{
    TestFieldItem field(kKind);
    bool read = false;
    const bool previous = KwzSetThrowMode(true);
    ReadRecordInputCatching(data, size, [&](CKwzDataBlock& block) { read = ReadRecords(block, field); });
    if (read) {
        const std::vector<uint8_t> bytes = WriteRecords(field);
        TestFieldItem copy(kKind);
        ReadRecordInput(bytes.data(), bytes.size(), [&](CKwzDataBlock& block) { Check(ReadRecords(block, copy)); });
        Compare(field, copy, true);
        copy._ReleaseCtrl(nullptr);
    }
    KwzSetThrowMode(previous);
    field._ReleaseCtrl(nullptr);
    // The readers never throw with the mode off; they leave a valid item either way.
    TestFieldItem quiet(kKind);
    ReadRecordInput(data, size, [&](CKwzDataBlock& block) { ReadRecords(block, quiet); });
    quiet._ReleaseCtrl(nullptr);
}

// ---- The XML form -----------------------------------------------------------------------------

struct Xml {
    CKwzComPtr<IKWZXMLDocument> document;
    CKwzComPtr<IKWZXMLElement> root;
    CKwzXMLBlock block;

    // A new document to write into, or the text parsed to read from.
    explicit Xml(const std::string* text)
    {
        IKWZXMLDOMImplementation* dom = GetXMLFactory()->GetDOMImplementation();
        if (text != nullptr) {
            document = dom->parseDocument(text->c_str());
            if (document)
                root = document->getDocumentElement();
        } else {
            document = dom->createDocument(nullptr, nullptr, nullptr);
            root = document->createElement(L"m:root");
            document->appendChild(root);
        }
        block._SetXMLDoc(document);
        block.SetAccessMode(text != nullptr ? 1 : 2);
        block._SetParentElement(root);
    }
};

void FuzzXml(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    Xml in(&text);
    if (!in.root)
        return;
    TestFieldItem field(kKind);
    const bool previous = KwzSetThrowMode(true);
    try {
        field._XMLArchive(in.block);
        Xml out(nullptr);
        field._XMLArchive(out.block);
        out.block.SetAccessMode(1);
        TestFieldItem copy(kKind);
        copy._XMLArchive(out.block);
        Compare(field, copy, false);
    } catch (uint32_t) {
    }
    KwzSetThrowMode(previous);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 0 && data[0] == '<')
        FuzzXml(data, size);
    else
        FuzzRecords(data, size);
    return 0;
}
