// The diagrams of a sheet, shared by every canvas that shows the sheet and counted by
// them: four lists by family (figures, twigs, relations, outlines) that own their
// diagrams. Canvases watch the store, so that a diagram about to be deleted or replaced
// leaves their sketches, selection and previews first.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

namespace Present::Drawing {

class Diagram;

// Owns its diagrams; clearing deletes them.
class Diagrams {
public:
    void Clear();
    bool IsEmpty() const { return m_items.empty(); }
    size_t GetSize() const { return m_items.size(); }
    void Append(std::unique_ptr<Diagram> diagram);
    bool Contains(const Diagram* diagram) const;
    // Deletes the diagram; false when it is not in the list.
    bool Erase(const Diagram* diagram);

private:
    std::vector<std::unique_ptr<Diagram>> m_items;
    // The same diagrams by address, so that a handle is checked without reading it.
    std::unordered_set<const Diagram*> m_index;
};

class DiagramStore {
public:
    // What a canvas drops before a diagram of the store goes away.
    class Watcher {
    public:
        // The diagram is about to be deleted.
        virtual void _ForgetDiagram(const Diagram* diagram) = 0;
        // The diagram is about to be replaced by another kind of the same family.
        virtual void _ChangeDiagram(Diagram* old, Diagram* replacement) = 0;
        // The diagram's geometry or shape changed, so where it may be hit did too.
        virtual void _MoveDiagram(const Diagram* diagram) = 0;

    protected:
        ~Watcher() = default;
    };

    DiagramStore(const DiagramStore&) = delete;
    DiagramStore& operator=(const DiagramStore&) = delete;

    // A new store with no reference for null; then one reference more.
    static DiagramStore* _Acquire(DiagramStore* store);
    // One reference less; the last one deletes the store and every diagram in it.
    static void _Release(DiagramStore* store);
    uint32_t GetRefCount() const { return m_refCount; }

    // Appends the diagram to its family's list and answers it; a diagram of no family
    // is not taken (and is deleted with the pointer), null.
    Diagram* Add(std::unique_ptr<Diagram> diagram);
    // Marks the diagram disposed; when it is in its list, the watchers forget it and it
    // is deleted (true).
    bool Remove(Diagram* diagram);
    // The watchers move to the replacement, the old diagram is removed and the
    // replacement added; the replacement, or null when it could not be taken.
    Diagram* Replace(Diagram* old, std::unique_ptr<Diagram> replacement);
    // By address alone: a handle may name a diagram deleted already.
    bool Contains(const Diagram* diagram) const;
    // Told by a diagram of the store whose geometry or shape changed; the watchers hear it.
    void _MoveDiagram(const Diagram* diagram);
    bool IsEmpty() const;

    void AddWatcher(Watcher* watcher) { m_watchers.push_back(watcher); }
    void RemoveWatcher(Watcher* watcher);

private:
    DiagramStore() = default;
    ~DiagramStore();
    // The list of the diagram's family; null for none.
    template <class Store>
    static auto ListIn(Store& store, const Diagram* diagram) -> decltype(&store.m_figures);

    uint32_t m_refCount = 0;
    Diagrams m_figures;
    Diagrams m_twigs;
    Diagrams m_relations;
    Diagrams m_outlines;
    std::vector<Watcher*> m_watchers;
};

}  // namespace Present::Drawing
