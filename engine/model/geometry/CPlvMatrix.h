// The 3 × 3 matrix of the two-dimensional affine transformations that place components
// on a map. Points are column vectors: (x, y) maps to (m00·x + m01·y + m02,
// m10·x + m11·y + m12). Every matrix the engine builds keeps (0, 0, 1) as its last row.
#pragma once

#include <cstdint>

#include "foundation/CKwzRect.h"

class CKwzArchive;
class CKwzXMLBlock;
class IKWZXMLElement;

class CPlvMatrix {
public:
    // The identity.
    CPlvMatrix() { _SetIdentity(); }

    // The identity with a translation.
    static CPlvMatrix _Translation(int64_t tx, int64_t ty);
    // The identity with scale factors on the diagonal.
    static CPlvMatrix _Scaling(double sx, double sy);
    // A rotation by whole degrees about the origin; any sign and size of angle.
    static CPlvMatrix _Rotation(int degrees);

    void _SetIdentity();
    // Row r, column c; indexes above 2 read as 0 and are not written.
    double _GetElement(int r, int c) const { return r <= 2 && c <= 2 ? m_e[r][c] : 0.0; }
    void _SetElement(int r, int c, double value)
    {
        if (r <= 2 && c <= 2)
            m_e[r][c] = value;
    }

    // The affine inverse; a matrix whose determinant is 0 answers a copy of itself.
    CPlvMatrix _GetInverse() const;

    // Only the first two rows are computed; the product's last row is (0, 0, 1).
    friend CPlvMatrix operator*(const CPlvMatrix& a, const CPlvMatrix& b);
    CPlvMatrix& operator*=(const CPlvMatrix& b) { return *this = *this * b; }
    // Element-wise over all nine elements.
    friend CPlvMatrix operator+(const CPlvMatrix& a, const CPlvMatrix& b);
    friend CPlvMatrix operator-(const CPlvMatrix& a, const CPlvMatrix& b);
    // All nine elements equal (a NaN never is).
    bool operator==(const CPlvMatrix& other) const;

    // The point transformed, each coordinate rounded half away from zero.
    CKwzPoint _Transform(const tagPOINT& point) const;
    // Transforms the points in place; answers count.
    int _TransformPoints(tagPOINT* points, int count) const;
    int _InverseTransformPoints(tagPOINT* points, int count) const;

    // The scale elements (0, 0) and (1, 1) as the attributes "m:e1" and "m:e5" of the
    // element, five decimals. Reading starts from the identity and takes what is there.
    void _XMLArchiveScale(CKwzXMLBlock& block, IKWZXMLElement* element);

    // The six elements of rows 0 and 1 as doubles, row by row; reading sets the last
    // row to (0, 0, 1).
    friend CKwzArchive& operator<<(CKwzArchive& archive, const CPlvMatrix& matrix);
    friend CKwzArchive& operator>>(CKwzArchive& archive, CPlvMatrix& matrix);

    // Bytes of the stored form.
    static constexpr int kStoredSize = 6 * 8;

private:
    double m_e[3][3];
};

// A length rounded half away from zero: 2.5 gives 3 and -2.5 gives -3. Values beyond
// the 64-bit range are held at its ends and a NaN gives 0.
int64_t PlvRoundHalfAway(double value);
