// Topic texts: the title of "ap:Text" with its alignment, its base font and its font
// ranges, typed into the topic's text box as a user would type it, in pieces between
// the places where the format changes.
#pragma once

#include <string>
#include <vector>

#include "filters/library/PlvImportTyping.h"
#include "filters/mindmanager/MindManagerImportState.h"

class CPlvCtrl;
class CPlvNeuron;
class IKWZXMLElement;

class MindManagerImportText {
public:
    using FontInfo = MindManagerImportState::FontInfo;
    using ParaInfo = MindManagerImportState::ParaInfo;

    explicit MindManagerImportText(MindManagerImportState& state);

    bool _ReadTopicText(IKWZXMLElement* element, CPlvNeuron* topic);
    bool _TypeRuns(const std::wstring& text, const ParaInfo& para, const CKwzParameterSet& base);
    bool _BaseFormat(const FontInfo& font, CKwzParameterSet& base);
    // Puts the typing controller at the start of the item's text.
    bool _EnterText(CPlvCtrl* item);

private:
    bool _ParseTopicText(IKWZXMLElement* element, bool& plainTextAbsent, std::wstring& text,
                         std::vector<ParaInfo>& paras, FontInfo& base);
    void _ReadFontAttributes(IKWZXMLElement* element, FontInfo& font);
    bool _ApplyTopicText(CPlvNeuron* topic, bool plainTextAbsent, const std::wstring& text,
                         const std::vector<ParaInfo>& paras, const FontInfo& base);
    const std::wstring& _ResolveFontName(const std::wstring& face);
    PLVIMPORTFONT _ImportFont(const FontInfo& font);

    MindManagerImportState& m_state;
};
