// The host's font list for the font list tests: the families of each language class as
// the host hands them over (the XML text of set 12284), installed for the scope. A class
// given no array gets none in the text.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/shell/FrameApiDispatcher.h"
#include "foundation/CKwzStringW.h"
#include "params/PlvHostIds.h"
#include "params/forms/KwzParamSetXML.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterArray.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/IKwzParameterArray.h"
#include "params/sets/IKwzParameterSet.h"
#include "params/xml/XMLite.h"

class ScopedHostFontList {
public:
    using Names = std::vector<std::wstring>;

    explicit ScopedHostFontList(const Names& major, const std::optional<Names>& minor = std::nullopt)
    {
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_HOST_FONT_LIST), false);
        AddArray(set, 16385, major);
        if (minor)
            AddArray(set, 16386, *minor);
        CommonMain::XMLite::XMLNode root;
        KwzParamSetToXML(&root, set);
        Text() = static_cast<const wchar_t*>(root.GetXML(CommonMain::XMLite::XMLDefaultWriteOptions()));
        Requests() = 0;
    }

    // How often the list was asked for since the scope began.
    static int& Requests()
    {
        static int requests = 0;
        return requests;
    }

private:
    static std::wstring& Text()
    {
        static std::wstring text;
        return text;
    }
    static bool Answer(const wchar_t** text, uint32_t* length)
    {
        ++Requests();
        *text = Text().c_str();
        *length = static_cast<uint32_t>(Text().size());
        return true;
    }
    static void AddArray(CKwzParameterSet& set, uint32_t id, const Names& names)
    {
        CKwzParameterArray array(KwzCreateParameterArray(static_cast<int64_t>(names.size())), false);
        for (size_t i = 0; i < names.size(); ++i) {
            CKwzParam name(names[i].c_str());
            array.SetItemValue(static_cast<int64_t>(i), name);
        }
        set.SetItemArray(id, array);
    }

    PlvGetFontListProc::Scoped m_installed{&Answer};
};
