// Questions about one topic position, as the user-interface layer asks them: where the
// position stands in the map, what its topic is and holds, and how it differs from the
// map's styles. Every query on a null position answers 0, false or null.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

class CPlvSomaComponent;
class IPlvSoma;
struct tagPLVNERVEPOS;

class IPlvTopicPosInfo : public IUnknown {
public:
    // The position as a saved record.
    virtual void _GetTopicPos(tagPLVNERVEPOS* record) const = 0;
    // Kind 0: on a root container; 1: on a top-level container; 2, 3, 4: the topic is an
    // ordinary, floating or callout topic. Kinds 5 to 11 ask the laid-out map and are
    // false for a position that does not validate: 5 and 9 the map's head position (the
    // central topic itself), 6 its last position (the last topic in tree order at its
    // last item), 7 and 8 the first and last of its siblings, 10 a topic without child
    // topics, 11 on the topic itself with a text box as its main item. Other kinds false.
    virtual bool _IsTopicPos(int kind) const = 0;
    virtual uint32_t _GetTopicKind() const = 0;
    // The topic's instance GUID; all zero for a null position.
    virtual _GUID _GetTopicInstID() const = 0;
    virtual uint16_t _GetTopicLevel() const = 0;
    virtual uint16_t _GetTopicNodeLevel() const = 0;
    // The number of the topic's items, its main text box counted.
    virtual int32_t _GetSomaCount() const = 0;
    // The topic's main item and the item interface of its owner (null when none).
    virtual CPlvSomaComponent* _GetMainSoma() const = 0;
    virtual IPlvSoma* _GetMainSomaItem() const = 0;
    // The item n places after the position's own item, its item interface and its
    // control id (0 without one).
    virtual CPlvSomaComponent* _GetSomaAt(int32_t n) const = 0;
    virtual IPlvSoma* _GetSomaItemAt(int32_t n) const = 0;
    virtual uint32_t _GetSomaIDAt(int32_t n) const = 0;
    // The item kinds of the mask the topic holds.
    virtual uint32_t _SomaExistMask(uint32_t mask) const = 0;
    // Whether the topic looks other than its map's styles say: 0 its own topic master, 1
    // its text against the master's default text, 2 its boundary, 3 its relationships.
    // False for other tests and for a map without styles.
    virtual bool _DiffersFromMaster(int test) const = 0;

protected:
    ~IPlvTopicPosInfo() override = default;
};
