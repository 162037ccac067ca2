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

    // Whether the holder's main diagram is a live drawing object.
    virtual bool _IsValid() = 0;
    // Frees the diagrams by mode: bit 0 releases and forgets, bit 2 only forgets.
    virtual void _FreeDiagrams(uint32_t mode) = 0;
    // The diagram of a kind, null when absent.
    virtual IPresentObject* _GetDiagram(int32_t kind) = 0;

    uint8_t _GetFlag() const { return m_flag; }
    void _SetFlag(uint8_t flag) { m_flag = flag; }

private:
    uint8_t m_flag = 0;
};
