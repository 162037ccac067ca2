/*
 * Turns XML bytes into a TinyXML tree and back into compact text. Loading normalises line ends,
 * then marks the text so that TinyXML keeps what it would otherwise drop or alter, parses it, and
 * takes the marks out of the finished nodes. The document also keeps a set of detached nodes; each
 * of them points back to its holder through its node data, so linking code can release a node
 * without knowing which document holds it.
 */
#include "storage/xml/TiXmlExDocument.h"

#include <cstdio>
#include <memory>
#include <utility>

#include "storage/xml/TiXmlExNodeData.h"
#include "storage/xml/TiXmlExPrepare.h"
#include "storage/xml/TiXmlExPrint.h"
#include "storage/xml/TiXmlExTree.h"

TiXmlExDocument::~TiXmlExDocument()
{
    // Held nodes hang in no tree, so TinyXML's own destructor would never reach them. Their data
    // goes first, because finding it needs the nodes alive.
    for (TiXmlNode* node : m_held) {
        TiXmlExFreeData(node);
        delete node;
    }
    // Must happen here: the base destructor deletes the children next, and it knows nothing of the
    // data behind their user-data pointers.
    TiXmlExFreeData(this);
}

namespace {

// XML's line ends: CR LF and a lone CR both become LF, in place.
void NormaliseLineEnds(std::string& text)
{
    // The write position never passes the read position, so no unread character is overwritten:
    // the 6 characters a CR LF b CR c become the 5 characters a LF b LF c.
    size_t out = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            text[out++] = '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            text[out++] = text[i];
        }
    }
    text.resize(out);
}

}  // namespace

bool TiXmlExDocument::ParseText(std::string_view text)
{
    // Without a NUL, find answers npos and substr keeps the whole text.
    text = text.substr(0, text.find('\0'));
    // Only a text holding a CR needs a copy whose line ends are read.
    if (text.find('\r') != std::string_view::npos)
        return LoadBytes(std::string(text));
    std::string prepared;
    if (!Prepare(text, prepared))
        return false;
    ParsePrepared(prepared);
    return !Error();
}

bool TiXmlExDocument::Prepare(std::string_view text, std::string& prepared)
{
    ClearError();
    static constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    // Remembered so that FileBytes can put the mark back; a text shorter than three bytes simply
    // compares unequal.
    m_byteOrderMark = text.substr(0, 3) == byteOrderMark;
    if (TiXmlExPrepare(text, prepared, m_refusal))
        return true;
    SetError(TIXML_ERROR_PARSING_ELEMENT, nullptr, nullptr, TIXML_ENCODING_UTF8);
    return false;
}

void TiXmlExDocument::ParsePrepared(const std::string& prepared)
{
    // A process-wide TinyXML setting, so it is set before each parse; condensing would collapse
    // the white space inside text.
    TiXmlBase::SetCondenseWhiteSpace(false);
    Parse(prepared.c_str(), nullptr, TIXML_ENCODING_UTF8);

    // This runs after a failed parse too, so a partial tree carries no marks either. CDATA keeps
    // its value even when it begins with the mark character.
    for (TiXmlNode* node = this; node; node = TiXmlExNextInTree(node, this)) {
        const std::string& nodeValue = node->ValueStr();
        if (nodeValue.empty() || nodeValue[0] != TIXMLEX_RUN_MARK)
            continue;
        const TiXmlText* textNode = node->ToText();
        if (textNode && !textNode->CDATA()) {
            node->SetValue(nodeValue.substr(1));
        } else if (node->ToUnknown()) {
            node->SetValue(TiXmlExRestoreMarkup(nodeValue));
        }
    }
}

bool TiXmlExDocument::LoadPath(const char* path)
{
    // LoadError prefers the refusal, so an old one would hide a failure to open or read this file.
    m_refusal.clear();
    ClearError();
    const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path, "rb"), std::fclose);
    if (!file) {
        SetError(TIXML_ERROR_OPENING_FILE, nullptr, nullptr, TIXML_ENCODING_UTF8);
        return false;
    }
    std::string content;
    char buffer[65536];
    size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0)
        content.append(buffer, count);
    // fread answers 0 both at the end of the file and on an error; only ferror tells them apart.
    if (std::ferror(file.get())) {
        SetError(TIXML_ERROR_OPENING_FILE, nullptr, nullptr, TIXML_ENCODING_UTF8);
        return false;
    }
    return LoadBytes(std::move(content));
}

bool TiXmlExDocument::LoadBytes(std::string content)
{
    m_refusal.clear();
    NormaliseLineEnds(content);
    std::string prepared;
    if (!Prepare(content, prepared))
        return false;
    // Swapping with an empty string gives the memory back, which clear() need not do; the parser
    // reads only the prepared copy.
    std::string().swap(content);
    ParsePrepared(prepared);
    return !Error();
}

std::string TiXmlExDocument::LoadError() const
{
    if (!m_refusal.empty())
        return m_refusal;
    return Error() ? ErrorDesc() : std::string();
}

std::string TiXmlExDocument::PrintCompact() const
{
    std::string text;
    TiXmlExPrint(*this, text);
    return text;
}

std::string TiXmlExDocument::FileBytes() const
{
    std::string bytes = m_byteOrderMark ? "\xEF\xBB\xBF" : "";
    TiXmlExPrint(*this, bytes);
    return bytes;
}

bool TiXmlExDocument::SaveCompact(const char* path) const
{
    FILE* file = std::fopen(path, "w");
    if (!file)
        return false;
    const std::string bytes = FileBytes();
    const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Buffered bytes may reach the disk only here, so a failing close counts as a failed save. The
    // close also happens after a short write.
    const bool closed = std::fclose(file) == 0;
    return written && closed;
}

void TiXmlExDocument::Hold(TiXmlNode* node)
{
    m_held.insert(node);
    TiXmlExDataOf(*node).holder = this;
}

void TiXmlExDocument::Unhold(TiXmlNode* node)
{
    // Looks the data up without creating it, so a node that was never held costs no allocation and
    // a second call does nothing.
    TiXmlExNodeData* data = TiXmlExFindData(*node);
    if (data && data->holder) {
        data->holder->m_held.erase(node);
        data->holder = nullptr;
    }
}

TiXmlExDocument* TiXmlExImplementation::NewDocument(const char* name)
{
    return name ? new TiXmlExDocument(name) : new TiXmlExDocument();
}
