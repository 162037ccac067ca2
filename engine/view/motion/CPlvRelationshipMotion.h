// The motion that draws a new relationship with two clicks: the first click on a topic
// (or on an item of it) takes the begin topic, the second click on another topic inserts
// the relationship on the begin topic through the editing controller and selects it. In
// between the pointer moves preview the line from the begin topic to the topic under the
// pointer, or to the pointer itself. A click where no topic is, or a cancel, ends the
// motion without inserting anything. A view's pointer-mode command starts it.
#pragma once

#include <cstdint>

#include "engine/view/motion/CPlvMotion.h"
#include "foundation/CKwzRect.h"
#include "foundation/KwzTypes.h"

class CPlvNeuron;

// The host's cursors of relationship drawing.
inline constexpr int32_t PLVCURSOR_RELATIONSHIP_BEGIN = 6;
inline constexpr int32_t PLVCURSOR_RELATIONSHIP_BEGIN_NONE = 7;
inline constexpr int32_t PLVCURSOR_RELATIONSHIP_END = 8;
inline constexpr int32_t PLVCURSOR_RELATIONSHIP_END_NONE = 9;

// The catalog a mode command gives to mean "the map's own".
inline constexpr uint32_t PLVRELATIONSHIP_CATALOG_MAP = 0xFFFFFFFF;

class CPlvRelationshipMotion : public CPlvMotion {
public:
    CPlvRelationshipMotion() = default;

    // Starts on the view in begin mode with the line catalog (PLVRELATIONSHIP_CATALOG_MAP:
    // the map master's); true.
    bool _Begin(CPlvView* view, uint32_t catalog);

    void OnCancel() override;
    // The topic under the pointer, the cursor and the preview; ignored once inserted.
    void OnAfterMouseMove(const tagPOINT& point) override;
    // Takes the begin topic, or inserts the relationship to the current topic.
    void OnAfterClick(const tagPOINT& point) override;
    // Back to idle: topics forgotten, preview hidden, the view's pointer mode left and
    // the default motion current again.
    void OnFinish() override;

    // The cursor for the hit at the pixel point; sets the current topic: the topic whose
    // body is hit, or the topic of a hit item; null over nothing, a branch line or a
    // diagram whose control is not in the map.
    int32_t _HitTestNeuron(const tagPOINT& point);
    // Shows the line from the begin topic (or, in begin mode, the hovered one) to the
    // current topic or the pointer; clears it without topics.
    void _UpdatePreview(const tagPOINT& point);
    // The current topic becomes the begin topic; false without one.
    bool _TakeBeginNeuron();
    // Inserts the relationship from the begin topic to the current topic as one undo
    // step and selects it; false when there is no current topic or the controller
    // refuses.
    bool _InsertRelationship();
    void _HidePreview();

    int32_t _GetCursorType() const { return m_cursorType; }
    void _SetCursorType(int32_t cursor) { m_cursorType = cursor; }
    CPlvNeuron* _GetBeginNeuron() const { return m_beginNeuron; }
    void _SetBeginNeuron(CPlvNeuron* topic);
    CPlvNeuron* _GetCurrentNeuron() const { return m_currentNeuron; }
    void _SetCurrentNeuron(CPlvNeuron* topic);
    bool _IsBeginMode() const { return m_beginNeuron == nullptr; }
    int32_t _GetBeginSite() const { return m_beginSite; }
    int32_t _GetEndSite() const { return m_endSite; }
    uint32_t _GetRelationshipCatalog() const { return m_catalog; }
    void _SetRelationshipCatalog(uint32_t catalog) { m_catalog = catalog; }
    bool isEndMode() const { return m_endMode; }
    void setEndMode(bool on) { m_endMode = on; }
    void _SetAutoScrollStatus(uint32_t status) { m_autoScrollStatus = status; }
    void _SetAutoScrollDir(uint32_t dir) { m_autoScrollDir = dir; }

private:
    // Whether the begin and current topics are still the topics of the map they were
    // when taken; a command between two events may have deleted them.
    bool _AreTopicsKept() const;

    uint32_t m_autoScrollStatus = 0;
    uint32_t m_autoScrollDir = 0;
    int32_t m_cursorType = 0;
    CPlvNeuron* m_beginNeuron = nullptr;
    _GUID m_beginUUID{};
    CPlvNeuron* m_currentNeuron = nullptr;
    _GUID m_currentUUID{};
    int32_t m_beginSite = 0;
    int32_t m_endSite = 0;
    uint32_t m_catalog = 0;
    bool m_endMode = false;
};

// The 1-based connection site of the topic's figure nearest to the view's pixel point
// (the first of equally near ones); 0 when the figure has none or the point lies on no
// page.
int32_t _GetNearestConnectSite(CPlvView* view, CPlvNeuron* topic, const tagPOINT& point);

// The process's relationship motion, bound to the drawing library; null without one.
CPlvRelationshipMotion* PlvGetRelationshipMotion();
// The set-up of the view's pointer-mode command for relationship drawing: starts the
// motion on the view with the command's catalog.
void PlvSetUpRelationship(CPlvView* view, int64_t catalog);
