// Installs, for its life, the maker of sheets' view containers: every sheet made
// meanwhile gets a container that records the idle codes and removals it hears and
// passes the view calls on to its own `target` when the test gives it one, else to the
// slot's `target` once the test sets that. Declare it before the
// sheets it serves, so that it outlives them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/view/IPlvViewContainer.h"
#include "engine/view/PlvViewContainerFactory.h"

class ViewContainerSlot {
public:
    class Container : public IPlvViewContainer {
    public:
        explicit Container(ViewContainerSlot* slot) : m_slot(slot) { m_slot->made.push_back(this); }
        ~Container() override { std::erase(m_slot->made, this); }
        Container(const Container&) = delete;
        Container& operator=(const Container&) = delete;

        int32_t GetViewCount() override { return Target() != nullptr ? Target()->GetViewCount() : 0; }
        IPlvMapView* _GetViewAt(int32_t index) override
        {
            return Target() != nullptr ? Target()->_GetViewAt(index) : nullptr;
        }
        IPlvMapView* CreateView(int32_t windowID, void* argument) override
        {
            return Target() != nullptr ? Target()->CreateView(windowID, argument) : nullptr;
        }
        void ReleaseViews(int32_t viewID) override
        {
            removed.push_back(viewID);
            if (Target() != nullptr)
                Target()->ReleaseViews(viewID);
        }
        void _OnIdle(int32_t code) override { idleCodes.push_back(code); }
        uint32_t _GetBusyState() override { return busy; }
        void _SetBusyState(uint32_t state) override { busy = state; }

        std::vector<int32_t> idleCodes;
        uint32_t busy = 0;
        std::vector<int32_t> removed;
        IPlvViewContainer* target = nullptr;

    private:
        IPlvViewContainer* Target() const { return target != nullptr ? target : m_slot->target; }
        ViewContainerSlot* m_slot;
    };

    ViewContainerSlot() : m_outer(Current()), m_installed(&Make) { Current() = this; }
    ~ViewContainerSlot() { Current() = m_outer; }
    ViewContainerSlot(const ViewContainerSlot&) = delete;
    ViewContainerSlot& operator=(const ViewContainerSlot&) = delete;

    IPlvViewContainer* target = nullptr;
    // The containers alive, in the order they were made.
    std::vector<Container*> made;

private:
    static ViewContainerSlot*& Current()
    {
        static ViewContainerSlot* current = nullptr;
        return current;
    }
    static IPlvViewContainer* Make(CPlvSheet*) { return new Container(Current()); }

    ViewContainerSlot* m_outer;
    PlvViewContainerFactory::Scoped m_installed;
};
