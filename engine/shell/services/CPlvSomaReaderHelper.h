// The typed readers through which the host's panels read what is attached to the caret
// topic of a window: each finds the first item of one kind on a topic and answers it
// through that kind's interface. The process keeps one reader of each kind; a request
// stores the controller it reads through, and nothing else is kept between requests.
#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/edit/IPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/model/sign/IPlvTextMarker.h"
#include "engine/model/soma/IPlvSoma.h"
#include "engine/model/soma/IPlvSomaAttachment.h"
#include "engine/model/soma/IPlvSomaHyperlink.h"
#include "engine/model/soma/IPlvSomaNote.h"
#include "engine/model/soma/IPlvSomaPicture.h"
#include "engine/model/soma/IPlvSomaResource.h"
#include "engine/select/IPlvRange.h"
#include "engine/shell/services/CPlvTextBoxReader.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "engine/view/IPlvMapView.h"

// The caret topic of the controller's range; null without a controller, a range or a
// caret on a topic.
inline CPlvNeuron* PlvGetCaretNeuron(IPlvMarker* marker)
{
    IPlvRange* range = marker != nullptr ? marker->_GetRange() : nullptr;
    return range != nullptr ? range->_GetNeuron() : nullptr;
}

// The topic's next item of the control id from the 1-based cursor on, in item order;
// the cursor moves past it (0 after the last item). Null, cursor 0, when none is left.
// Start with PlvFirstSomaCursor.
IPlvSoma* PlvNextSomaOfKind(IPlvNeuron* topic, int32_t& cursor, uint32_t kind);
inline int32_t PlvFirstSomaCursor(IPlvNeuron* topic)
{
    return topic != nullptr && topic->GetSomaCount(0) > 0 ? 1 : 0;
}

// I is the kind's interface (IPlvSoma itself for a kind without one), Kind the control
// id of the items it reads.
template <class I, uint32_t Kind>
class CPlvSomaReaderHelper {
public:
    // The topic's first item of the kind, in item order; null for none or no topic.
    static I* _GetSoma(IPlvNeuron* topic)
    {
        int32_t cursor = PlvFirstSomaCursor(topic);
        IPlvSoma* soma = PlvNextSomaOfKind(topic, cursor, Kind);
        return soma != nullptr ? KindOf(soma) : nullptr;
    }
    // The item of the kind on the controller's caret topic.
    static I* _GetSelectedSoma(IPlvMarker* marker) { return _GetSoma(PlvGetCaretNeuron(marker)); }
    // Reads through the view's controller from now on; whether its caret topic has an
    // item of the kind.
    bool IsExistSoma(IPlvMapView* view)
    {
        m_marker = PlvAsMarker(view != nullptr ? view->_GetMarker() : nullptr);
        return _GetSelectedSoma(m_marker) != nullptr;
    }
    IPlvMarker* _GetMarker() const { return m_marker; }
    void _SetMarker(IPlvMarker* marker) { m_marker = marker; }

private:
    static I* KindOf(IPlvSoma* soma)
    {
        if constexpr (std::is_same_v<I, IPlvSoma>)
            return soma;
        else
            return static_cast<I*>(soma->GetKindInterface());
    }

    IPlvMarker* m_marker = nullptr;
};

using CPlvNoteReader = CPlvSomaReaderHelper<IPlvSomaNote, PLVCTRLID_NOTE>;
using CPlvResourceReader = CPlvSomaReaderHelper<IPlvSomaResource, PLVCTRLID_RESOURCE>;
using CPlvTextMarkerReader = CPlvSomaReaderHelper<IPlvTextMarker, PLVCTRLID_TEXTMARKER>;
using CPlvHyperlinkReader = CPlvSomaReaderHelper<IPlvSomaHyperlink, PLVCTRLID_HYPERLINK>;
using CPlvAttachmentReader = CPlvSomaReaderHelper<IPlvSomaAttachment, PLVCTRLID_ATTACHMENT>;
using CPlvPictureReader = CPlvSomaReaderHelper<IPlvSomaPicture, PLVCTRLID_PICTURE>;

// The title reader: the plain text of a topic's main text box.
class CPlvTitleReader : public CPlvSomaReaderHelper<IPlvSoma, PLVCTRLID_TEXTBOX> {
public:
    // The text of the caret topic's text box as the controller reads it: the controller
    // enters the text box's text, its caret goes to the start of the whole list, and the
    // list is read to its end. False, with an empty text, when the controller cannot
    // enter that text. The text stays until the next read; callers copy it.
    bool _ReadTitle(IPlvMarker* marker);
    const wchar_t* _GetText() const { return m_reader.GetText(); }

private:
    CPlvTextBoxReader m_reader;
};

// The priority reader: holds the controller of the last request.
class CPlvPriorityReader {
public:
    // 1 to 9 from the first icon marker of the caret topic that shows one of the signs
    // "Priority1" to "Priority9"; 0 for none or no caret topic.
    int32_t _GetPriority(IPlvMarker* marker);
    IPlvMarker* _GetMarker() const { return m_marker; }

private:
    IPlvMarker* m_marker = nullptr;
};

// The process's readers, made on first use and kept for the process.
CPlvNoteReader& PlvGetNoteReader();
CPlvResourceReader& PlvGetResourceReader();
CPlvTextMarkerReader& PlvGetTextMarkerReader();
CPlvHyperlinkReader& PlvGetHyperlinkReader();
CPlvAttachmentReader& PlvGetAttachmentReader();
CPlvPictureReader& PlvGetPictureReader();
CPlvTitleReader& PlvGetTitleReader();
CPlvPriorityReader& PlvGetPriorityReader();
