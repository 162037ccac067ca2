// One step of a component's transformation: a skew A, then a scale B (which also keeps
// an anchor point in place, and may hold skew terms too steep to split off), then a
// rotation C accumulated about the points the user rotated around.
#pragma once

#include "engine/model/geometry/CPlvMatrix.h"

class CPlvRenderMatrix {
public:
    // A, B and C identity; with a source, then its three matrices.
    explicit CPlvRenderMatrix(const CPlvRenderMatrix* source = nullptr);
    virtual ~CPlvRenderMatrix() = default;
    CPlvRenderMatrix(const CPlvRenderMatrix&) = delete;
    CPlvRenderMatrix& operator=(const CPlvRenderMatrix&) = delete;

    void _CopyFrom(const CPlvRenderMatrix& source);
    // C · B · A: a local point is skewed, then scaled, then rotated.
    CPlvMatrix _GetComposition() const { return m_rotation * m_scale * m_skew; }
    // Splits a combined scale-and-skew matrix held in B into the scale B and the skew
    // A. Skew factors beyond tan 89° in either direction stay inside B.
    void _Normalize();

    CPlvMatrix& _GetSkew() { return m_skew; }
    CPlvMatrix& _GetScale() { return m_scale; }
    CPlvMatrix& _GetRotation() { return m_rotation; }
    const CPlvMatrix& _GetSkew() const { return m_skew; }
    const CPlvMatrix& _GetScale() const { return m_scale; }
    const CPlvMatrix& _GetRotation() const { return m_rotation; }

private:
    CPlvMatrix m_skew;
    CPlvMatrix m_scale;
    CPlvMatrix m_rotation;
};
