/*
 * Manages the point array of an axiom so that the count matches the array, also after a failed
 * allocation.
 */
#include "drawing/geometry/Axiom.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace Present::Drawing {

bool Axiom::_Allocate(uint32_t n)
{
    // A kept array still holds its old values; the caller must overwrite them.
    if (m_points && m_count == n)
        return true;
    m_points.reset();
    m_count = 0;
    if (n == 0)
        return true;
    m_points.reset(new (std::nothrow) Point[n]);
    if (!m_points)
        return false;
    m_count = n;
    return true;
}

void Axiom::Swap(Axiom& other)
{
    m_width = other.m_width;
    m_height = other.m_height;
    m_rotation = other.m_rotation;
    std::swap(m_points, other.m_points);
    std::swap(m_count, other.m_count);
}

bool Axiom::CopyTo(Axiom& target) const
{
    target.m_width = m_width;
    target.m_height = m_height;
    target.m_rotation = m_rotation;
    // On failure the target already has the new size and rotation, but no points.
    if (!target._Allocate(m_count))
        return false;
    std::copy(m_points.get(), m_points.get() + m_count, target.m_points.get());
    return true;
}

bool Axiom::operator==(const Axiom& other) const
{
    if (m_width != other.m_width || m_height != other.m_height || m_rotation != other.m_rotation ||
        m_count != other.m_count)
        return false;
    // Empty arrays may be null, so memcmp is skipped. Bytewise, 0.0 and -0.0 differ in a point,
    // though they count as equal in the width.
    return m_count == 0 || std::memcmp(m_points.get(), other.m_points.get(), m_count * sizeof(Point)) == 0;
}

}  // namespace Present::Drawing
