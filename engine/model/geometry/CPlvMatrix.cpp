/*
 * Builds, combines, inverts and stores affine matrices in double precision, and rounds to whole
 * coordinates only when a point is transformed. Chaining transformations by multiplying matrices
 * therefore loses less than mapping points step by step. Most operations start from a
 * default-constructed identity and fill in only the elements that differ, which is how the last
 * row stays (0, 0, 1).
 */
#include "engine/model/geometry/CPlvMatrix.h"

#include <cmath>
#include <limits>

#include "drawing/type/PresentUtilMath.h"
#include "storage/archive/CKwzArchive.h"
#include "storage/archive/CKwzXMLBlock.h"

namespace {
// Decimals of the scale attributes.
constexpr int kScalePrecision = 5;

// The sine of a signed whole angle: minus the sine of the mirrored angle for negative
// angles.
double SignedSin(int degrees)
{
    // Widening before the negation keeps the lowest int valid, as its positive has no int form.
    // For -450 the remainder is 90 and the result is minus the sine of 90, that is -1.
    if (degrees < 0)
        return -Present::Util::_Sin(static_cast<int>(-static_cast<int64_t>(degrees) % 360));
    return Present::Util::_Sin(degrees % 360);
}

double SignedCos(int degrees)
{
    return Present::Util::_Cos(static_cast<int>(std::llabs(static_cast<int64_t>(degrees)) % 360));
}
}  // namespace

int64_t PlvRoundHalfAway(double value)
{
    // A NaN fails both range comparisons below and would reach the integer cast, whose result is
    // then undefined.
    if (std::isnan(value))
        return 0;
    const double rounded = value > 0 ? std::trunc(value + 0.5) : std::trunc(value - 0.5);
    // 2^63 is the first double past the range; the lowest value is exactly -2^63.
    if (rounded >= 9223372036854775808.0)
        return std::numeric_limits<int64_t>::max();
    if (rounded < -9223372036854775808.0)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(rounded);
}

CPlvMatrix CPlvMatrix::_Translation(int64_t tx, int64_t ty)
{
    CPlvMatrix m;
    m.m_e[0][2] = static_cast<double>(tx);
    m.m_e[1][2] = static_cast<double>(ty);
    return m;
}

CPlvMatrix CPlvMatrix::_Scaling(double sx, double sy)
{
    CPlvMatrix m;
    m.m_e[0][0] = sx;
    m.m_e[1][1] = sy;
    return m;
}

CPlvMatrix CPlvMatrix::_Rotation(int degrees)
{
    const double s = SignedSin(degrees);
    const double c = SignedCos(degrees);
    CPlvMatrix m;
    m.m_e[0][0] = c;
    m.m_e[0][1] = -s;
    m.m_e[1][0] = s;
    m.m_e[1][1] = c;
    return m;
}

void CPlvMatrix::_SetIdentity()
{
    for (auto& row : m_e)
        for (double& e : row)
            e = 0.0;
    m_e[0][0] = m_e[1][1] = m_e[2][2] = 1.0;
}

CPlvMatrix CPlvMatrix::_GetInverse() const
{
    const double a = m_e[0][0], b = m_e[0][1], c = m_e[0][2];
    const double d = m_e[1][0], e = m_e[1][1], f = m_e[1][2];
    const double det = a * e - b * d;
    // Only an exact 0 is caught; a tiny determinant is still divided by and gives very large
    // elements.
    if (det == 0.0)
        return *this;
    CPlvMatrix inverse;
    inverse.m_e[0][0] = e / det;
    inverse.m_e[0][1] = -b / det;
    // For scales 2 and 4 with translation (10, 20), det is 8 and this element is (0 - 4 · 10) / 8
    // = -5. With 0.5 on the diagonal, x = 10 goes back to 0.
    inverse.m_e[0][2] = (b * f - e * c) / det;
    inverse.m_e[1][0] = -d / det;
    inverse.m_e[1][1] = a / det;
    inverse.m_e[1][2] = -(a * f - d * c) / det;
    return inverse;
}

CPlvMatrix operator*(const CPlvMatrix& a, const CPlvMatrix& b)
{
    // The right factor acts on a point first: a translation by 10 times a scaling by 2 takes x = 3
    // to 16, while the opposite order gives 26.
    CPlvMatrix product;
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            product.m_e[r][c] = a.m_e[r][0] * b.m_e[0][c] + a.m_e[r][1] * b.m_e[1][c] + a.m_e[r][2] * b.m_e[2][c];
    return product;
}

CPlvMatrix operator+(const CPlvMatrix& a, const CPlvMatrix& b)
{
    // The last row is added too, so the sum of two affine matrices ends in (0, 0, 2), and a
    // difference ends in zeros. _Transform ignores that row, but a product with such a matrix on
    // the right reads it.
    CPlvMatrix sum;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            sum.m_e[r][c] = a.m_e[r][c] + b.m_e[r][c];
    return sum;
}

CPlvMatrix operator-(const CPlvMatrix& a, const CPlvMatrix& b)
{
    CPlvMatrix difference;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            difference.m_e[r][c] = a.m_e[r][c] - b.m_e[r][c];
    return difference;
}

bool CPlvMatrix::operator==(const CPlvMatrix& other) const
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (!(m_e[r][c] == other.m_e[r][c]))
                return false;
    return true;
}

CKwzPoint CPlvMatrix::_Transform(const tagPOINT& point) const
{
    const double x = static_cast<double>(point.x);
    const double y = static_cast<double>(point.y);
    return CKwzPoint(PlvRoundHalfAway(x * m_e[0][0] + y * m_e[0][1] + m_e[0][2]),
                     PlvRoundHalfAway(x * m_e[1][0] + y * m_e[1][1] + m_e[1][2]));
}

int CPlvMatrix::_TransformPoints(tagPOINT* points, int count) const
{
    for (int i = 0; i < count; ++i)
        points[i] = _Transform(points[i]);
    return count;
}

int CPlvMatrix::_InverseTransformPoints(tagPOINT* points, int count) const
{
    // The inverse is computed once for the whole batch. Rounded points need not return to their
    // start: a scale of 0.1 takes 14 to 1, and the inverse gives 10.
    return _GetInverse()._TransformPoints(points, count);
}

void CPlvMatrix::_XMLArchiveScale(CKwzXMLBlock& block, IKWZXMLElement* element)
{
    if (block.IsStoring()) {
        block.SetAttribute(element, L"m:e1", m_e[0][0], kScalePrecision);
        block.SetAttribute(element, L"m:e5", m_e[1][1], kScalePrecision);
        return;
    }
    // Clears any old rotation and translation, and leaves a scale of 1 where an attribute is
    // absent.
    _SetIdentity();
    double value = 0.0;
    if (block.GetAttribute(element, L"m:e1", value, 0.0, 0.0))
        m_e[0][0] = value;
    if (block.GetAttribute(element, L"m:e5", value, 0.0, 0.0))
        m_e[1][1] = value;
}

CKwzArchive& operator<<(CKwzArchive& archive, const CPlvMatrix& matrix)
{
    // The element order must match the reading operator, since nothing in the stream labels the
    // values.
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            archive << matrix.m_e[r][c];
    return archive;
}

CKwzArchive& operator>>(CKwzArchive& archive, CPlvMatrix& matrix)
{
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            archive >> matrix.m_e[r][c];
    // The target may have held a sum or difference with another last row, which the stream does
    // not overwrite.
    matrix.m_e[2][0] = 0.0;
    matrix.m_e[2][1] = 0.0;
    matrix.m_e[2][2] = 1.0;
    return archive;
}
