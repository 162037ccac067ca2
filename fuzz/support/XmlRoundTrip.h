// The round trip of the harnesses that check an XML reader: what was read from the
// input is written into a fresh document and read back from the element written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/support/FuzzCheck.h"
#include "tests/support/XmlTestDoc.h"

// The fuzz input as a document over a block of the given class: the bytes are its
// text, up to a first zero byte, and its document element is the block's parent
// element; a text without one leaves root null. Made without input, a new document
// with an "m:root" element to write under.
template <class Block>
class XmlFuzzDoc : public XmlTestDocT<Block> {
public:
    XmlFuzzDoc() = default;
    XmlFuzzDoc(const uint8_t* data, size_t size)
        : XmlTestDocT<Block>(std::string(reinterpret_cast<const char*>(data), size).c_str())
    {
    }
    bool Ok() const { return this->root != nullptr; }
};

using XmlFuzzInput = XmlFuzzDoc<CKwzXMLBlock>;

// A new shape of a kind as its table starts one.
template <class Shape>
Shape Initialised()
{
    Shape shape;
    shape._Init(0);
    return shape;
}

// write(block) writes under the "m:root" element of a fresh document; read(block) then
// reads from the first child element of that name, which must be there.
template <class Write, class Read>
void XmlWriteThenRead(const wchar_t* name, Write write, Read read)
{
    XmlTestDoc out;
    write(out.block);
    out.block.SetAccessMode(1);
    FuzzCheck(out.Enter(name));
    read(out.block);
}

// Reads the input's document element into make()'s object with serialize(object,
// block), which reads or writes by the block's direction; writes that object as the
// element of the name, reads it back into another make() object and checks
// same(back, read).
template <class Make, class Serialize, class Same>
void CheckXmlRoundTrip(XmlTestDoc& input, const wchar_t* name, Make make, Serialize serialize, Same same)
{
    input.block._SetParentElement(input.root);
    auto read = make();
    serialize(read, input.block);
    auto back = make();
    XmlWriteThenRead(
        name, [&](CKwzXMLBlock& block) { serialize(read, block); },
        [&](CKwzXMLBlock& block) { serialize(back, block); });
    FuzzCheck(same(back, read));
}

template <class Make, class Serialize>
void CheckXmlRoundTrip(XmlTestDoc& input, const wchar_t* name, Make make, Serialize serialize)
{
    CheckXmlRoundTrip(input, name, make, serialize, [](const auto& a, const auto& b) { return a._IsEqual(b); });
}

// The round trip of a document-form reader compared by its writing: the input's text
// is read into a fresh object with serialize(object, block), which reads or writes by
// the block's direction, and check(object) tests what it gave. What was read is written,
// read back into another object and written again; reading that writing once more must
// give the same text. (The parser may drop a text of white space alone, so the first
// writing is not compared.)
template <class Object, class Block = CKwzXMLBlock, class Serialize, class Check>
void CheckXmlRewrite(const uint8_t* data, size_t size, Serialize serialize, Check check)
{
    XmlFuzzDoc<Block> in(data, size);
    if (!in.Ok())
        return;
    Object read;
    serialize(read, in.block);
    check(read);
    const auto written = [&](Object& object) {
        XmlTestDocT<Block> out;
        serialize(object, out.block);
        return out.Out();
    };
    const auto readBack = [&](const std::string& text) {
        XmlTestDocT<Block> again(text.c_str());
        Object back;
        serialize(back, again.block);
        return written(back);
    };
    const std::string first = readBack(written(read));
    FuzzCheck(readBack(first) == first);
}
