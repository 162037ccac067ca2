// Builds a map of a sheet through a new editing controller of it, as a user would: topics
// of each kind with their texts, and notes.
#pragma once

#include <string>

#include "engine/book/IPlvSheet.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/select/IPlvRange.h"
#include "engine/text/ctrl/PlvCtrlKinds.h"
#include "filters/library/PlvImportTyping.h"
#include "params/PlvHostIds.h"
#include "params/sets/CKwzParam.h"
#include "params/sets/CKwzParameterSet.h"
#include "params/sets/IKwzParameterSet.h"

class MapBuilder {
public:
    explicit MapBuilder(IPlvSheet* sheet) : m_marker(sheet->CreateMarker()) {}
    ~MapBuilder()
    {
        if (m_marker != nullptr)
            m_marker->Release();
    }
    MapBuilder(const MapBuilder&) = delete;
    MapBuilder& operator=(const MapBuilder&) = delete;

    IPlvMarker* Marker() const { return m_marker; }
    CPlvNeuron* Head() const { return m_marker->_GetHeadNeuron(); }

    // A new topic of the insertion kind (PLV_INSERTTOPIC_*) at the parent with the text
    // ("\n" between paragraphs); null when it could not be made.
    CPlvNeuron* Add(CPlvNeuron* parent, const std::wstring& text, int kind = PLV_INSERTTOPIC_LAST_CHILD)
    {
        CKwzParameterSet set(KwzCreateParameterSet(PLVSET_TOPIC), false);
        // A floating topic is placed by its offsets from the central topic.
        set.SetInt(0x4013, KWZ_PARAM_INT32, 20000);
        set.SetInt(0x4014, KWZ_PARAM_INT32, 20000);
        if (!m_marker->_GetRange()->_SelectNeuron(false, parent) ||
            !m_marker->_InsertTopic(0, kind, kind == PLV_INSERTTOPIC_FLOATING ? set.GetInterface() : nullptr))
            return nullptr;
        CPlvNeuron* made = m_marker->_GetRange()->_GetNeuron();
        Title(made, text);
        return made;
    }
    // Types the text at the end of the topic's text.
    bool Title(CPlvNeuron* topic, const std::wstring& text) { return Type(topic->_GetMainSoma(), text); }
    // A note of the topic with the text.
    bool Note(CPlvNeuron* topic, const std::wstring& text)
    {
        if (!m_marker->_GetRange()->_SelectNeuron(false, topic) ||
            !m_marker->_InsertSoma(0, PLVCTRLID_NOTE, nullptr, 1))
            return false;
        return Type(topic->_GetSoma(PLVCTRLID_NOTE), text);
    }
    // Ends any text editing, the caret back on the central topic.
    void Leave() { m_marker->_GetRange()->_SelectNeuron(false, Head()); }

private:
    bool Type(CPlvSomaComponent* item, const std::wstring& text)
    {
        return item != nullptr && m_marker->_MoveToList(false, item, 0) &&
               m_marker->_GetRange()->_MoveTextCaret(0, PLV_TEXTCARET_LIST_END) && PlvImportTypeText(m_marker, text);
    }

    IPlvMarker* m_marker;
};
