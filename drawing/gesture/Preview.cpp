/*
 * Passes painting, hiding and forgetting on to the overlay boxes and the etude list that one
 * canvas preview holds. Later draws cover earlier ones, so the order in Draw decides what stays on
 * top.
 */
#include "drawing/gesture/Preview.h"

namespace Present::Drawing {

int Preview::Draw(PaintBox& box)
{
    m_blind.Draw(box);
    m_floating.Draw(box);
    m_moving.Draw(box);
    m_movingCallout.Draw(box);
    m_dropping.Draw(box);
    m_relating.Draw(box);
    m_etudes.Draw(box);
    m_selecting.Draw(box);
    return 0;
}

void Preview::Initialize()
{
    m_etudes.Initialize();
    m_blind.Show(false);
    m_floating.Show(false);
    m_moving.Show(false);
    m_movingCallout.Show(false);
    m_dropping.Show(false);
    m_relating.Show(false);
    m_selecting.Show(false);
}

void Preview::SetEtude(Diagram* diagram, const SketchEasel& easel, const EtudeOption& option)
{
    m_etudes.Add(Etude(diagram, easel, option));
}

// The blind and floating boxes are passed over because they own their diagrams.
void Preview::_ForgetDiagram(const Diagram* diagram)
{
    m_etudes._ForgetDiagram(diagram);
    if (m_moving.diagram == diagram) {
        m_moving.diagram = nullptr;
        m_moving.Show(false);
    }
    if (m_movingCallout.GetSource() == diagram)
        m_movingCallout._ForgetSource();
    if (m_dropping.diagram == diagram) {
        m_dropping.diagram = nullptr;
        m_dropping.Show(false);
    }
    // Source and target are tested separately because both may be the same diagram; losing either
    // one hides the whole box.
    if (m_relating.source == diagram || m_relating.target == diagram) {
        if (m_relating.source == diagram)
            m_relating.source = nullptr;
        if (m_relating.target == diagram)
            m_relating.target = nullptr;
        m_relating.Show(false);
    }
}

}  // namespace Present::Drawing
