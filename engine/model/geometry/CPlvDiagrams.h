// The holder of the drawing objects (diagrams) that stand for one topic or item on the
// canvases of the views. The kinds of holder say how many diagrams they keep.
#pragma once

#include <cstdint>

#include "drawing/IPresentCanvas.h"

class IPresentObject;

class CPlvDiagrams {
public:
    CPlvDiagrams() = default;
    CPlvDiagrams(const CPlvDiagrams&) = delete;
    CPlvDiagrams& operator=(const CPlvDiagrams&) = delete;
    virtual ~CPlvDiagrams() = default;

    // Whether the diagram of a part is a live drawing object.
    virtual bool _IsDiagramAlive(int part) = 0;
    // Releases the diagrams by mode: bit 0 lets the designer dispose of them and forgets
    // them, bit 2 only forgets them; a mode with neither bit keeps them.
    virtual void _ReleaseDiagram(uint32_t mode) = 0;
    // The diagram of a view (or part), null when absent.
    virtual IPresentObject* _GetDiagram(int view) = 0;
    // The marks a view's canvas keeps for the diagram of a part; a missing canvas or
    // diagram is neither selected nor focused and takes no mark.
    virtual bool _IsSelected(IPresentCanvas* canvas, int part)
    {
        IPresentObject* diagram = canvas != nullptr ? _GetDiagram(part) : nullptr;
        return diagram != nullptr && canvas->IsSelected(diagram);
    }
    virtual bool _IsFocused(IPresentCanvas* canvas, int part)
    {
        IPresentObject* diagram = canvas != nullptr ? _GetDiagram(part) : nullptr;
        return diagram != nullptr && canvas->IsFocused(diagram);
    }
    virtual void _Select(IPresentCanvas* canvas, bool on, int part)
    {
        if (IPresentObject* diagram = canvas != nullptr ? _GetDiagram(part) : nullptr)
            canvas->SetSelected(diagram, on);
    }
    virtual void _Focus(IPresentCanvas* canvas, bool on, int part)
    {
        if (IPresentObject* diagram = canvas != nullptr ? _GetDiagram(part) : nullptr)
            canvas->SetFocused(diagram, on);
    }
    // Whether the holder is an item's (a topic's holder answers false).
    virtual bool _IsSomaDiagrams() { return true; }
    virtual void _SetDiagram(IPresentObject* diagram, int view) = 0;

    uint32_t _GetFlag() const { return m_flag; }
    // Replaces the whole flags word.
    void _SetFlag(uint32_t flag) { m_flag = flag; }

private:
    uint32_t m_flag = 0;
};
