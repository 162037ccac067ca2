// Questions about one topic position, as the user-interface layer asks them: where the
// position stands in the map, what its topic is and holds, and how it differs from the
// map's styles. Every query on a null position answers 0, false or null.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

class CPlvSomaComponent;
class IPlvSoma;
struct tagPLVNERVEPOS;

// The questions of _IsTopicPos. Where the position stands and what its topic is:
inline constexpr int PLVTOPICPOS_ROOT_NERVE = 0;       // on a root container
inline constexpr int PLVTOPICPOS_TOP_LEVEL_NERVE = 1;  // on a top-level container
inline constexpr int PLVTOPICPOS_KIND_TOPIC = 2;       // an ordinary topic
inline constexpr int PLVTOPICPOS_KIND_FLOATING = 3;    // a floating topic
inline constexpr int PLVTOPICPOS_KIND_CALLOUT = 4;     // a callout
// Questions of the laid-out map, false for a position that does not validate:
inline constexpr int PLVTOPICPOS_HEAD = 5;           // the central topic itself
inline constexpr int PLVTOPICPOS_LAST = 6;           // the last topic in tree order, at its last item
inline constexpr int PLVTOPICPOS_FIRST_SIBLING = 7;  // the first of its siblings
inline constexpr int PLVTOPICPOS_LAST_SIBLING = 8;   // the last of its siblings
inline constexpr int PLVTOPICPOS_HEAD_AGAIN = 9;     // the same as PLVTOPICPOS_HEAD
inline constexpr int PLVTOPICPOS_NO_CHILDREN = 10;   // a topic without child topics
inline constexpr int PLVTOPICPOS_ON_TEXT_BOX = 11;   // on the topic itself, a text box its main item

// The tests of _DiffersFromMaster: the topic against its own topic master, its text
// against the master's default text, its boundary, its relationships.
inline constexpr int PLVMASTERDIFF_TOPIC = 0;
inline constexpr int PLVMASTERDIFF_TEXT = 1;
inline constexpr int PLVMASTERDIFF_BOUNDARY = 2;
inline constexpr int PLVMASTERDIFF_RELATIONSHIP = 3;

class IPlvTopicPosInfo : public IUnknown {
public:
    // The position as a saved record.
    virtual void _GetTopicPos(tagPLVNERVEPOS* record) const = 0;
    // One of the PLVTOPICPOS_ questions; false for other kinds.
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
    // Whether the topic looks other than its map's styles say (a PLVMASTERDIFF_ test);
    // false for other tests and for a map without styles.
    virtual bool _DiffersFromMaster(int test) const = 0;

protected:
    ~IPlvTopicPosInfo() override = default;
};
