/*
 * Copies a render matrix and splits the product B · A, held in B, into its two factors where the
 * steepness limit allows it.
 */
#include "engine/model/geometry/CPlvRenderMatrix.h"

#include <cmath>

namespace {
// A skew factor steeper than 89 degrees cannot be split off the scale.
const double kMaxSkew = std::tan(1.5533430342749535);

double SplitSkew(double term, double scale)
{
    const double factor = term / scale;
    return factor < -kMaxSkew || factor > kMaxSkew ? 0.0 : factor;
}
}  // namespace

CPlvRenderMatrix::CPlvRenderMatrix(const CPlvRenderMatrix* source)
{
    if (source != nullptr)
        _CopyFrom(*source);
}

void CPlvRenderMatrix::_CopyFrom(const CPlvRenderMatrix& source)
{
    m_skew = source.m_skew;
    m_scale = source.m_scale;
    m_rotation = source.m_rotation;
}

void CPlvRenderMatrix::_Normalize()
{
    // A is overwritten at the end, so B must already hold the whole product. Rows (2, 1) and (0,
    // 4) leave the scales 2 and 4 in B and put 1 / 2 = 0.5 at (0, 1) of A.
    const CPlvMatrix q = m_scale;
    m_scale._SetElement(0, 1, 0.0);
    m_scale._SetElement(1, 0, 0.0);
    CPlvMatrix r;
    const double q01 = q._GetElement(0, 1);
    const double q10 = q._GetElement(1, 0);
    if (q._GetElement(0, 0) != 0.0)
        r._SetElement(0, 1, SplitSkew(q01, q._GetElement(0, 0)));
    if (q._GetElement(1, 1) != 0.0)
        r._SetElement(1, 0, SplitSkew(q10, q._GetElement(1, 1)));
    // All or nothing: scale 1 with term 100 passes the limit of about 57.3, so both terms return
    // to B and A becomes identity.
    if ((r._GetElement(0, 1) == 0.0 && q01 != 0.0) || (r._GetElement(1, 0) == 0.0 && q10 != 0.0)) {
        r._SetElement(0, 1, 0.0);
        r._SetElement(1, 0, 0.0);
        m_scale._SetElement(0, 1, q01);
        m_scale._SetElement(1, 0, q10);
    }
    m_skew = r;
}
