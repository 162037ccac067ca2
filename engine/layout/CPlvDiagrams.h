// The holder of the drawing objects (diagrams) that stand for one topic or item on the
// canvases of the views. The kinds of holder say how many diagrams they keep.
#pragma once

#include <cstdint>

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
    virtual void _SetDiagram(IPresentObject* diagram, int view) = 0;

    uint32_t _GetFlag() const { return m_flag; }
    // Replaces the whole flags word.
    void _SetFlag(uint32_t flag) { m_flag = flag; }

private:
    uint32_t m_flag = 0;
};
