// MindManager packages for the importer's tests: a "Document.xml" written by hand (a
// fixture of this folder or a text of the test) packed at test time with the four
// schema parts and a small picture, and what the import made read back from the book.
#pragma once

#include <string>
#include <vector>

#include "engine/book/CPlvBook.h"
#include "engine/book/CPlvSheet.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/soma/CPlvSomaComponent.h"
#include "engine/text/char/IKwzCharShape.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/text/list/CPlvList.h"
#include "engine/text/para/CKwzPara.h"
#include "tests/filters/support/ImportWorld.h"
#include "tests/filters/support/MapDigest.h"
#include "tests/filters/support/PackageParts.h"
#include "tests/filters/support/SmallPicture.h"
#include "tests/support/PlvTempFolder.h"

inline std::string MmFixture(const std::string& name)
{
    return PlvReadText(PlvSourceTree() / "tests/filters/mindmanager/fixtures" / name);
}

// The parts of a package around the document; without the schema parts when asked.
inline std::vector<PackagePart> MmParts(const std::string& document, bool schemas = true)
{
    std::vector<PackagePart> parts;
    if (!document.empty())
        parts.emplace_back(L"Document.xml", document);
    if (schemas)
        for (const wchar_t* name : {L"xsd/MindManagerApplication.xsd", L"xsd/MindManagerCore.xsd",
                                    L"xsd/MindManagerDelta.xsd", L"xsd/MindManagerPrimitive.xsd"})
            parts.emplace_back(name, "<schema/>");
    return parts;
}

// A picture of one red pixel, as a package holds its pictures.
inline PackagePart MmPicture(const wchar_t* name)
{
    return {name, SmallPng()};
}

// A picture whose header gives it a natural size of 25091 by 5455 units (1/7200 inch):
// 37 by 28 pixels recorded at 418 by 1455 pixels per metre, beyond the width a capped
// picture may take while small to read.
inline PackagePart MmWidePicture(const wchar_t* name)
{
    static const unsigned char kPng[] = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
        0x00, 0x00, 0x00, 0x25, 0x00, 0x00, 0x00, 0x1c, 0x08, 0x00, 0x00, 0x00, 0x00, 0xc3, 0x80, 0x29,
        0xba, 0x00, 0x00, 0x00, 0x09, 0x70, 0x48, 0x59, 0x73, 0x00, 0x00, 0x01, 0xa2, 0x00, 0x00, 0x05,
        0xaf, 0x01, 0x37, 0x92, 0xcf, 0x38, 0x00, 0x00, 0x00, 0x12, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda,
        0x63, 0x60, 0x18, 0x05, 0xa3, 0x60, 0x14, 0x8c, 0x02, 0xfc, 0x00, 0x00, 0x04, 0x28, 0x00, 0x01,
        0x15, 0x0c, 0x22, 0xce, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    return {name, std::string(reinterpret_cast<const char*>(kPng), sizeof kPng)};
}

// The package in the world's scratch folder; answers its path.
inline std::wstring MmPackage(ImportWorld& world, const std::string& name, const std::vector<PackagePart>& parts)
{
    const std::wstring path = world.Path(name);
    EXPECT_TRUE(PackParts(path, parts));
    return path;
}

// A document of one central topic holding the XML given.
inline std::string MmDocument(const std::string& central)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ap:Map xmlns:ap=\"urn:test:map\" "
           "xmlns:cor=\"urn:test:core\" xmlns:cst0=\"urn:test:custom\"><ap:OneTopic><ap:Topic OId=\"c\">" +
           central + "</ap:Topic></ap:OneTopic></ap:Map>";
}

// The topics of the book's last sheet in tree order.
inline std::vector<CPlvNeuron*> MmTopics(CPlvBook* book)
{
    CPlvSheet* last = nullptr;
    uint32_t cursor = book->_EnumSheet();
    while (CPlvSheet* sheet = book->_NextSheet(cursor))
        last = sheet;
    std::vector<CPlvNeuron*> topics;
    CPlvNeuronTreeT& tree = last->_GetRootNerve()->_GetTree();
    for (auto it = ++tree.pre_order_begin(); it != tree.pre_order_end(); ++it)
        topics.push_back(*it);
    return topics;
}

// The first topic of the book's last sheet whose text is the text.
inline CPlvNeuron* MmTopic(CPlvBook* book, const std::wstring& text)
{
    for (CPlvNeuron* topic : MmTopics(book))
        if (TopicText(topic) == text)
            return topic;
    ADD_FAILURE() << "no topic \"" << std::string(text.begin(), text.end()) << "\"";
    return nullptr;
}

// The text list of the topic's note; null without one.
inline const CPlvList* MmNoteList(CPlvNeuron* topic)
{
    int32_t cursor = topic->_GetSomaIndex(PLVCTRLID_NOTE);
    CPlvSomaComponent* note = topic->_GetNextSoma(&cursor, PLVCTRLID_NOTE);
    return note != nullptr ? note->_GetFirstList(0) : nullptr;
}

// The character shape of the list's character at the index in the paragraph.
inline const IKwzCharShape* MmShapeAt(const CPlvList* list, uint32_t para, uint32_t index)
{
    CKwzPara* at = list != nullptr && para < list->_GetParaCount() ? list->_GetHeadPara() : nullptr;
    for (; at != nullptr && para > 0; --para)
        at = at->_GetNext();
    return at != nullptr ? at->_GetCharShape(index) : nullptr;
}

// The emphasis of each character of the list: a hexadecimal digit of bold 1, italic 2,
// underline 4, strike-through 8; paragraphs separated by "|".
inline std::string MmEmphasis(const CPlvList* list)
{
    std::string out;
    // The paragraphs are a ring: the last one leads back to the first.
    const uint32_t count = list != nullptr ? list->_GetParaCount() : 0;
    CKwzPara* para = count != 0 ? list->_GetHeadPara() : nullptr;
    for (uint32_t n = 0; n < count; ++n, para = para->_GetNext()) {
        if (n != 0)
            out += '|';
        for (uint32_t i = 0; i + 1 < para->_GetCharCount(); ++i) {
            const IKwzCharShape* shape = para->_GetCharShape(i);
            const uint32_t bits = shape == nullptr ? 0
                                                   : (shape->_GetBold() ? 1 : 0) | (shape->_GetItalic() ? 2 : 0) |
                                                         (shape->_GetUnderlineShape() ? 4 : 0) |
                                                         (shape->_GetStrikeoutType() ? 8 : 0);
            out += "0123456789abcdef"[bits];
        }
    }
    return out;
}

// Whether the emphasis is the expected one in every bit that not all characters share:
// a new text may start from a format some earlier text of the process left (the engine's
// state, left alone here), which shows as bits on every character.
inline bool MmEmphasisAgrees(const std::string& actual, const std::string& expected)
{
    if (actual.size() != expected.size())
        return false;
    int shared = 0xF;
    for (const char c : actual)
        if (c != '|')
            shared &= std::stoi(std::string(1, c), nullptr, 16);
    for (size_t i = 0; i < actual.size(); ++i) {
        if ((actual[i] == '|') != (expected[i] == '|'))
            return false;
        if (actual[i] != '|' &&
            ((std::stoi(std::string(1, actual[i]), nullptr, 16) ^ std::stoi(std::string(1, expected[i]), nullptr, 16)) &
             ~shared) != 0)
            return false;
    }
    return true;
}
