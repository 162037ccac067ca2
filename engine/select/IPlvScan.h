// A walk over a stretch of a map, as an editing controller runs it: set the stretch (a
// topic range, or a text range, by flag word and optional records), begin the walk with
// the kinds of objects it enters, then pull topics, items, controls, text runs or
// paragraphs one at a time, reading where each step stopped. A range over the selection
// walks its pieces one after another. Beside it, a walk over every topic of the map in
// tree order.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

class CPlvCtrl;
class CPlvNeuron;
class CPlvSomaComponent;
class IPlvMarker;
class IPlvTextPosInfo;
class IPlvTopicPosInfo;
struct tagPLVNERVEPOS;
struct tagPLVTEXTPOS;
struct tagPLVTOPICPOS;

class IPlvScan : public IUnknown {
public:
    // A stretch of the map by flag word and optional records (null where the mode reads
    // none); false when it cannot be set.
    virtual bool _SetTopicRange(uint32_t flags, const tagPLVTOPICPOS* start, const tagPLVTOPICPOS* end) = 0;
    // Ends the stretch set last at the end of the record's topic branch, its start kept.
    virtual bool _SetTopicRangeEnd(const tagPLVNERVEPOS* topic) = 0;
    virtual bool _SetTopicRangeByNerve(uint32_t flags, const tagPLVNERVEPOS* start, const tagPLVNERVEPOS* end) = 0;
    virtual bool _BeginTopicScan(uint32_t topicEnter, uint32_t itemFilter, uint32_t ctrlEnter, uint32_t ctrlFilter) = 0;
    virtual CPlvSomaComponent* _NextTopic() = 0;
    virtual CPlvSomaComponent* _NextSoma() = 0;
    // A stretch of text by flag word and optional records; false when it cannot be set.
    virtual bool _SetTextRange(uint32_t flags, const tagPLVTEXTPOS* start, const tagPLVTEXTPOS* end) = 0;
    virtual bool _BeginTextScan(uint32_t ctrlEnter, uint32_t ctrlFilter) = 0;
    // The next control met in the text; null at the end.
    virtual CPlvCtrl* _NextCtrl() = 0;
    // The next run of text inside one paragraph: its first cell and its cell count (a run
    // that goes on into a later paragraph ends before this one's paragraph end); false at
    // the end. The cells stay the paragraph's: valid until the text is edited.
    virtual bool _NextText(const uint32_t** cells, int32_t* count) = 0;
    virtual bool _NextTextRun(const uint32_t** cells, uint32_t* count) = 0;
    // The next paragraph's cells from its first, and (when asked) its character count;
    // null at the end.
    virtual const uint32_t* _NextPara(uint32_t* count) = 0;
    // Where the last step stopped, as saved records: both parts, the tree part, the text part.
    virtual void _GetRetTopicPos(tagPLVTOPICPOS* record) = 0;
    virtual void _GetRetNervePos(tagPLVNERVEPOS* record) = 0;
    virtual void _GetRetTextPos(tagPLVTEXTPOS* record) = 0;

    // Where the scan last stopped; the objects stay owned by the scan (no reference is
    // added for the caller).
    virtual IPlvTextPosInfo* _GetTextPosInfo() = 0;
    virtual IPlvTopicPosInfo* _GetTopicPosInfo() = 0;
    // The outline numbers of levels 0 to 8 of the caret's paragraph; false when the caret
    // has no paragraph or numbers is null.
    virtual bool _GetCaretParaNumbers(uint16_t* numbers) = 0;
    // The cells (an eight-cell control as its one code) in the code page, into buffer of
    // size bytes: always terminated within size, cut before a character that does not fit
    // or cannot be written. False when nothing could be converted (an unknown code page,
    // no room), true for an empty text.
    virtual bool _TextToMultiByte(char* buffer, uint32_t size, const uint32_t* cells, uint32_t count,
                                  uint32_t codePage) = 0;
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
