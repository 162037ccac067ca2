// The paragraph formatting of an editing controller's selection as the user interface
// reads, applies and previews it, with the numbering and bullet state around the caret.
// The controller owns the handler: AddRef and Release count nothing.
#pragma once

#include <cstdint>

#include "foundation/IUnknown.h"

class CPlvBulletShape;
class CPlvNumberingShape;
class IKwzParaShape;
class IKwzParameterSet;
class IPresentShapeHandler;
class IPlvParaShapeHandler;

// A caller's walk over the paragraph groups: the group's shape, the handler and the
// caller's value; a zero answer stops the walk.
using PLVPARASHAPECALLBACK = signed char (*)(IKwzParaShape* shape, IPlvParaShapeHandler* handler, int64_t data);

// The numbering and bullet state of the paragraph at the caret (or at the start of the
// first text selection record).
struct PLVHEADINGINFO {
    uint32_t reserved = 0;  // not touched
    // PLVHEADINGINFO_ bits.
    uint32_t flags = 0;
    uint8_t headingType = 0;
    // The paragraph's numbering or bullet id; -1 for neither.
    int16_t headingID = -1;
    // The nearest earlier numbering and bullet ids; -1 for none.
    int16_t prevNumberingID = -1;
    int16_t prevBulletID = -1;
    // The numbering id of the paragraph after the last one; -1 when it is not numbered.
    int16_t nextNumberingID = -1;
};
// No earlier paragraph of its level; the earlier numbering is the paragraph just before.
inline constexpr uint32_t PLVHEADINGINFO_FIRSTOFLEVEL = 0x1;
inline constexpr uint32_t PLVHEADINGINFO_PREVADJACENT = 0x2;

class IPlvParaShapeHandler : public IUnknown {
public:
    // The paragraph properties of the selection (set type 521); a property is present
    // only when every paragraph group read agrees on it, and none is when more than 129
    // groups are selected. The handler owns the set; null on failure.
    virtual IKwzParameterSet* _GetProperties() = 0;
    virtual bool _SetProperties(IKwzParameterSet* set) = 0;
    virtual bool _DoScan(PLVPARASHAPECALLBACK callback, int64_t data, bool recordUndo) = 0;
    // From inside a callback: applies the set to the group being visited.
    virtual bool _ChangeShapeSet(IKwzParameterSet* set) = 0;
    virtual void _GetHeadingInfo(PLVHEADINGINFO* info) = 0;
    // The shapes under the ids in the shared tables; null for an unknown id.
    virtual CPlvNumberingShape* _GetNumberingShape(uint32_t id) = 0;
    virtual CPlvBulletShape* _GetBulletShape(uint32_t id) = 0;
    // Numbers (bullets) the selected paragraphs with the id, as one undo group.
    virtual bool _SetNumbering(uint32_t id) = 0;
    virtual bool _SetBullet(uint32_t id) = 0;
    // Replaces the numbering oldID by newID throughout the map (without all, from the
    // caret's paragraph on); with a set, newID receives a new numbering made of the old
    // one changed by the set.
    virtual bool _ChangeNumbering(uint32_t oldID, IKwzParameterSet* set, uint32_t* newID, bool all) = 0;
    virtual IPresentShapeHandler* _GetPresentShapeHandler() = 0;
    virtual bool _SetSnapshot() = 0;
    virtual bool _ReleaseSnapshot(bool restore) = 0;
    virtual bool _LivePreview(IKwzParameterSet* set) = 0;
    virtual bool _IsChange() = 0;
    virtual void _ClearChange() = 0;
};
