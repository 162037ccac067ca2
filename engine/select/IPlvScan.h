// A walk over the text of a map in reading order, as an editing controller runs it: start
// at a position code, choose which kinds of objects the walk enters, then read the text
// runs one after another. Beside it, a walk over every topic of the map in tree order.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

class CPlvNeuron;
class CPlvSomaComponent;
class CPlvTextPosInfo;
class CPlvTopicPosInfo;
class IPlvMarker;
struct tagPLVNERVEPOS;
struct tagPLVTEXTPOS;
struct tagPLVTOPICPOS;

class IPlvScan : public IUnknown {
public:
    // Sets the stretch the code names (a topic range flag word without records); false
    // when it cannot be set. The enter masks then begin the walk over it.
    virtual bool _Start(uint32_t code) = 0;
    virtual void _SetEnterMask(uint32_t enterMask, uint32_t childMask) = 0;
    // The next run of text: its characters and their count; false at the end.
    virtual bool _NextText(const wchar_t** text, uint32_t* count) = 0;

    // A stretch of the map by flag word and optional records (null where the mode reads
    // none); false when it cannot be set.
    virtual bool _SetTopicRange(uint32_t flags, const tagPLVTOPICPOS* start, const tagPLVTOPICPOS* end) = 0;
    // Ends the stretch set last at the end of the record's topic branch, its start kept.
    virtual bool _SetTopicRangeEnd(const tagPLVNERVEPOS* topic) = 0;
    virtual bool _SetTopicRangeByNerve(uint32_t flags, const tagPLVNERVEPOS* start, const tagPLVNERVEPOS* end) = 0;
    virtual bool _BeginTopicScan(uint32_t topicEnter, uint32_t itemFilter, uint32_t ctrlEnter, uint32_t ctrlFilter) = 0;
    virtual CPlvSomaComponent* _NextTopic() = 0;
    virtual CPlvSomaComponent* _NextSoma() = 0;
    // The next paragraph's cells from its first, and (when asked) its character count;
    // null at the end.
    virtual const uint32_t* _NextPara(uint32_t* count) = 0;
    // Where the last step stopped, as saved records: both parts, the tree part, the text part.
    virtual void _GetRetTopicPos(tagPLVTOPICPOS* record) = 0;
    virtual void _GetRetNervePos(tagPLVNERVEPOS* record) = 0;
    virtual void _GetRetTextPos(tagPLVTEXTPOS* record) = 0;

    // Where the scan last stopped; the objects stay owned by the scan (no reference is
    // added for the caller).
    virtual CPlvTextPosInfo* _GetTextPosInfo() = 0;
    virtual CPlvTopicPosInfo* _GetTopicPosInfo() = 0;
    // Later operations work for that controller and its range; nothing else is reset.
    virtual void _SetMarker(IPlvMarker* marker) = 0;

    // The walk over every topic of the controller's map, hidden ones too, in pre-order:
    // _BeginMapWalk once (false for a map without topics), then _NextMapWalk until false,
    // reading the topic reached and its parent (null for the central topic) after each.
    virtual bool _BeginMapWalk() = 0;
    virtual bool _NextMapWalk() = 0;
    virtual CPlvNeuron* _GetWalkParent() = 0;
    virtual CPlvNeuron* _GetWalkTopic() = 0;

protected:
    virtual ~IPlvScan() = default;
};
