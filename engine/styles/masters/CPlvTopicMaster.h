// One topic style of a sheet: the form, the drawing shapes and the text style that a
// topic of one master type and level takes, exchanged as one parameter set with five
// nested sets and stored as records 60 to 62 or their three XML elements.
#pragma once

#include <cstdint>

#include "engine/styles/masters/CPlvMasterNeuronForm.h"
#include "engine/styles/masters/CPlvMasterNeuronShape.h"
#include "engine/styles/masters/CPlvMasterTextShape.h"

class CKwzDataBlock;
class CKwzParameterSet;
class CKwzXMLBlock;
class CPlvNeuron;
class IKwzShapeMapperCtx;

// Items of the whole master's set, each holding one nested set.
inline constexpr uint32_t PLVTOPICMASTER_FORM = 0x4000;
inline constexpr uint32_t PLVTOPICMASTER_NEURON_SHAPE = 0x4001;
inline constexpr uint32_t PLVTOPICMASTER_FIBER_SHAPE = 0x4002;
inline constexpr uint32_t PLVTOPICMASTER_CHAR_SHAPE = 0x4003;
inline constexpr uint32_t PLVTOPICMASTER_PARA_SHAPE = 0x4004;

// Which of the deviation tests a caller wants answered one by one; a null place is not
// asked.
struct PLVMASTEROVERRIDE {
    bool* form = nullptr;
    bool* shape = nullptr;
    bool* subtext = nullptr;
    bool* textShape = nullptr;
    bool* size = nullptr;
};

class CPlvTopicMaster {
public:
    CPlvTopicMaster() = default;
    CPlvTopicMaster(const CPlvTopicMaster&) = delete;
    CPlvTopicMaster& operator=(const CPlvTopicMaster&) = delete;

    CPlvMasterNeuronForm& _GetNeuronForm() { return m_form; }
    const CPlvMasterNeuronForm& _GetNeuronForm() const { return m_form; }
    CPlvMasterNeuronShape& _GetNeuronShape() { return m_shape; }
    const CPlvMasterNeuronShape& _GetNeuronShape() const { return m_shape; }
    CPlvMasterTextShape& _GetTextShape() { return m_text; }
    const CPlvMasterTextShape& _GetTextShape() const { return m_text; }

    bool _GetNeuronFormSet(CKwzParameterSet& set) { return m_form._GetParameterSet(set); }
    bool _SetNeuronFormSet(CKwzParameterSet& set) { return m_form._SetParameterSet(set); }
    bool _GetNeuronShapeSet(CKwzParameterSet& set) const { return m_shape._GetNeuronShapeSet(set); }
    bool _SetNeuronShapeSet(CKwzParameterSet& set) { return m_shape._SetNeuronShapeSet(set); }
    bool _GetFiberShapeSet(CKwzParameterSet& set) const { return m_shape._GetFiberShapeSet(set); }
    bool _SetFiberShapeSet(CKwzParameterSet& set) { return m_shape._SetFiberShapeSet(set); }
    bool _GetCharShapeSet(CKwzParameterSet& set) const { return m_text._GetCharShapeSet(set); }
    bool _SetCharShapeSet(CKwzParameterSet& set) { return m_text._SetCharShapeSet(set); }
    bool _GetParaShapeSet(CKwzParameterSet& set) const { return m_text._GetParaShapeSet(set); }
    bool _SetParaShapeSet(CKwzParameterSet& set) { return m_text._SetParaShapeSet(set); }

    // The whole master: one nested set per part, made (or emptied and retyped) under
    // its item; a nested set that cannot be made is left out. Setting applies the nested
    // sets present. Both answer true for a held set.
    bool _GetParameterSet(CKwzParameterSet& set);
    bool _SetParameterSet(CKwzParameterSet& set);

    // Copies the default text into length characters: a shorter text is followed by
    // terminators, a longer one cut without one. False for no buffer or length.
    bool _GetSubtext(wchar_t* buffer, int32_t length) const;
    // False for a null text.
    bool _SetSubtext(const wchar_t* text) { return m_text._SetSubtext(text); }

    bool _Init();
    void _Clear();
    void _Reset()
    {
        _Clear();
        _Init();
    }
    bool _Copy(const CPlvTopicMaster& other);
    // Form (growth direction 0 when automatic), shapes and text style from the topic.
    bool _FillInfo(const CPlvNeuron* topic, bool automatic);
    // Whether the topic deviates from the master. Each test whose place is given answers
    // there. Without any place it is one question over form, shape and text shape; a
    // test whose place is missing still decides the answer when it runs: the form when
    // nothing is asked, the shape when only the form is, the text shape when neither it
    // nor the size is. The subtext is tested when asked, or with the text shape but not
    // the size; the size only when asked.
    bool _IsOverridden(const CPlvNeuron* topic, const PLVMASTEROVERRIDE& places) const;

    // Records 60, 61 and 62.
    bool _Serialize(CKwzDataBlock& block);
    // "m:topicForm", "m:topicShape" and "m:topicMasterText".
    void _SerializePLVX(CKwzXMLBlock& block);
    void _CollectShapeIDs(IKwzShapeMapperCtx& mapper) const;

private:
    CPlvMasterNeuronForm m_form;
    CPlvMasterNeuronShape m_shape;
    CPlvMasterTextShape m_text;
};
