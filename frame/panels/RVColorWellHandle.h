// What a map window needs of a colour well that binds itself to the colour panel: whether
// it is bound now, and letting go. The panels' wells derive from it; a window keeps only
// weak references, so a well that goes away simply drops out of its window's list.
#pragma once

#include <memory>

class RVColorWellHandle {
public:
    RVColorWellHandle() : m_self(std::make_shared<RVColorWellHandle*>(this)) {}
    virtual ~RVColorWellHandle() = default;
    RVColorWellHandle(const RVColorWellHandle&) = delete;
    RVColorWellHandle& operator=(const RVColorWellHandle&) = delete;

    virtual bool isActive() const = 0;
    virtual void deactivate() = 0;
    std::weak_ptr<RVColorWellHandle*> weak() const { return m_self; }

private:
    std::shared_ptr<RVColorWellHandle*> m_self;
};
