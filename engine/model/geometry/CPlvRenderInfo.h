// The transformation of a component: a translation T, the frame matrix U that the
// component derives from it (position and rotation, the frame text and hit tests work
// in), and an ordered list of render matrices whose first element, the head, is the one
// the editing operations change. The stored forms: records inside the component's
// record, "m:renderingInfo" elements, and a raw form for undo snapshots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/model/geometry/CPlvMatrix.h"
#include "engine/model/geometry/CPlvRenderMatrix.h"

class CKwzArchive;
class CKwzDataBlock;
class CKwzXMLBlock;

class CPlvRenderInfo {
public:
    // Identity T and U, no render matrices.
    CPlvRenderInfo() = default;
    virtual ~CPlvRenderInfo() = default;
    CPlvRenderInfo(const CPlvRenderInfo&) = delete;
    // Makes this list as long as the source's (identity matrices when the lengths
    // differ), then copies T, U and the three matrices of each render matrix.
    CPlvRenderInfo& operator=(const CPlvRenderInfo& source);

    int _GetCount() const { return static_cast<int>(m_list.size()); }
    // The first render matrix; the list must not be empty.
    CPlvRenderMatrix* _GetHead() const { return m_list.front().get(); }
    // The list takes the matrix; false, with last error 2 and the list unchanged, when
    // it cannot grow.
    bool _AddHead(std::unique_ptr<CPlvRenderMatrix> matrix);
    bool _AddTail(std::unique_ptr<CPlvRenderMatrix> matrix);
    // Takes the first render matrix out of the list; null for an empty list.
    std::unique_ptr<CPlvRenderMatrix> _RemoveHead();

    // Iteration from the head: a position is valid while it is not past the end;
    // _GetNext answers the matrix at the position and advances it.
    size_t _GetHeadPosition() const { return 0; }
    bool _IsValidIterator(size_t position) const { return position < m_list.size(); }
    CPlvRenderMatrix* _GetNext(size_t& position) const { return m_list[position++].get(); }

    CPlvMatrix& _GetTranslation() { return m_translation; }
    const CPlvMatrix& _GetTranslation() const { return m_translation; }
    CPlvMatrix& _GetFrameMatrix() { return m_frame; }
    const CPlvMatrix& _GetFrameMatrix() const { return m_frame; }

    // T · M1 · … · Mn, Mi the composition of the i-th render matrix from the head.
    CPlvMatrix _GetComposition() const;

    // Inside the record the owner has open: a 32-bit count, T, then per render matrix
    // its product B · A and its rotation C (U is not stored). Reading replaces the list;
    // a count the record cannot hold is bad data (last error 6) and changes nothing.
    bool _Archive(CKwzDataBlock& block);
    // One "m:renderingInfo" element per render matrix under the block's current parent
    // element, holding the scale of B · A. Reading replaces the list and resets T when
    // the parent holds such elements, and changes nothing when it holds none.
    bool _XMLArchive(CKwzXMLBlock& block);
    // The raw form of undo snapshots: a signed 32-bit count, T, U, and A, B and C of
    // each render matrix. Loading fills the matrices the list already holds; a count
    // above their number (or below 0) is refused before anything is read (last error 6).
    bool _SaveState(CKwzArchive& archive) const;
    bool _LoadState(CKwzArchive& archive);

private:
    bool _Insert(std::unique_ptr<CPlvRenderMatrix> matrix, bool atHead);

    CPlvMatrix m_translation;
    CPlvMatrix m_frame;
    std::vector<std::unique_ptr<CPlvRenderMatrix>> m_list;
};

// A snapshot of a component's render information taken while the user drags, with the
// component's position and current size, for restoring afterwards.
class CPlvRenderInfoBackup : public CPlvRenderInfo {
public:
    // A copy of the source's T, U and render matrices; a matrix that cannot be made is
    // left out (last error 2).
    explicit CPlvRenderInfoBackup(const CPlvRenderInfo* source = nullptr);

    CKwzPoint m_position{0, 0};
    int32_t m_width = 0;
    int32_t m_height = 0;
};
