#include "storage/xml/TiXmlExNodeData.h"

#include <tinyxml.h>

#include <cwchar>

#include "foundation/KwzConvert.h"
#include "storage/xml/TiXmlExTree.h"

TiXmlExNodeData& TiXmlExDataOf(TiXmlBase& base)
{
    auto* data = static_cast<TiXmlExNodeData*>(base.GetUserData());
    if (!data) {
        data = new TiXmlExNodeData;
        base.SetUserData(data);
    }
    return *data;
}

TiXmlExNodeData* TiXmlExFindData(const TiXmlBase& base)
{
    return static_cast<TiXmlExNodeData*>(const_cast<void*>(base.GetUserData()));
}

const wchar_t* TiXmlExWideValue(TiXmlBase& base, const std::string& utf8)
{
    std::wstring& text = TiXmlExDataOf(base).text;
    text.resize(utf8.size() + 1);
    const int written = _IntMultiByteToWideChar(0, KWZ_CP_UTF8, utf8.data(), static_cast<int>(utf8.size()), text.data(),
                                                static_cast<int>(text.size()));
    text.resize(written > 0 ? static_cast<size_t>(written) : 0);
    return text.c_str();
}

namespace {

void FreeOne(TiXmlBase& base)
{
    delete TiXmlExFindData(base);
    base.SetUserData(nullptr);
}

}  // namespace

void TiXmlExFreeData(TiXmlNode* root)
{
    for (TiXmlNode* node = root; node; node = TiXmlExNextInTree(node, root)) {
        FreeOne(*node);
        if (TiXmlElement* element = node->ToElement())
            for (TiXmlAttribute* a = element->FirstAttribute(); a; a = a->Next())
                FreeOne(*a);
    }
}

void TiXmlExForgetData(TiXmlNode* root)
{
    for (TiXmlNode* node = root; node; node = TiXmlExNextInTree(node, root))
        node->SetUserData(nullptr);
}

std::string TiXmlExUtf8(const wchar_t* text)
{
    if (!text || !*text)
        return std::string();
    const size_t length = std::wcslen(text);
    std::string utf8(length * 4 + 4, '\0');
    const int written = _IntWideCharToMultiByte(0, KWZ_CP_UTF8, text, static_cast<int>(length), utf8.data(),
                                                static_cast<int>(utf8.size()));
    utf8.resize(written > 0 ? static_cast<size_t>(written) : 0);
    return utf8;
}
