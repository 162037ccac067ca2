/*
 * Brings a topic's image into the book: a part of the package becomes a picture of the caret
 * topic, and a web address becomes a new child topic that carries the link. Both ways note the
 * caret's topic first and put the caret back on it, since inserting may move it and the reading
 * continues from there. Other sources make nothing.
 */
#include "filters/xmind/XMindPictures.h"

#include <string>

#include "engine/book/PlvLeftOutFiles.h"
#include "engine/edit/CPlvTopicInfoObserver.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/styles/masters/CPlvMasterNeuronForm.h"
#include "filters/library/CFilterTempFile.h"
#include "filters/library/CImportLimits.h"
#include "filters/library/CImportPackage.h"
#include "filters/library/CImportPicture.h"
#include "filters/library/PlvImportCaret.h"
#include "filters/xmind/XMindLinks.h"
#include "filters/xmind/XMindSheet.h"
#include "filters/xmind/XMindText.h"
#include "filters/xmind/XMindXml.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"

namespace {

// Where the picture stands against the text: 0 left, 1 right, 2 above, 3 below.
int PicturePosition(const std::wstring& align)
{
    if (XMindEquals(align, L"bottom"))
        return 3;
    if (XMindEquals(align, L"left"))
        return 0;
    // A missing or unknown alignment ends up here too and gives 2, above the text.
    return XMindEquals(align, L"right") ? 1 : 2;
}

}  // namespace

void XMindPictures::ReadImage(IKWZXMLElement* image)
{
    const std::wstring source = XMindAttribute(image, L"xhtml:src");
    if (XMindStartsWith(source, L"xap:"))
        _InsertPart(source.substr(4), PicturePosition(XMindAttribute(image, L"align")));
    else if (XMindStartsWith(source, L"http"))
        _InsertWebImage(source);
}

void XMindPictures::_InsertPart(const std::wstring& part, int position)
{
    IPlvMarker* marker = m_sheet.marker;
    CPlvNeuron* topic = PlvImportCaretTopic(marker);
    CFilterTempFile file;
    const std::wstring extension = XMindLinks::PartExtension(part);
    if (topic == nullptr)
        return;
    // A picture the package cannot give is left out and told of; the topic reads on.
    if (!m_sheet.shared->package->ExtractPart(part.c_str(), extension.empty() ? L"tmp" : extension.c_str(), file) ||
        !CImportPicture::Insert(marker, file, 0, 0))
        PlvLeftOutFiles::Note();
    // Runs even when the picture was left out: the position is a property of the topic, not of the
    // picture.
    PlvImportPlaceCaret(marker, topic);
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TOPIC), false);
    if (!set.IsEmpty() && set.SetInt(PLVTOPIC_ITEM_PICTURE_WRAP, KWZ_PARAM_UINT8, position))
        marker->_SetCtrlProperty(false, topic, set.GetInterface());
}

void XMindPictures::_InsertWebImage(const std::wstring& source)
{
    IPlvMarker* marker = m_sheet.marker;
    CPlvNeuron* topic = PlvImportCaretTopic(marker);
    CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TOPIC), false);
    // The limit is asked before the insertion, so a refused topic is never made.
    if (topic == nullptr || !m_sheet.shared->limits->AllowTopicBelow(topic) ||
        !marker->_InsertTopic(0, PLV_INSERTTOPIC_LAST_CHILD, set.GetInterface()))
        return;
    CPlvNeuron* made = PlvImportCaretTopic(marker);
    // The new topic is known only by the caret having moved to it. Were the caret still on the old
    // topic, the link would land there and its text would be overwritten with "WebImage".
    if (made != nullptr && made != topic) {
        XMindLinks(m_sheet).ReadHyperlink(source);
        XMindText(m_sheet).ReplaceTopicText(made, L"WebImage", nullptr);
    }
    PlvImportPlaceCaret(marker, topic);
}
