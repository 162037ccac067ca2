/*
 * Keeps the list of render matrices together with T and U, and copies, composes, stores and loads
 * them. The list owns its matrices, and additions go through one insert that refuses null, so a
 * failed allocation cannot leave an empty entry. The record and XML readers build the new matrices
 * aside and swap them in at the end, while a snapshot is loaded over the matrices already there.
 * Neither the record reader nor the XML reader sets U, so it has to be derived again after them.
 */
#include "engine/model/geometry/CPlvRenderInfo.h"

#include <new>

#include "foundation/CKwzComPtr.h"
#include "foundation/KwzPlatform.h"
#include "storage/archive/CKwzDataBlock.h"
#include "storage/archive/CKwzXMLBlock.h"
#include "storage/stream/KwzThrowMode.h"
#include "storage/xml/IKWZXMLElement.h"

namespace {
// Last-error codes: out of memory, bad data.
constexpr uint32_t kErrorMemory = 2;
constexpr uint32_t kErrorBadData = 6;
// Bytes of one stored render matrix: the product B · A and the rotation C.
constexpr int64_t kStoredMatrixSize = 2 * CPlvMatrix::kStoredSize;

// Without a source the three matrices are identity. The null of a failed allocation may go
// straight to _AddTail, which refuses it.
std::unique_ptr<CPlvRenderMatrix> NewMatrix(const CPlvRenderMatrix* source = nullptr)
{
    std::unique_ptr<CPlvRenderMatrix> matrix(new (std::nothrow) CPlvRenderMatrix(source));
    if (!matrix)
        _IntSetLastError(kErrorMemory);
    return matrix;
}
}  // namespace

CPlvRenderInfo& CPlvRenderInfo::operator=(const CPlvRenderInfo& source)
{
    if (this == &source)
        return *this;
    if (m_list.size() != source.m_list.size()) {
        m_list.clear();
        for (size_t i = 0; i < source.m_list.size(); ++i) {
            if (!_AddTail(NewMatrix()))
                break;
        }
    }
    m_translation = source.m_translation;
    m_frame = source.m_frame;
    // Bounded by this list, not the source's: when the loop above stopped early this list is
    // shorter, and the remaining source matrices are not copied.
    for (size_t i = 0; i < m_list.size(); ++i)
        m_list[i]->_CopyFrom(*source.m_list[i]);
    return *this;
}

bool CPlvRenderInfo::_Insert(std::unique_ptr<CPlvRenderMatrix> matrix, bool atHead)
{
    if (!matrix)
        return false;
    try {
        m_list.insert(atHead ? m_list.begin() : m_list.end(), std::move(matrix));
    } catch (const std::bad_alloc&) {
        _IntSetLastError(kErrorMemory);
        return false;
    }
    return true;
}

bool CPlvRenderInfo::_AddHead(std::unique_ptr<CPlvRenderMatrix> matrix)
{
    return _Insert(std::move(matrix), true);
}

bool CPlvRenderInfo::_AddTail(std::unique_ptr<CPlvRenderMatrix> matrix)
{
    return _Insert(std::move(matrix), false);
}

std::unique_ptr<CPlvRenderMatrix> CPlvRenderInfo::_RemoveHead()
{
    if (m_list.empty())
        return nullptr;
    std::unique_ptr<CPlvRenderMatrix> head = std::move(m_list.front());
    m_list.erase(m_list.begin());
    return head;
}

CPlvMatrix CPlvRenderInfo::_GetComposition() const
{
    CPlvMatrix composition = m_translation;
    // Multiplies on the right, so a point meets the last matrix of the list first, the head after
    // the others, and T at the very end.
    for (const auto& matrix : m_list)
        composition *= matrix->_GetComposition();
    return composition;
}

bool CPlvRenderInfo::_Archive(CKwzDataBlock& block)
{
    if (block.IsStoring()) {
        block << static_cast<uint32_t>(m_list.size());
        block << m_translation;
        // A is folded into B here, so an entry takes two matrices instead of three; reading relies
        // on _Normalize to part them again.
        for (const auto& matrix : m_list)
            block << (matrix->_GetScale() * matrix->_GetSkew()) << matrix->_GetRotation();
        return true;
    }

    uint32_t count = 0;
    block >> count;
    // Checked against what the record holds before anything is made for it.
    if (!block._HasRemain(CPlvMatrix::kStoredSize + kStoredMatrixSize * static_cast<int64_t>(count)))
        return KwzRaiseError(kErrorBadData);
    // Filled first and swapped in only after the last matrix has been read, so a failed allocation
    // on the way leaves T and the list as they were.
    CPlvRenderInfo read;
    block >> read.m_translation;
    for (uint32_t i = 0; i < count; ++i) {
        std::unique_ptr<CPlvRenderMatrix> matrix = NewMatrix();
        if (!matrix) {
            KwzThrowLastError();
            return false;
        }
        // The new matrix has an identity A, so the product read into B is the whole of scale and
        // skew until _Normalize splits it.
        block >> matrix->_GetScale() >> matrix->_GetRotation();
        matrix->_Normalize();
        if (!read._AddTail(std::move(matrix))) {
            KwzThrowLastError();
            return false;
        }
    }
    m_translation = read.m_translation;
    m_list.swap(read.m_list);
    return true;
}

bool CPlvRenderInfo::_XMLArchive(CKwzXMLBlock& block)
{
    IKWZXMLElement* parent = block._GetParentElement();
    if (parent == nullptr)
        return false;
    if (block.IsStoring()) {
        for (const auto& matrix : m_list) {
            CKwzComPtr<IKWZXMLElement> element(block.CreateElementNS(L"m:renderingInfo"));
            if (!element)
                return KwzRaiseError(kErrorMemory);
            // C is not written, so a matrix read back from XML has an identity rotation.
            CPlvMatrix product = matrix->_GetScale() * matrix->_GetSkew();
            product._XMLArchiveScale(block, element);
            parent->appendChild(element);
        }
        return true;
    }

    std::vector<std::unique_ptr<CPlvRenderMatrix>> read;
    CKwzComPtr<IKWZXMLElement> element(CKwzXMLBlock::_FindChildElement(parent, L"m:renderingInfo"));
    while (element) {
        std::unique_ptr<CPlvRenderMatrix> matrix = NewMatrix();
        if (!matrix) {
            KwzThrowLastError();
            return false;
        }
        matrix->_GetScale()._XMLArchiveScale(block, element);
        matrix->_Normalize();
        try {
            read.push_back(std::move(matrix));
        } catch (const std::bad_alloc&) {
            return KwzRaiseError(kErrorMemory);
        }
        element = CKwzXMLBlock::_FindNextSiblingElement(element, L"m:renderingInfo");
    }
    if (read.empty())
        return true;
    // The elements carry no T; resetting it keeps the former translation from being applied to the
    // matrices just read.
    m_translation._SetIdentity();
    m_list.swap(read);
    return true;
}

bool CPlvRenderInfo::_SaveState(CKwzArchive& archive) const
{
    archive << static_cast<int32_t>(m_list.size());
    archive << m_translation << m_frame;
    // A, B and C go out separately and come back without _Normalize, so the split between skew and
    // scale survives. _LoadState must read in this same order.
    for (const auto& matrix : m_list)
        archive << matrix->_GetSkew() << matrix->_GetScale() << matrix->_GetRotation();
    return true;
}

bool CPlvRenderInfo::_LoadState(CKwzArchive& archive)
{
    int32_t count = 0;
    archive >> count;
    // With three matrices in the list, a count of 2 loads the first two and leaves the third as it
    // is, while 4 is refused before T or U changes.
    if (count < 0 || static_cast<size_t>(count) > m_list.size())
        return KwzRaiseError(kErrorBadData);
    archive >> m_translation >> m_frame;
    for (int32_t i = 0; i < count; ++i) {
        CPlvRenderMatrix& matrix = *m_list[static_cast<size_t>(i)];
        archive >> matrix._GetSkew() >> matrix._GetScale() >> matrix._GetRotation();
    }
    return true;
}

CPlvRenderInfoBackup::CPlvRenderInfoBackup(const CPlvRenderInfo* source)
{
    if (source == nullptr)
        return;
    _GetTranslation() = source->_GetTranslation();
    _GetFrameMatrix() = source->_GetFrameMatrix();
    // _GetNext moves the position on, so the loop has no step of its own.
    for (size_t position = source->_GetHeadPosition(); source->_IsValidIterator(position);)
        _AddTail(NewMatrix(source->_GetNext(position)));
}
