// The topic information context: the layout and look values of topics, kept in a
// detached topic that is never attached to a map, with one state byte per parameter id
// from 0x4000 to 0x401C. Every id below is merged from the topics and written into a set
// of type 538; a preview reads and applies only the topic and branch-line catalogs, the
// picture placement and the automatic text wrap.
#pragma once

#include <cstdint>

#include "engine/edit/IPlvTopicInfoCtx.h"
#include "engine/edit/info/CPlvInfoStates.h"
#include "engine/model/neuron/CPlvNeuron.h"
#include "engine/styles/masters/CPlvMasterNeuronForm.h"

class CPlvTopicInfoCtx : public IPlvTopicInfoCtx {
public:
    explicit CPlvTopicInfoCtx(uint8_t state);
    // The topic's values, every id specified.
    explicit CPlvTopicInfoCtx(CPlvNeuron* topic);
    ~CPlvTopicInfoCtx() override;
    CPlvTopicInfoCtx(const CPlvTopicInfoCtx&) = delete;
    CPlvTopicInfoCtx& operator=(const CPlvTopicInfoCtx&) = delete;

    bool _GetProperty(IKwzParameterSet* set) override;
    // True.
    bool _SetProperty(IKwzParameterSet* set, bool* nothingFound) override;
    // A topic catalog the topic's kind does not take (a callout takes those above 6,
    // any other topic 0 to 6) is left out.
    void _ApplyToTopic(CPlvNeuron* topic) override;
    void _MergeFromTopic(CPlvNeuron* topic) override;
    void _SetTags(uint8_t state) override { m_states._SetTags(state); }
    bool _IsSpecified(uint32_t id) const override { return m_states._IsSpecified(id); }
    uint8_t _GetState(uint32_t id) const { return m_states._GetState(id); }
    void _SetState(uint32_t id, uint8_t state) { m_states._SetState(id, state); }

    const CPlvNeuron& _GetTopic() const { return m_topic; }

private:
    // The outline flag, depth and numbering, merged as one.
    void _MergeOutline(CPlvNeuron* topic);
    // The nested numbering set; false when it cannot be written.
    bool _WriteOutlineShape(CKwzParameterSet& set) const;

    CPlvInfoStates<0x1D> m_states;
    CPlvNeuron m_topic;
};

// Makers of the topic information observer, installed with the editing controller.
IPlvTopicInfoCtx* PlvNewTopicInfoCtx(uint8_t state);
IPlvTopicInfoCtx* PlvNewTopicInfoCtxFrom(CPlvNeuron* topic);
