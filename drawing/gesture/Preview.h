// Everything a canvas paints over its map while the pointer works: the overlay boxes and
// the resize previews, painted in a fixed order with the rubber band last.
#pragma once

#include "drawing/gesture/EtudeList.h"
#include "drawing/gesture/OverlayBoxes.h"
#include "drawing/paint/Paint.h"

namespace Present::Drawing {

class Preview final : public Paint {
public:
    // Blind, floating, moving, moving callout, dropping, relating, etudes, selecting;
    // each box's status is dropped. Answers 0.
    int Draw(PaintBox& box) override;
    int Update(int64_t) override { return 6; }
    // Empties the etudes and hides every box.
    void Initialize();

    bool HasEtude() const { return !m_etudes.IsEmpty(); }
    int32_t GetEtudeCount() const { return m_etudes.GetSize(); }
    Etude& GetEtude(int32_t index) { return m_etudes.Get(index); }
    void SetEtude(Diagram* diagram, const SketchEasel& easel, const EtudeOption& option);
    void ChangeDiagram(Diagram* old, Diagram* replacement) { m_etudes.ChangeDiagram(old, replacement); }
    // Drops the diagram, which is about to be deleted, from the etudes and hides every
    // box that shows it.
    void _ForgetDiagram(const Diagram* diagram);

    EtudeList& GetEtudeList() { return m_etudes; }
    BlindBox& GetBlindBox() { return m_blind; }
    FloatingBox& GetFloatingBox() { return m_floating; }
    MovingBox& GetMovingBox() { return m_moving; }
    MovingCalloutBox& GetMovingCalloutBox() { return m_movingCallout; }
    DroppingBox& GetDroppingBox() { return m_dropping; }
    RelatingBox& GetRelatingBox() { return m_relating; }
    SelectingBox& GetSelectingBox() { return m_selecting; }

private:
    EtudeList m_etudes;
    BlindBox m_blind;
    FloatingBox m_floating;
    MovingBox m_moving;
    MovingCalloutBox m_movingCallout;
    DroppingBox m_dropping;
    RelatingBox m_relating;
    SelectingBox m_selecting;
};

}  // namespace Present::Drawing
