// A branch container ("nerve"): it owns the topic tree of one whole map together with
// the state that tells the rest of the engine whether the map must be laid out again.
// Layout is lazy: every edit ORs update bits into the pending-update word and marks the
// map invalid, and only the first invalidation of a clean top-level map asks the host to
// schedule formatting. The container also offers the walks that other subsystems run
// over all topics of a map.
//
// The class is abstract: every container that exists is a root container
// (CPlvRootNerve).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/model/tree/CPlvNeuronTree.h"
#include "engine/model/tree/PlvNeuronsInOrder.h"
#include "engine/text/ctrl/PLVCTRLLINKINFO.h"
#include "engine/text/ctrl/PlvCtrlIDs.h"
#include "engine/text/list/CPlvListIdIndex.h"
#include "foundation/CKwzRect.h"
#include "foundation/KwzTypes.h"

class CCoEditInsertTopic;
class CKwzDataBlock;
class CKwzParameterSet;
class CPlvCalloutConnect;
class CPlvSomaRelationship;
struct PLVPASTECHILD;
struct PLVPASTERUN;
class CKwzXMLBlock;
class CPlvCtrl;
class CPlvDrawScanCtx;
class CPlvList;
class CPlvNervePos;
class CPlvNeuron;
class CPlvRootNerve;
class CPlvRootNerveCtx;
class CPlvSoma;
class IPlvSheetMap;
class IPlvSignManager;
class CPlvSomaComponent;
struct PLVPGLO;
class IKwzParameterSet;

// Capability bits of a container.
inline constexpr uint32_t PLVNERVE_ABLE_ROOT = 0x01;
inline constexpr uint32_t PLVNERVE_ABLE_TOPLEVEL = 0x02;
inline constexpr uint32_t PLVNERVE_ABLE_LISTS = 0x20;

// Bits of the pending-update word.
inline constexpr uint16_t PLVNERVE_UPDATE_PARAINFO = 0x0001;
inline constexpr uint16_t PLVNERVE_UPDATE_SECTIONS = 0x0002;
inline constexpr uint16_t PLVNERVE_UPDATE_INVALID = 0x0100;
inline constexpr uint16_t PLVNERVE_UPDATE_NUMBERING = 0x0400;
inline constexpr uint16_t PLVNERVE_UPDATE_REMAP = 0x0800;
inline constexpr uint16_t PLVNERVE_UPDATE_NEURONINFO = 0x1000;
inline constexpr uint16_t PLVNERVE_UPDATE_REMAPPING = 0x2000;
inline constexpr uint16_t PLVNERVE_UPDATE_QUIET = 0x8000;
// The bits that go to the root container, and what of them it keeps.
inline constexpr uint32_t PLVNERVE_UPDATE_ROOT_BITS = 0x3D00;
inline constexpr uint32_t PLVNERVE_UPDATE_ROOT_MASK = 0xBD00;

// Records of the binary form: the container header, a branch's topic count and a topic.
inline constexpr uint32_t PLVNERVE_RECORD_HEADER = 72;
inline constexpr uint32_t PLVNERVE_RECORD_BRANCH = 73;
inline constexpr uint32_t PLVNERVE_RECORD_TOPIC = 74;
// The count of the record 73 that closes the whole tree.
inline constexpr uint32_t PLVNERVE_BRANCH_END = 0xFFFFFFFF;

// Paste options.
inline constexpr uint32_t PLVPASTE_FLOATING = 0x1;
inline constexpr uint32_t PLVPASTE_WHOLE_MAP = 0x200;
inline constexpr uint32_t PLVPASTE_FIRST_CHILD = 0x400;
inline constexpr uint32_t PLVPASTE_EXACT = 0x1000;
inline constexpr uint32_t PLVPASTE_PICTURES_ONLY = 0x4000;
inline constexpr uint32_t PLVPASTE_PLACE_MASK = 0xF0000;
inline constexpr uint32_t PLVPASTE_PLACE_SHIFT = 16;
// What a root container's copy of another root's whole map passes.
inline constexpr uint32_t PLVPASTE_MAP_COPY = 0x1002;
// Place modes: as floating topics at the view's floating insert position, as callouts of
// the target, as callouts attached to the target item.
inline constexpr uint32_t PLVPASTE_PLACE_FLOATING = 1;
inline constexpr uint32_t PLVPASTE_PLACE_CALLOUT = 2;
inline constexpr uint32_t PLVPASTE_PLACE_CALLOUT_ITEM = 3;

// The state of one link pass over the map's chain of containers.
struct PLVNERVELINKCTX {
    // What every topic and text list of the pass links its controls through.
    PLVCTRLLINKINFO m_info;
    // Numbers the containers in chain order.
    uint32_t m_count = 0;
    // The container linked last so far.
    CPlvNerve* m_last = nullptr;
};

class CPlvNerve {
public:
    using CPlvNeuronTreeType = CPlvNeuronTreeT;

    CPlvNerve() = default;
    CPlvNerve(const CPlvNerve&) = delete;
    CPlvNerve& operator=(const CPlvNerve&) = delete;

    // ---- Virtual operations -------------------------------------------------------------
    virtual uint32_t _GetNerveAbleFlags() const = 0;
    virtual CPlvRootNerveCtx* _GetRootNerveCtx();
    // Brings the links of the map's root container up to date; true.
    virtual bool _RefreshLink();
    // Destroys the tree object; the root container destroys the topics before.
    virtual ~CPlvNerve();
    // Geometry reset, the parent control, a central topic, a new instance GUID and
    // update flags 0x3000. False, without a head or a new GUID, when the central topic
    // cannot be made.
    virtual bool _Init(CPlvRootNerveCtx* ctx, CPlvCtrl* parent);
    // The page width and height and the margins (left, right, top, bottom) of a page.
    virtual bool _GetPageInfo(int32_t pageNo, int32_t* width, int32_t* height, int32_t* margins) = 0;
    virtual void _Remap(int32_t flags, void* data);
    virtual void _InvalidateAll(uint32_t flags, bool remapFirst);
    virtual void _ResetNeuronInstUUIDs();
    // A sign changed: every text marker and resource item of the map hears of it.
    virtual void _OnSignChange(IPlvSignManager* manager, const _GUID& sign, uint32_t change, bool force);
    // The resources changed: the first resource item of every topic refreshes.
    virtual void _OnResourceChange(IPlvSignManager* manager, int change);
    virtual bool _DrawScan(CPlvDrawScanCtx& scan, int64_t x, int64_t y, int32_t pageNo);
    // Writes the map as an image file within the pixel limits; a plain container has no
    // map of its own to write: false.
    virtual bool _ExportImage(const wchar_t* path, int32_t widthLimit, int32_t heightLimit);
    // The pixel size of the whole-map picture; a plain container leaves the outputs.
    virtual void _GetPreviewSize(int32_t* width, int32_t* height);
    virtual bool _CheckNerve();
    virtual bool _AcceptParameterSet(const CKwzParameterSet& holder);
    virtual bool _QueryPaperRect(int32_t pageNo, int64_t x, int64_t y, CKwzRect* rect, int flag);
    virtual void _NotifyNerve();
    // A copy of a map: a new instance GUID and the parent control; true.
    virtual bool _InitCopy(CPlvRootNerveCtx* sourceCtx, CPlvNerve* source, CPlvCtrl* parent);

    // ---- Identity and place ---------------------------------------------------------------
    bool _IsNerveAble(uint32_t mask) const { return (_GetNerveAbleFlags() & mask) != 0; }
    bool _IsRootNerve() const { return _IsNerveAble(PLVNERVE_ABLE_ROOT); }
    bool _IsTopLevelNerve() const { return _IsNerveAble(PLVNERVE_ABLE_TOPLEVEL); }
    CPlvNerve* _GetNerveAble(uint32_t, uint32_t) { return this; }
    CPlvNerve* _GetTopLevelNerve() { return this; }
    uint32_t _GetNerveID() const { return m_nerveID; }
    CPlvNerve* _GetNextNerve() const { return m_nextNerve; }
    CPlvNerve* _GetPrevNerve() const { return m_prevNerve; }
    const _GUID& _GetInstUUID() const { return m_instUUID; }
    void _SetInstUUID(const _GUID& guid) { m_instUUID = guid; }

    void _SetParentCtrl(CPlvCtrl* parent) { m_parentCtrl = parent; }
    // The control that holds the container: the owning item of a soma component, else
    // the stored control (possibly null).
    CPlvCtrl* _GetParentCtrl() const;
    // The container itself when it is a root; else the climb through the holding
    // controls' containers; null as soon as a step yields null.
    CPlvRootNerve* _GetRootNerve();
    CPlvRootNerveCtx* _GetRootNerveCtxOf();
    const CPlvRootNerveCtx* _GetRootNerveCtxCheck() const;
    IPlvSheetMap* _GetSheet();
    void _SetSheetModified(uint32_t flag);

    // ---- Geometry written by the layout ---------------------------------------------------
    int32_t _GetNerveHorzOffset() const { return m_horzOffset; }
    int32_t _GetNerveVertOffset() const { return m_vertOffset; }
    int32_t _GetNerveWidth() const { return m_width; }
    int32_t _GetNerveHeight() const { return m_height; }
    int32_t _GetNerveRealHorzOffset() const { return m_realHorzOffset; }
    int32_t _GetNerveRealVertOffset() const { return m_realVertOffset; }
    int32_t _GetNerveRealWidth() const { return m_realWidth; }
    int32_t _GetNerveRealHeight() const { return m_realHeight; }
    void _SetNerveHorzOffset(int32_t value) { m_horzOffset = value; }
    void _SetNerveVertOffset(int32_t value) { m_vertOffset = value; }
    void _SetNerveWidth(int32_t value) { m_width = value; }
    void _SetNerveHeight(int32_t value) { m_height = value; }
    void _SetNerveRealHorzOffset(int32_t value) { m_realHorzOffset = value; }
    void _SetNerveRealVertOffset(int32_t value) { m_realVertOffset = value; }
    void _SetNerveRealWidth(int32_t value) { m_realWidth = value; }
    void _SetNerveRealHeight(int32_t value) { m_realHeight = value; }

    // ---- Topics -------------------------------------------------------------------------
    CPlvNeuronTreeType& _GetTree() { return m_tree; }
    const CPlvNeuronTreeType& _GetTree() const { return m_tree; }
    CPlvNeuron* _GetHeadNeuron() const;
    // Appends the topic as the last top-level topic.
    void _SetHeadNeuron(CPlvNeuron* topic);
    // A new topic bound to the root context and attached to this container; null when
    // it cannot be made.
    CPlvNeuron* _CreateNeuron();
    bool _CreateHeadNeuron(CPlvRootNerveCtx* ctx);
    // Marks the map invalid, then destroys every topic.
    void _DestroyTree(CPlvRootNerveCtx* ctx);
    void _RemoveMappingData(CPlvRootNerveCtx* ctx, int32_t view);
    CPlvNeuronTreeType::pre_order_iterator _GetPreOrderScanNeuron(const CPlvNeuron* topic);
    CPlvNeuronTreeType::pre_order_iterator _GetPreOrderScanEnd();
    CPlvNeuronTreeType::const_pre_order_iterator _GetConstPreOrderScanNeuron(const CPlvNeuron* topic) const;
    CPlvNeuronTreeType::const_pre_order_iterator _GetConstPreOrderScanEnd() const;
    CPlvNeuronTreeType::const_pre_order_iterator _GetConstPreOrderScanHead() const;
    // Every topic of the map, the central one first, in pre-order.
    PlvNeuronsInOrder _Neurons() const
    {
        return PlvNeuronsInOrder(_GetConstPreOrderScanHead(), _GetConstPreOrderScanEnd());
    }
    bool _IsAncestor(const CPlvNeuron* a, const CPlvNeuron* b, int flag) const;
    CPlvNeuron* _GetNeuronWithInstID(const _GUID& guid);
    // One child position per child of the topic with the GUID; false when the topic is
    // absent or has no children.
    bool _CollectChildIterators(const _GUID& guid, std::vector<CPlvNeuronTreeType::iterator>& children);
    int64_t _GetChildNeuronCount(const CPlvNeuron* topic, int flag) const;
    CPlvNeuron* _GetChildNeuron(const CPlvNeuron* topic, int mode, int flag) const;
    CPlvNeuron* _GetSiblingPrevNeuron(const CPlvNeuron* topic) const;
    CPlvNeuron* _GetSiblingNextNeuron(const CPlvNeuron* topic) const;
    CPlvNeuron* _GetChildEndNeuron(const CPlvNeuron* topic, int flag) const;
    CPlvNeuron* _GetSiblingPrevLevelNeuron(const CPlvNeuron* topic) const;
    CPlvNeuron* _GetSiblingNextLevelNeuron(const CPlvNeuron* topic) const;
    // The first topic in pre-order with the topic id, or null.
    CPlvNeuron* _GetNeuronWithID(uint32_t id);
    // The topic or attached item with the control serial that the drawing library hands
    // back for its diagrams, topics in pre-order; null for 0 or none.
    CPlvCtrl* _FindCtrlBySerial(uint32_t serial);
    // The last topic in pre-order of the topic's branch (of the whole tree for null).
    CPlvNeuron* _GetLastNeuron(const CPlvNeuron* topic) const;
    // Exchanges two sibling topics (by instance GUID) with their branches and marks the
    // map for numbering and layout; false when the tree refuses the swap.
    bool _SwapTopicWithID(const _GUID& first, const _GUID& second);
    // The same swap for two topics already found.
    bool _SwapNeuron(CPlvNeuron* first, CPlvNeuron* second);
    // Whether the other container encloses this one through the controls that hold the
    // containers.
    bool _IsChildOf(const CPlvNerve* other) const;
    // The tree's step walks (_GetNext, _GetPrev) and collapse climb for the topic.
    CPlvNeuron* _GetNextNeuron(const CPlvNeuron* topic, int order, bool all) const;
    CPlvNeuron* _GetPrevNeuron(const CPlvNeuron* topic, int order, bool plain) const;
    bool _ScanAncestorCollapseWithCallout(const CPlvNeuron* topic, CPlvNeuron** callout, bool includeSelf) const;
    // The topic's children take the invalid flags; the map then learns of it once.
    void _SetInvalidMapChild(CPlvNeuron* topic, uint32_t flags);

    // ---- Tree operations (insertion, deletion) ----------------------------------------
    void _InsertNeuron(CPlvRootNerveCtx* ctx, CPlvNeuron* base, CPlvNeuron* topic, int position,
                       CPlvNeuronTreeType* branches);
    bool _InsertNeuronFromSerialize(CPlvRootNerveCtx* ctx, CPlvNeuronTreeType::iterator& child, CPlvNeuron* parent,
                                    CPlvNeuron* topic, int position, CPlvNeuronTreeType::iterator& inserted);
    bool _DeleteNeuron(CPlvRootNerveCtx* ctx, CPlvNeuron* topic, signed char destroy, CPlvNeuronTreeType* branches);
    void _NotifySomaRange(CPlvRootNerveCtx* ctx, CPlvNeuron* topic, int32_t first, int32_t count, int mode);
    bool _PrepareSomaInsert(CPlvNeuron* topic, int32_t index, int32_t count);

    // ---- Moving topics ------------------------------------------------------------------
    // Moves the topic with its branch (positions of _MoveToNode), then re-levels it and
    // marks the map for layout. Refused for the central topic, into its own branch, and
    // (the refusal reported) where the branch would reach deeper than PLV_MAX_TOPIC_LEVEL.
    bool _MoveNeuron(CPlvRootNerveCtx* ctx, CPlvNeuron* target, CPlvNeuron* moving, int position, bool keepKind);
    // Every topic below the node takes its level from its parent, top-down.
    void _RelevelBranch(CPlvRootNerveCtx* ctx, const CPlvNeuronTreeType::node_type* node);

    // ---- New topics and items -------------------------------------------------------------
    // A new topic placed by type: 1 first child, 2 last child, 3 next sibling (last child
    // of the central topic), 4 floating child of the central topic, 5 callout first
    // child; null when it cannot be made, placed or initialised, and (the refusal
    // reported) where it would stand deeper than PLV_MAX_TOPIC_LEVEL.
    CPlvNeuron* _InsertNewNeuron(CPlvNeuron* base, int type, IKwzParameterSet* set);
    // Inserts the item after `after` (at the front of the attached items for null).
    void _InsertSubSoma(CPlvRootNerveCtx* ctx, CPlvNeuron* topic, CPlvSomaComponent* after, CPlvSomaComponent* item);
    // Mode 4 destroys the items; any other mode only detaches them.
    void _DeleteSoma(const CPlvNervePos& position, int32_t count, int mode);
    void _DeleteSubSoma(CPlvNeuron* topic, int32_t index, int32_t count, bool destroy);
    // Tells the items of the range that they leave the topic; destroys them, or frees
    // their per-view data when the sheet has views.
    void _NotifySomaRemoval(CPlvRootNerveCtx* ctx, CPlvNeuron* topic, int32_t index, int32_t count, bool destroy);
    bool _NotifyNeuronSomaRemoval(CPlvRootNerveCtx* ctx, CPlvNeuron* topic, bool destroy);
    // Stores the present shape id only when it differs from the topic's current one.
    void _ChangeNeuronPresentShapeID(CPlvNeuron* topic, int type, uint32_t id);

    // ---- Update state -------------------------------------------------------------------
    // Bits of 0x3D00 go (masked with 0xBD00) to the root's pending word, with 0x100 also
    // the item mask to the changed-item mask; the two low bits stay on this container.
    void _AddUpdateFlags(uint32_t flags, uint32_t itemMask, CPlvRootNerveCtx* ctx);
    uint16_t _GetUpdateFlags() const { return m_updateFlags; }
    void _ClearUpdateFlags(uint16_t flags) { m_updateFlags &= static_cast<uint16_t>(~flags); }
    // Bit 0x100 of flags sets the invalid-map bit, else it is cleared. The first
    // invalidation of a clean top-level map tells the engine and asks the host to
    // schedule formatting; with 0x100 the sheet is marked modified.
    void _SetInvalidMap(uint32_t flags);
    // A topic's invalidation reaching its container.
    void _SetInvalidMapChildNeuron(CPlvNeuron* topic, uint32_t flags);
    bool _HasInvalidMap() const { return m_invalidMap; }
    bool _UpdateRequired() const { return m_invalidMap || m_updateFlags != 0 || m_updateSketch; }
    bool _HasSuspendedMapping() const { return m_suspendedMapping; }
    // Clears the suspended-mapping bit whatever the flag says: mapping is never
    // suspended, so no caller can leave a map that is never laid out again.
    void _ClearSuspendedMapping(int flag);
    void _ResumeMapping();
    void _SetUpdateSketch(bool on)
    {
        m_updateSketch = on;
        m_sketchStamp += on ? 1 : 0;
        m_keepsMeasures = m_keepsMeasures && !on;
    }
    bool _HasUpdateSketch() const { return m_updateSketch; }
    // Counts what asks for this container's map to be laid out or its views sketched
    // again (an invalid map, pending update flags, a sketch out of date): while the count
    // stays, no formatting has made any view's sketch again.
    uint32_t _GetSketchStamp() const { return m_sketchStamp; }
    // Whether every topic whose measurements may differ from those the last measuring of
    // the whole map left is marked invalid, so that the next run may measure the marked
    // topics alone. The layout sets it after measuring every topic; a change that names
    // no topic (update flags, a map or a sketch made invalid as a whole) clears it.
    bool _KeepsMeasures() const { return m_keepsMeasures; }
    void _SetKeepsMeasures(bool on) { m_keepsMeasures = on; }
    void _InvalidateNeuronMap(CPlvNeuron* topic, int32_t position, CPlvNerve* other, bool invalidateTopic);
    // When topic numbering is stale, renumbers the topics.
    void _UpdateNeuronInfo();
    // Numbers the topics in pre-order from 0 and chains them through _SetNext.
    void _RebuildNeuronInfo();
    // Joins the link pass: takes the next container id, chains after the last
    // container, gives topics without a GUID a new one and links their controls; when
    // any topic changed, the map is marked invalid. Answers whether one changed.
    bool _LinkNerve(PLVNERVELINKCTX* link);

    // ---- Walks --------------------------------------------------------------------------
    // Whether the topic is one of this container's; false for null. The tree's node index
    // answers it, so asking costs no walk of the topics.
    bool _FindNeuron(const CPlvNeuron* topic) const { return m_tree._FindNode(topic) != nullptr; }
    // Clears the local offsets of the topic's branch (floating branches skipped) or, for
    // null, of every topic but the floating ones; then the map is invalid.
    void _ResetLocalOffsets(CPlvNeuron* topic);
    // Whether a topic carries a note; with shownOnly only topics that the collapse
    // states leave visible count.
    bool _HasNote(bool shownOnly);
    // The note texts of the shown topics need layout again.
    void _InvalidateNoteLists();
    // The topic's title needs layout again from its first column.
    void _InvalidateMainList(CPlvNeuron* topic);
    // The topic leaves its outline numbering; its title shows no number.
    void _ResetOutlineLevel(CPlvNeuron* topic);
    // The central topic's title list; null without one.
    CPlvList* _GetHeadMainList() const;
    // The titles of the topic's descendants (of every topic for null); the map is invalid.
    void _InvalidateMainLists(CPlvNeuron* topic);

    // ---- Lookups along the chain from this container ------------------------------------
    CPlvNerve* _GetNerveWithID(uint32_t id);
    CPlvNerve* _GetNerveWithInstID(const _GUID& guid);
    // Along the text-list chain from the central topic's title; null when none matches.
    CPlvList* _GetListWithID(uint32_t id) const;
    CPlvList* _GetListWithUUID(const _GUID& guid) const;
    // True when a selected ancestor of the topic stands above it; marks the highest.
    bool _CheckSelectedParent(CPlvNeuron* topic);

    // ---- Stored forms -------------------------------------------------------------------
    // The container header is record 72 or element "m:idea"; the topic tree is framed as
    // branches, records 73 and 74 or elements "m:topicBranch" holding "m:topic". The
    // document files call the header operation and then the tree operation of the same
    // form.
    //
    // Binary layout of a branch at record level L: record 73 with the number of its
    // topics; for each topic record 74 with the topic's header pass, its body pass one
    // level deeper, then, when it has children, its own branch at level L. The top-level
    // branch holds the children of the tree's root node and is followed by a closing
    // record 73 whose count is PLVNERVE_BRANCH_END.
    //
    // Every top-level topic comes back as a top-level topic: the first replaces the
    // central topic, the others follow it in order. Failures set the last error (2 a
    // topic or an element cannot be made, 6 an unexpected record, 10 a branch announces
    // more topics than it holds, 11 the data ends before the tree is closed, 16 the tree
    // refuses a topic) and raise the archive error (KwzThrowLastError); with the throw
    // mode off the operations answer false instead. Topics inserted before a failure stay
    // in the tree; a topic whose reading fails is destroyed, never inserted.

    // Writes or reads record 72, the instance GUID, by the block's direction. A record
    // too short for a GUID leaves the GUID as it was and fails.
    bool _Serialize(CKwzDataBlock& block);
    // Storing appends "m:idea" with "m:uuid" to the current parent element; reading takes
    // the first "m:idea" below it. Without such an element or attribute the GUID stays
    // unchanged, which is not a failure.
    bool _SerializePLVX(CKwzXMLBlock& block);
    // Depth 0 writes the children of the tree's root node and the closing record (only
    // the closing record for a tree without topics); the position is then ignored. A
    // deeper depth writes the children of the node at the position, nothing when it has
    // none.
    bool _SaveTopicBranch(CKwzDataBlock& block, CPlvNeuronTreeType::iterator position, int depth);
    // Reads a branch and, in turn, the branches of its topics. With a null parent the
    // topics go to the top level; otherwise they become children of parent, whose node
    // the position stands on (the first before the parent's other children, the rest
    // last). end tells whether the closing record was read; for a top-level load the
    // position is left on the first topic.
    bool _LoadTopicBranch(CKwzDataBlock& block, CPlvNeuron* parent, bool& end, CPlvNeuronTreeType::iterator& position);
    // Depth 0 builds a "m:topicBranch" of the children of the tree's root node and
    // appends it, once complete, to the current parent element. A deeper depth writes the
    // children of the node at the position into the current parent element, which the
    // caller has created as that node's "m:topicBranch". "m:count" is left out of an
    // empty branch.
    bool _SaveTopicBranchPLVX(CKwzXMLBlock& block, CPlvNeuronTreeType::iterator position, int depth);
    // Reads the first "m:topicBranch" below the current parent element: "m:count" of its
    // "m:topic" children, each with its own "m:topicBranch" child when it has children.
    // Topics are placed as by _LoadTopicBranch; counter grows by the number of topics
    // loaded. Each topic's element is removed from the document once it and its branch
    // are read, so the document shrinks as the map grows. False, changing nothing,
    // without a current parent element or such a branch.
    bool _LoadTopicBranchPLVX(CKwzXMLBlock& block, CPlvNeuron* parent, uint32_t& counter,
                              CPlvNeuronTreeType::iterator& position);

    // ---- Copy and paste ----------------------------------------------------------------
    // One topic copy a paste made, for the caller's undo steps.
    struct COPYNEURON {
        CPlvNeuron* m_neuron = nullptr;
        // The topic the copy was inserted relative to; null until known.
        CPlvNeuron* m_base = nullptr;
        // Owned until _ReleaseCopyNeuronCoEdit.
        CCoEditInsertTopic* m_coEdit = nullptr;
        void _Init(CPlvNeuron* topic, CCoEditInsertTopic* record)
        {
            m_neuron = topic;
            m_base = nullptr;
            m_coEdit = record;
        }
    };
    // One relationship of a copied branch, with its copy and the copy of its end topic
    // once they are made.
    struct COPYRELATIONSHIPITEM {
        CPlvSomaRelationship* m_source = nullptr;
        CPlvSomaRelationship* m_copy = nullptr;
        _GUID m_endUUID{};
        CPlvNeuron* m_endCopy = nullptr;
        // A copied callout attached to this relationship.
        CPlvCalloutConnect* m_callout = nullptr;
        void _Init(CPlvSomaRelationship* source, CPlvSomaRelationship* copy, const _GUID& endUUID)
        {
            m_source = source;
            m_copy = copy;
            m_endUUID = endUUID;
            m_endCopy = nullptr;
            m_callout = nullptr;
        }
    };

    // Copies a topic with its branch (item 0) or one of its items (any other index) from
    // the source container into this one, below or after the target (see the options
    // above). The lists, shared by the calls of one paste gesture, gain the copies made
    // and the relationships met; either may be null. Copies made before a failure stay; a
    // branch that would stand deeper than PLV_MAX_TOPIC_LEVEL is refused (and the refusal
    // reported) before anything is copied.
    bool _PasteNeuron(CPlvRootNerveCtx* ctx, CPlvNeuron* target, CPlvSomaComponent* targetItem, CPlvNerve* source,
                      CPlvNeuron* sourceTopic, int32_t itemIndex, uint32_t options, CPlvNeuron* after,
                      std::vector<COPYNEURON>* copies, std::vector<COPYRELATIONSHIPITEM>* relations, int32_t* outIndex);
    // Whether _PasteNeuron with the same arguments, in a run of the paste mode (1 copying
    // by dragging, 2 pasting), would keep every copy within PLV_MAX_TOPIC_LEVEL; an item
    // always does. A paste onto several targets asks it for each before it copies any.
    bool _PasteFits(const CPlvNeuron* target, const CPlvNerve* source, const CPlvNeuron* sourceTopic, int32_t itemIndex,
                    uint32_t options, uint32_t pasteMode, const CPlvNeuron* after) const;
    // Frees the co-editing record of every entry; the entries stay.
    static void _ReleaseCopyNeuronCoEdit(std::vector<COPYNEURON>* copies);
    // The index of the item of the topic that a pasted item of the same kind replaces
    // (-1 for a kind of which a topic holds several); false when the topic has no item of
    // the kind, or one that is never replaced (the title, a note being edited).
    static bool _FindSomaOfKind(CPlvNeuron* topic, CPlvSomaComponent* item, int32_t* index);
    // Ties the callout topic (given a GUID when it has none) to a relationship or boundary
    // of another topic through a new callout item appended to that topic, one undo step
    // when the sheet records; false for an item of another kind, when the callout item
    // cannot be made, or when its undo step cannot be made or recorded.
    bool _AttachCalloutToSoma(CPlvRootNerveCtx* ctx, CPlvNeuron* callout, CPlvSomaComponent* item);

    // ---- Paper ----------------------------------------------------------------------------
    // The page layout of a page: its content size and margins, and the paper they make.
    PLVPGLO* _GetPageLayout(int32_t pageNo, PLVPGLO* layout);
    // The page of pageNo with its margins around the printable area whose origin is
    // (x, y). The flag is not used.
    bool _GetPaperRect(int32_t pageNo, int64_t x, int64_t y, CKwzRect* rect, int flag);

protected:
    // The container stands alone in its chain (or between prev and next).
    void _SetNerveLinks(CPlvNerve* prev, CPlvNerve* next)
    {
        m_prevNerve = prev;
        m_nextNerve = next;
    }

private:
    void _ResetLocalOffset(CPlvNeuron* topic);
    // _SetInvalidMap without touching the kept measurements.
    void _MarkInvalidMap(uint32_t flags);
    // After two topics exchanged places: numbering and layout are due.
    void MarkSwapped();

    // Steps of a paste (CPlvNervePaste.cpp and CPlvNerveCopyLinks.cpp).
    bool _PasteSoma(PLVPASTERUN& run, CPlvNeuron* target, CPlvNeuron* sourceTopic, int32_t itemIndex,
                    int32_t* outIndex);
    bool _PasteChildNeurons(PLVPASTERUN& run, CPlvNeuron* target, CPlvSomaComponent* targetItem,
                            const CPlvNeuronTreeType::node_type* sourceNode, uint32_t options, CPlvNeuron* after,
                            std::vector<COPYNEURON>* copies);
    // The copy of one child of a paste, placed; null when a step failed (*failed set)
    // or the child is left out.
    CPlvNeuron* _PasteChildNeuron(PLVPASTERUN& run, PLVPASTECHILD& place, CPlvNeuron* source,
                                  std::vector<COPYNEURON>* copies, bool* failed);
    // A new co-editing record and its entry for a copy of the source; false when the
    // record cannot be made.
    static bool _AddCopyNeuron(std::vector<COPYNEURON>* copies, CPlvNeuron* copy, const CPlvNeuron* source,
                               CCoEditInsertTopic** record);
    // Inserts the copy; when the tree refuses it the copy is destroyed: false.
    bool _InsertCopy(CPlvRootNerveCtx* ctx, CPlvNeuron* base, CPlvNeuron* copy, int place);
    void _CopyRelationships(PLVPASTERUN& run, CPlvNeuron* source, CPlvNeuron* copy);
    void _RetargetRelationshipEnds(PLVPASTERUN& run, CPlvNeuron* source, CPlvNeuron* copy);
    void _CollectBranchRelationships(PLVPASTERUN& run, const CPlvNeuronTreeType::node_type* node);
    void _CopyCallouts(PLVPASTERUN& run, CPlvNeuron* source, CPlvNeuron* copy, uint32_t options,
                       std::vector<COPYNEURON>* copies);
    // The callout topic a copied callout item shows: found in the map, or cloned from
    // the source's callout topic; null when there is none.
    CPlvNeuron* _PasteCalloutNeuron(PLVPASTERUN& run, CPlvSoma* callout, const _GUID& copyUUID, CPlvNeuron* prev,
                                    uint32_t options, std::vector<COPYNEURON>* copies);
    static void _RetargetCalloutConnect(PLVPASTERUN& run, const _GUID& owner, uint32_t itemID,
                                        CPlvCalloutConnect* callout);
    // Gives the copy, when it is an outline topic, and with nested every outline topic
    // of its branch a numbering entry of its own; the topics that used the old entry
    // take the new one.
    void _CopyOutlineNumbering(CPlvNeuron* copy, bool nested);
    static void _ClearCalloutRepeatClone(const CPlvNeuronTreeType::node_type* node);
    // Records the item just made from the set on the topic as an insertion undo step of
    // the sheet's editing controller; true when the sheet records nothing. An item
    // without an id of its own gets one first.
    bool _RecordInsertedSoma(CPlvRootNerveCtx* ctx, CPlvNeuron* topic, CPlvSomaComponent* item, CKwzParameterSet& set);

    CPlvCtrl* m_parentCtrl = nullptr;
    CPlvNerve* m_prevNerve = nullptr;
    CPlvNerve* m_nextNerve = nullptr;
    uint32_t m_nerveID = 0;
    _GUID m_instUUID{};
    CPlvNeuronTreeType m_tree;
    // The chain's lists by id for _GetListWithID, walked again once lists have changed.
    mutable CPlvListIdIndex m_listIndex;
    int32_t m_horzOffset = 0;
    int32_t m_vertOffset = 0;
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_realHorzOffset = 0;
    int32_t m_realVertOffset = 0;
    int32_t m_realWidth = 0;
    int32_t m_realHeight = 0;
    uint16_t m_updateFlags = PLVNERVE_UPDATE_NEURONINFO | PLVNERVE_UPDATE_REMAPPING;
    uint32_t m_sketchStamp = 0;
    bool m_invalidMap : 1 = true;
    bool m_suspendedMapping : 1 = false;
    bool m_updateSketch : 1 = false;
    bool m_keepsMeasures : 1 = false;
};
