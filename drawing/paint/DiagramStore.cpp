/*
 * Keeps the diagrams of a sheet in one list per family and tells the watchers before one of them
 * goes. Each list pairs an owning vector with a set of addresses, and the two must change
 * together. Add and Remove pick the list from the diagram's type, while Contains asks the lists by
 * address. Replace joins the steps: watchers first, then removal, then addition. The reference
 * count decides when the store deletes itself.
 */
#include "drawing/paint/DiagramStore.h"

#include <algorithm>

#include "drawing/paint/Diagram.h"

namespace Present::Drawing {

void Diagrams::Clear()
{
    // The index goes first, so no address in it outlives its diagram.
    m_index.clear();
    m_items.clear();
}

void Diagrams::Append(std::unique_ptr<Diagram> diagram)
{
    // The address has to be taken before the move, which leaves the pointer null.
    m_index.insert(diagram.get());
    m_items.push_back(std::move(diagram));
}

bool Diagrams::Contains(const Diagram* diagram) const
{
    return m_index.count(diagram) != 0;
}

bool Diagrams::Erase(const Diagram* diagram)
{
    // Append fills both containers, so an address found in the index is also in the vector and the
    // search below cannot end empty.
    if (m_index.erase(diagram) == 0)
        return false;
    const auto found =
        std::find_if(m_items.begin(), m_items.end(), [&](const auto& item) { return item.get() == diagram; });
    m_items.erase(found);
    return true;
}

DiagramStore* DiagramStore::_Acquire(DiagramStore* store)
{
    // A new store starts at count 0, so the increment below makes its first holder number 1.
    if (!store)
        store = new DiagramStore();
    ++store->m_refCount;
    return store;
}

void DiagramStore::_Release(DiagramStore* store)
{
    if (store && --store->m_refCount == 0)
        delete store;
}

DiagramStore::~DiagramStore()
{
    m_figures.Clear();
    m_twigs.Clear();
    m_relations.Clear();
    m_outlines.Clear();
}

// A template, so that one body serves const and plain stores, with a list pointer of matching
// constness.
template <class Store>
auto DiagramStore::ListIn(Store& store, const Diagram* diagram) -> decltype(&store.m_figures)
{
    switch (diagram ? _GetDiagramFamily(diagram->GetType()) : 0) {
        case 1: return &store.m_figures;
        case 2: return &store.m_twigs;
        case 3: return &store.m_relations;
        case 4: return &store.m_outlines;
        default: return nullptr;
    }
}

Diagram* DiagramStore::Add(std::unique_ptr<Diagram> diagram)
{
    Diagrams* list = ListIn(*this, diagram.get());
    if (!list)
        return nullptr;
    // The raw pointer stays good after the move, because the list takes over the same object.
    Diagram* added = diagram.get();
    added->_SetStore(this);
    list->Append(std::move(diagram));
    return added;
}

bool DiagramStore::Remove(Diagram* diagram)
{
    // This reads the diagram's type, so the pointer must be null or name a living diagram;
    // Contains has no such need.
    Diagrams* list = ListIn(*this, diagram);
    if (!list)
        return false;
    diagram->SetDisposed(true);
    if (!list->Contains(diagram))
        return false;
    // Watchers run while the diagram still exists. They must not join or leave the store from this
    // call, since the loop walks the vector itself.
    for (Watcher* watcher : m_watchers)
        watcher->_ForgetDiagram(diagram);
    return list->Erase(diagram);
}

Diagram* DiagramStore::Replace(Diagram* old, std::unique_ptr<Diagram> replacement)
{
    if (!replacement || !Contains(old))
        return nullptr;
    // Watchers hear of the replacement before it has a store. Remove then sends them
    // _ForgetDiagram for the old one as well.
    for (Watcher* watcher : m_watchers)
        watcher->_ChangeDiagram(old, replacement.get());
    Remove(old);
    return Add(std::move(replacement));
}

bool DiagramStore::Contains(const Diagram* diagram) const
{
    return diagram && (m_figures.Contains(diagram) || m_twigs.Contains(diagram) || m_relations.Contains(diagram) ||
                       m_outlines.Contains(diagram));
}

void DiagramStore::_MoveDiagram(const Diagram* diagram)
{
    for (Watcher* watcher : m_watchers)
        watcher->_MoveDiagram(diagram);
}

bool DiagramStore::IsEmpty() const
{
    return m_figures.IsEmpty() && m_twigs.IsEmpty() && m_relations.IsEmpty() && m_outlines.IsEmpty();
}

void DiagramStore::RemoveWatcher(Watcher* watcher)
{
    // Takes out every entry of the watcher; one that was not added changes nothing.
    m_watchers.erase(std::remove(m_watchers.begin(), m_watchers.end(), watcher), m_watchers.end());
}

}  // namespace Present::Drawing
