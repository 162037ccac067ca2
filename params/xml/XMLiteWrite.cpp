// The XMLite writer: every node on a new line indented with TABs, every attribute
// followed by one space, LF line ends, no declaration.
#include "params/xml/XMLite.h"

namespace CommonMain::XMLite {

namespace {

bool IsBlank(wchar_t c)
{
    return c == L' ' || c == L'\n' || c == L'\r' || c == L'\t';
}

void NewLine(std::wstring& out, int depth)
{
    out += L'\n';
    if (depth > 0)
        out.append(static_cast<size_t>(depth), L'\t');
}

void AppendText(std::wstring& out, const CKwzStringW& text, const XMLWriteOptions& options)
{
    if (options.encodeEntities && options.entities != nullptr) {
        const CKwzStringW encoded = XMLEncodeEntities(text, *options.entities);
        out.append(encoded, static_cast<size_t>(encoded.GetLength()));
    } else {
        out.append(text, static_cast<size_t>(text.GetLength()));
    }
}

void AppendAttributes(std::wstring& out, const XMLAttrs& attrs, const XMLWriteOptions& options)
{
    if (attrs.empty())
        return;
    out += L' ';
    const auto quote = static_cast<wchar_t>(static_cast<unsigned char>(options.quote));
    for (const XMLAttr* attr : attrs) {
        out.append(attr->name, static_cast<size_t>(attr->name.GetLength()));
        out += L'=';
        out += quote;
        AppendText(out, attr->value, options);
        out += quote;
        out += L' ';
    }
}

}  // namespace

void XMLNode::WriteTo(std::wstring& out, XMLWriteOptions& options) const
{
    if (options.indent)
        NewLine(out, options.depth);
    switch (type) {
        case XNODE_DOC:
            for (const XMLNode* child : childs)
                child->WriteTo(out, options);
            return;
        case XNODE_PI:
            out += L"<?";
            out.append(name, static_cast<size_t>(name.GetLength()));
            AppendAttributes(out, attrs, options);
            out += L"?>";
            return;
        case XNODE_COMMENT:
            out += L"<!--";
            out.append(value, static_cast<size_t>(value.GetLength()));
            out += L"-->";
            return;
        case XNODE_CDATA:
            out += L"<![CDATA[";
            out.append(value, static_cast<size_t>(value.GetLength()));
            out += L"]]>";
            return;
        default: break;
    }

    out += L'<';
    out.append(name, static_cast<size_t>(name.GetLength()));
    AppendAttributes(out, attrs, options);
    const bool nested = options.indent && !childs.empty();
    // Around the text of an element with children the writer puts its own line breaks
    // and TABs; when the file is read back they come in as blanks around that text.
    // They are dropped here, so a file loaded and saved again keeps its size.
    const wchar_t* textBegin = value;
    const wchar_t* textEnd = textBegin + value.GetLength();
    if (nested) {
        while (textBegin < textEnd && IsBlank(*textBegin))
            ++textBegin;
        while (textEnd > textBegin && IsBlank(textEnd[-1]))
            --textEnd;
    }
    if (childs.empty() && textBegin == textEnd) {
        out += L"/>";
        return;
    }
    out += L'>';
    if (nested)
        ++options.depth;
    for (const XMLNode* child : childs)
        child->WriteTo(out, options);
    if (textBegin != textEnd) {
        if (nested)
            NewLine(out, options.depth);
        CKwzStringW text;
        text.Assign(textBegin, static_cast<long>(textEnd - textBegin));
        AppendText(out, text, options);
    }
    if (nested) {
        NewLine(out, options.depth - 1);
        --options.depth;
    }
    out += L"</";
    out.append(name, static_cast<size_t>(name.GetLength()));
    out += L'>';
}

CKwzStringW XMLNode::GetXML(XMLWriteOptions& options) const
{
    std::wstring out;
    WriteTo(out, options);
    return CKwzStringW(out.c_str());
}

}  // namespace CommonMain::XMLite
