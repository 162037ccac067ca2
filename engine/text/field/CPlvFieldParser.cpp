/*
 * Turns hyperlink and comment descriptions into values, and hyperlink values back into a
 * description. The readers go through Load, which accepts or rejects the text before any output is
 * touched, and then pick the children they know by name. Type words pass through one table in both
 * directions, so what _MakeHyperlink writes is read back as the same type.
 */
#include "engine/text/field/CPlvFieldParser.h"

#include <cwchar>
#include <iterator>

#include "params/xml/XMLite.h"
#include "params/xml/XMLiteSettings.h"

namespace {

using CommonMain::XMLite::XMLNode;

// The index of a word is its PLVLINK_ value, for example "web" at 2 is PLVLINK_WEB, so the order
// here must follow those constants.
const wchar_t* const kTypeWords[] = {L"unknown", L"map", L"web", L"email", L"file", L"folder", L"current"};
constexpr uint32_t kTypeCount = static_cast<uint32_t>(std::size(kTypeWords));

uint32_t TypeOf(const wchar_t* word)
{
    for (uint32_t type = 0; type < kTypeCount; ++type) {
        if (std::wcscmp(word, kTypeWords[type]) == 0)
            return type;
    }
    return PLVLINK_UNKNOWN;
}

// The description's element; false when the text is no XML element.
bool Load(const wchar_t* description, XMLNode& root)
{
    if (description == nullptr)
        return false;
    CommonMain::XMLite::XMLParseSettings settings;
    // A returned node is not enough: a parse error noted in the settings or an element without a
    // name also counts as failure.
    return root.Load(description, settings) != nullptr && !settings.errorSeen && root.name.GetLength() != 0;
}

}  // namespace

uint32_t CPlvFieldParser::_GetHyperlinkType(const wchar_t* description)
{
    XMLNode root;
    if (!Load(description, root))
        return PLVLINK_UNKNOWN;
    const wchar_t* word = root.GetChildValue(L"type");
    return word != nullptr ? TypeOf(word) : PLVLINK_UNKNOWN;
}

bool CPlvFieldParser::_ParseHyperlink(const wchar_t* description, uint32_t& type, int32_t& absolute, CKwzStringW& link,
                                      CKwzStringW& subject, CKwzStringW& text)
{
    XMLNode root;
    if (!Load(description, root))
        return false;
    if (const wchar_t* word = root.GetChildValue(L"type"))
        type = TypeOf(word);
    // Any word but "relative" gives 1, while a missing child leaves the caller's value alone.
    if (const wchar_t* option = root.GetChildValue(L"option"))
        absolute = std::wcscmp(option, L"relative") == 0 ? 0 : 1;
    if (const wchar_t* value = root.GetChildValue(L"link"))
        link = value;
    // An empty child counts as absent, so a default the caller put into subject survives.
    if (const wchar_t* value = root.GetChildValue(L"subject"); value != nullptr && *value != L'\0')
        subject = value;
    if (const wchar_t* value = root.GetChildValue(L"text"); value != nullptr && *value != L'\0')
        text = value;
    return true;
}

bool CPlvFieldParser::_MakeHyperlink(CKwzStringW& description, uint32_t type, int32_t absolute, const wchar_t* link,
                                     const wchar_t* subject, const wchar_t* text)
{
    // Keeps the index into kTypeWords in range; 6 is the last type accepted.
    if (type >= kTypeCount)
        return false;
    XMLNode root;
    if (!(root.name = L"hyperlink"))
        return false;
    root.AppendChild(L"type", kTypeWords[type]);
    root.AppendChild(L"option", absolute != 0 ? L"absolute" : L"relative");
    root.AppendChild(L"link", link);
    root.AppendChild(L"subject", subject);
    root.AppendChild(L"text", text);
    // One line: the description is a value, not a document to read.
    CommonMain::XMLite::XMLWriteOptions options;
    options.indent = false;
    // The assignment's own result is answered, so a failed copy gives false.
    return description = root.GetXML(options);
}

bool CPlvFieldParser::_ParseComments(const wchar_t* description, std::vector<COMMENT>& comments)
{
    XMLNode root;
    if (!Load(description, root))
        return false;
    // Records gather in a local list first, so a failure halfway leaves the caller's vector as it
    // was.
    std::vector<COMMENT> read;
    for (const XMLNode* node : root.GetChilds(L"comment")) {
        COMMENT& comment = read.emplace_back();
        const wchar_t* name = node->GetChildValue(L"name");
        const wchar_t* date = node->GetChildValue(L"date");
        const wchar_t* text = node->GetChildValue(L"text");
        // A missing child is skipped and its text stays empty; a present child whose copy fails
        // ends the whole read.
        if ((name != nullptr && !(comment.name = name)) || (date != nullptr && !(comment.date = date)) ||
            (text != nullptr && !(comment.text = text)))
            return false;
    }
    comments.insert(comments.end(), std::make_move_iterator(read.begin()), std::make_move_iterator(read.end()));
    return true;
}
