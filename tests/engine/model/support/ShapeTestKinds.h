// Test kinds of drawing components for shape objects: a concrete component whose
// bounding rectangle is that of its render corners, registered as a shape-component
// kind under a test id while a scope holds it, and unregistered components answering
// the ids the generic shape object treats specially ('$cvs', '$col', '$pic', '$ole').
#pragma once

#include <cstdint>
#include <vector>

#include "engine/model/shape/CPlvShapeComponent.h"
#include "engine/text/ctrl/PLVCTRLINFO.h"

inline constexpr uint32_t kTestShapeKind = PlvMakeCtrlID("$tst");

class TestShapeComponent : public CPlvShapeComponent {
public:
    explicit TestShapeComponent(uint32_t ctrlID = kTestShapeKind) : m_ctrlID(ctrlID) {}

    // The registered record for the test kind; an unregistered record for any other id.
    const PLVCTRLINFO* _GetCtrlInfo() const override;
    // The bounding box of the render corners.
    CKwzRect _GetRect(int mode) override;
    bool _HasText() override { return m_hasText; }
    void _SetOriginalCtrlID(uint32_t id) override { m_originalID = id; }

    bool m_hasText = false;
    uint32_t m_originalID = 0;

private:
    uint32_t m_ctrlID;
};

// A component made of child components, for the walks over a component tree. It does not
// own its children.
class TestGroupComponent : public TestShapeComponent {
public:
    void _Add(CPlvShapeComponent* child)
    {
        child->_SetParent(this);
        m_children.push_back(child);
    }
    int _GetChildCount() override { return static_cast<int>(m_children.size()); }
    CPlvShapeComponent* _GetFirstChild() override { return m_children.empty() ? nullptr : m_children.front(); }
    CPlvShapeComponent* _GetLastChild() override { return m_children.empty() ? nullptr : m_children.back(); }
    CPlvShapeComponent* _GetPrevSibling(CPlvShapeComponent* child) override { return Step(child, -1); }
    CPlvShapeComponent* _GetNextSibling(CPlvShapeComponent* child) override { return Step(child, 1); }

private:
    CPlvShapeComponent* Step(CPlvShapeComponent* child, int by);
    std::vector<CPlvShapeComponent*> m_children;
};

// A drawing that takes and gives the control properties handed down to it (the base
// component exchanges none), for property sets applied to its shape object.
class AcceptingDrawing : public TestShapeComponent {
public:
    bool _SetProperty(CKwzParameterSet&) override { return true; }
    bool _GetProperty(CKwzParameterSet&) override { return true; }
};

// Registers the test component kind for as long as it lives.
class ScopedTestShapeKind {
public:
    ScopedTestShapeKind();
    ~ScopedTestShapeKind();
    ScopedTestShapeKind(const ScopedTestShapeKind&) = delete;
    ScopedTestShapeKind& operator=(const ScopedTestShapeKind&) = delete;
};
