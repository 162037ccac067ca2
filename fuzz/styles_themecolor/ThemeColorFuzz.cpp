// Feeds arbitrary bytes to the readers of a theme colour scheme, through a colour
// context that keeps colours as plain values: as record 21, as document text whose
// "m:themecolor" elements are read by position, and as the settings registry file
// (UTF-16 XML text) whose key "PLV\Theme" holds the colours by name. A scheme read
// writes back to a form that reads again into the same colours.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/styles/colors/CPlvThemeColor.h"
#include "fuzz/support/ProgramInfoFolder.h"
#include "fuzz/support/RecordFuzzInput.h"
#include "fuzz/support/ScratchFolder.h"
#include "params/registry/XMLRegistry.h"
#include "storage/stream/KwzThrowMode.h"
#include "tests/drawing/support/PresentColorDoubles.h"
#include "tests/storage/support/RecordBlockBytes.h"
#include "tests/support/XmlTestDoc.h"

namespace {

// Colours as 8 bytes in records and as hexadecimal attributes of the block's parent
// element in documents.
class PlainColorCtx : public PlvUncounted<IPresentColorCtx> {
public:
    bool ColorFromParameterSet(uint32_t&, IKwzParameterSet*) override { return false; }
    bool ColorToParameterSet(uint32_t, IKwzParameterSet*) override { return false; }
    IPresentColor* GetColor(uint32_t) override { return nullptr; }
    void CollectColor(IKwzShapeMapperCtx&, uint64_t) override {}
    void SerializeColor(CKwzArchive& archive, uint64_t& color) override
    {
        if (archive.IsStoring())
            archive._WriteQWord(color);
        else
            color = archive._ReadQWord();
    }
    void SerializeColorXml(CKwzXMLBlock& block, const wchar_t* name, uint64_t& color) override
    {
        if (block.IsStoring()) {
            block.SetAttribute(block._GetParentElement(), name, static_cast<int64_t>(color));
            return;
        }
        int64_t value = 0;
        block.GetAttribute(block._GetParentElement(), name, value, 0, 0);
        color = static_cast<uint64_t>(value);
    }
    bool SerializeColorSelf(CKwzArchive& archive, uint64_t& color) override
    {
        SerializeColor(archive, color);
        return true;
    }
    void AddColorRef(uint64_t) override {}
    void ReleaseColorRef(uint64_t) override {}
};

using CommonMain::XMLRegistry;

const wchar_t* const kThemeKey = L"PLV\\Theme";

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

void CheckSame(const CPlvThemeColor& a, const CPlvThemeColor& b)
{
    Check(a._IsEqual(b));
}

void ReadRecord(const uint8_t* data, size_t size)
{
    CPlvThemeColor read;
    bool accepted = false;
    const bool previous = KwzSetThrowMode(true);
    ReadRecordInputCatching(data, size, [&](CKwzDataBlock& block) { accepted = read._Serialize(block); });
    KwzSetThrowMode(previous);
    if (!accepted)
        return;
    const Bytes written = WrittenBlock([&](CKwzDataBlock& block) { read._Serialize(block); });
    CPlvThemeColor again;
    BlockReader reader(written);
    Check(again._Serialize(*reader));
    CheckSame(again, read);
}

void ReadElements(const uint8_t* data, size_t size)
{
    IKWZXMLDOMImplementation* dom = GetXMLFactory()->GetDOMImplementation();
    const std::string text(reinterpret_cast<const char*>(data), size);
    CKwzComPtr<IKWZXMLDocument> document(dom->parseDocument(text.c_str()));
    CKwzComPtr<IKWZXMLElement> root(document ? document->getDocumentElement() : nullptr);
    if (!root)
        return;
    CKwzXMLBlock block;
    block._SetXMLDoc(document);
    block.SetAccessMode(1);
    block._SetParentElement(root);
    CKwzComPtr<IKWZXMLNodeList> list(root->getElementsByTagName(L"m:themecolor"));
    block._SetNodeList(list);
    const uint32_t count = list ? list->getLength() : 0;
    for (uint32_t i = 0; i <= count && i < 4; ++i) {
        CPlvThemeColor read;
        read._SerializePLVX(block, i);
        Check(block._GetParentElement() == static_cast<IKWZXMLElement*>(root));
        XmlTestDoc out;
        read._SerializePLVX(out.block, i + 1);
        CKwzComPtr<IKWZXMLNodeList> written(out.root->getElementsByTagName(L"m:themecolor"));
        out.block.SetAccessMode(1);
        out.block._SetNodeList(written);
        CPlvThemeColor again;
        again._SerializePLVX(out.block, 0);
        CheckSame(again, read);
    }
}

// A scheme read whole from the registry file is written to the user's registry file and
// reads back the same.
void ReadRegistry(const uint8_t* data, size_t size)
{
    static ScratchFolder folder;
    static const bool bound = BindProgramInfo(folder);
    Check(bound && folder.Write("XMLRegistry.xml", data, size));
    std::remove(folder.File("XMLUserRegistry.xml").c_str());
    CPlvThemeColor read;
    {
        XMLRegistry registry;
        if (!registry.Open(kThemeKey, XMLRegistry::kSystem) || !read._ReadRegistry(registry))
            return;
    }
    {
        XMLRegistry user;
        Check(user.Open(kThemeKey, XMLRegistry::kUser) && read._WriteRegistry(user) && user.Save());
    }
    XMLRegistry again;
    CPlvThemeColor back;
    Check(again.Open(kThemeKey, XMLRegistry::kUser) && back._ReadRegistry(again));
    CheckSame(back, read);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static PlainColorCtx ctx;
    ScopedColorCtx scope(&ctx);
    ReadRecord(data, size);
    ReadElements(data, size);
    ReadRegistry(data, size);
    return 0;
}
