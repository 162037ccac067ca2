/*
 * Gives test shape components their control record, bounding box and sibling steps. Records for
 * ids other than the test kind are built on first request and never registered.
 */
#include "tests/engine/model/support/ShapeTestKinds.h"

#include <algorithm>
#include <limits>
#include <map>

namespace {
CPlvCtrl* MakeTestShape(const PLVCTRLINFO* info)
{
    return new TestShapeComponent(info->_GetCtrlID());
}

PLVCTRLINFO s_testKind{0, nullptr, kTestShapeKind, PLVCTRL_PROP_SHAPE, MakeTestShape, nullptr, {}};
}  // namespace

const PLVCTRLINFO* TestShapeComponent::_GetCtrlInfo() const
{
    if (m_ctrlID == kTestShapeKind)
        return &s_testKind;
    // Map nodes do not move when others are added, so a record pointer handed out earlier stays
    // valid for the rest of the run.
    static std::map<uint32_t, PLVCTRLINFO> records;
    auto it = records.find(m_ctrlID);
    if (it == records.end())
        it =
            records.emplace(m_ctrlID, PLVCTRLINFO{0, nullptr, m_ctrlID, PLVCTRL_PROP_SHAPE, MakeTestShape, nullptr, {}})
                .first;
    return &it->second;
}

CKwzRect TestShapeComponent::_GetRect(int)
{
    CKwzPoint corners[4];
    _GetRenderRect(corners);
    // The bounds start inverted so that the first corner replaces all four: corners (0,0), (10,0),
    // (10,5), (0,5) give the rectangle 0, 0, 10, 5.
    int64_t left = std::numeric_limits<int64_t>::max();
    int64_t top = left;
    int64_t right = std::numeric_limits<int64_t>::min();
    int64_t bottom = right;
    for (const CKwzPoint& p : corners) {
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
    }
    return CKwzRect(left, top, right, bottom);
}

CPlvShapeComponent* TestGroupComponent::Step(CPlvShapeComponent* child, int by)
{
    const auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it == m_children.end())
        return nullptr;
    // Stepping -1 from the first child gives index -1 and is answered with null, as is stepping
    // past the last.
    const auto index = (it - m_children.begin()) + by;
    if (index < 0 || index >= static_cast<long>(m_children.size()))
        return nullptr;
    return m_children[static_cast<size_t>(index)];
}

ScopedTestShapeKind::ScopedTestShapeKind()
{
    PLVCTRLINFO::_Register(&s_testKind);
}

ScopedTestShapeKind::~ScopedTestShapeKind()
{
    PLVCTRLINFO::_Unregister(&s_testKind);
}
