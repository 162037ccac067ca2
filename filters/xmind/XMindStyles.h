// The named styles of an XMind package ("styles.xml"): each style's type and the
// properties the importer uses, found by id; and the length and colour texts the styles
// and the map write.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class IKWZXMLElement;

struct XMindStyle {
    // "topic", "text", "boundary", "summary", "relationship", ...
    std::wstring type;
    std::map<std::wstring, std::wstring> properties;

    // The property's text; empty when the style has none.
    const std::wstring& Get(const wchar_t* name) const;
};

class XMindStyles {
public:
    // Reads every "style" child of each "styles" element below the root; a later style
    // of an id replaces an earlier one, a style without an id is skipped.
    void Read(IKWZXMLElement* root);
    void Clear() { m_styles.clear(); }
    // The style of the id when it is of the type (ASCII case aside), else an empty style.
    const XMindStyle& Find(const std::wstring& id, const wchar_t* type) const;

    // The number at the start of the text (12pt, 1.5) times 100, truncated toward zero and
    // held within 32 bits; 0 without a leading number.
    static int32_t ParseLength(const std::wstring& text);
    // The packed colour of a "#RRGGBB" text (its first character dropped, the leading
    // hexadecimal digits read); black for a text without digits.
    static uint64_t ParseColor(const std::wstring& text);
    // The pieces between the separators, empty ones included, except an empty last one.
    static std::vector<std::wstring> SplitText(const std::wstring& text, wchar_t separator);

private:
    void _ReadStyle(IKWZXMLElement* element);

    std::map<std::wstring, XMindStyle> m_styles;
};
