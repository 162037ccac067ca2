// The engine's ordered tree: every node holds a copy of one value and an ordered list of
// owned child nodes; a tree is nothing but its root node, a subtree nothing but a node.
// The tree owns its nodes, each holding its value in place (a walk reads the value
// where it reads the node), never what a pointer value points to.
//
// Maps can be nested very deeply, so copying and freeing subtrees walk with explicit
// work lists instead of recursion: the depth of a tree never reaches the call stack.
// Levels can be very wide too, so every node keeps its own place among its siblings:
// stepping to a neighbour never searches the level.
#pragma once

#include <cstddef>
#include <deque>
#include <iterator>
#include <queue>
#include <stack>
#include <utility>
#include <vector>

namespace kwztcl {

template <class T, class Tree, class TreePtr, class Container, class Ptr, class Ref>
class sequential_iterator;
template <class T, class Tree, class TreePtr, class Container, class Ptr, class Ref>
class sequential_reverse_iterator;
template <class T, class Tree, class TreePtr, class Container, class SeqIt, class Ptr, class Ref>
class pre_order_descendant_iterator;
template <class T, class Tree, class TreePtr, class Container, class SeqIt, class Ptr, class Ref>
class level_order_descendant_iterator;
template <class T, class Tree, class Container, class TreePtr, class TreeRef>
class sequential_node_iterator;

// Node base: children, value slot and parent. `Tree` is the derived tree class.
template <class T, class Tree, class Container>
class CKwzBasicTree {
public:
    virtual ~CKwzBasicTree() { clear(); }

    void set(const T& value) { m_value = value; }
    T* get() { return &m_value; }
    const T* get() const { return &m_value; }
    Tree* parent() { return m_parent; }
    const Tree* parent() const { return m_parent; }
    void set_parent(Tree* node) { m_parent = node; }
    bool is_root() const { return m_parent == nullptr; }
    bool empty() const { return m_children.empty(); }
    std::size_t size() const { return m_children.size(); }
    // The node's index among its parent's children (0 for a node without a parent).
    std::size_t index_in_parent() const { return m_place; }

    // The child node at a sibling index; the iterators address children this way.
    Tree* child_at(std::size_t index) { return m_children[index]; }
    const Tree* child_at(std::size_t index) const { return m_children[index]; }

    // Exchanges the children at two sibling indexes, each with its branch. The node
    // objects stay the same, so a handle on either node stays valid; an iterator names a
    // place, so it then names the other node.
    void swap_children(std::size_t a, std::size_t b)
    {
        std::swap(m_children[a], m_children[b]);
        m_children[a]->m_place = a;
        m_children[b]->m_place = b;
    }

    // Removes and frees every child subtree; the node's own value stays.
    void clear()
    {
        std::vector<Tree*> pending(m_children.begin(), m_children.end());
        m_children.clear();
        while (!pending.empty()) {
            Tree* node = pending.back();
            pending.pop_back();
            pending.insert(pending.end(), node->m_children.begin(), node->m_children.end());
            node->m_children.clear();
            deallocate_tree_type(node);
        }
    }

    static Tree* allocate_tree_type(const Tree& node) { return new Tree(node); }
    static void deallocate_tree_type(Tree* node) { delete node; }

protected:
    explicit CKwzBasicTree(const T& value) : m_value(value) {}
    CKwzBasicTree(const CKwzBasicTree&) = delete;
    CKwzBasicTree& operator=(const CKwzBasicTree&) = delete;

    Tree* self() { return static_cast<Tree*>(this); }

    // Appends to `target` deep copies of the children of `source`, in order.
    static void copy_children(Tree& target, const Tree& source)
    {
        std::vector<std::pair<Tree*, const Tree*>> work{{&target, &source}};
        while (!work.empty()) {
            auto [into, from] = work.back();
            work.pop_back();
            for (const Tree* child : from->m_children) {
                Tree* copy = new Tree(child->m_value);
                copy->m_parent = into;
                copy->m_place = into->m_children.size();
                into->m_children.push_back(copy);
                if (!child->m_children.empty())
                    work.emplace_back(copy, child);
            }
        }
    }

    // Gives the children from index first on their places again after an insertion or
    // removal shifted them; the shift itself already costs as much.
    void renumber_from(std::size_t first)
    {
        for (std::size_t i = first; i < m_children.size(); ++i)
            m_children[i]->m_place = i;
    }

    Container m_children;
    T m_value;
    Tree* m_parent = nullptr;
    std::size_t m_place = 0;
};

template <class T>
class CKwzSequentialTree : public CKwzBasicTree<T, CKwzSequentialTree<T>, std::vector<CKwzSequentialTree<T>*>> {
    using Base = CKwzBasicTree<T, CKwzSequentialTree<T>, std::vector<CKwzSequentialTree<T>*>>;

public:
    using tree_type = CKwzSequentialTree<T>;
    using container_type = std::vector<tree_type*>;
    using iterator = sequential_iterator<T, tree_type, tree_type*, container_type, T*, T&>;
    using const_iterator = sequential_iterator<T, tree_type, const tree_type*, container_type, const T*, const T&>;
    using reverse_iterator = sequential_reverse_iterator<T, tree_type, tree_type*, container_type, T*, T&>;
    using const_reverse_iterator =
        sequential_reverse_iterator<T, tree_type, const tree_type*, container_type, const T*, const T&>;
    using pre_order_iterator =
        pre_order_descendant_iterator<T, tree_type, tree_type*, container_type, iterator, T*, T&>;
    using const_pre_order_iterator = pre_order_descendant_iterator<T, tree_type, const tree_type*, container_type,
                                                                   const_iterator, const T*, const T&>;
    using level_order_iterator =
        level_order_descendant_iterator<T, tree_type, tree_type*, container_type, iterator, T*, T&>;
    using const_level_order_iterator = level_order_descendant_iterator<T, tree_type, const tree_type*, container_type,
                                                                       const_iterator, const T*, const T&>;
    using node_iterator = sequential_node_iterator<T, tree_type, container_type, tree_type*, tree_type&>;

    explicit CKwzSequentialTree(const T& value) : Base(value) {}

    // Deep copy; the copy is free-standing (null parent) whatever the source's place.
    CKwzSequentialTree(const CKwzSequentialTree& source) : Base(source.m_value) { Base::copy_children(*this, source); }

    // Replaces value and children with copies of the source's; the parent stays.
    CKwzSequentialTree& operator=(const CKwzSequentialTree& source)
    {
        if (&source == this)
            return *this;
        if (is_inside(source)) {
            // Clearing would free the source first: copy it out before.
            CKwzSequentialTree copy(source);
            assign_from(copy);
        } else {
            assign_from(source);
        }
        return *this;
    }

    iterator begin() { return iterator(this, 0); }
    iterator end() { return iterator(this, this->size()); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, this->size()); }
    reverse_iterator rbegin() { return reverse_iterator(end()); }
    reverse_iterator rend() { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }
    node_iterator node_begin() { return node_iterator(this, 0); }
    node_iterator node_end() { return node_iterator(this, this->size()); }

    pre_order_iterator pre_order_begin() { return pre_order_iterator(this, true); }
    pre_order_iterator pre_order_end() { return pre_order_iterator(this, false); }
    const_pre_order_iterator pre_order_begin() const { return const_pre_order_iterator(this, true); }
    const_pre_order_iterator pre_order_end() const { return const_pre_order_iterator(this, false); }
    const_level_order_iterator level_order_begin() const { return const_level_order_iterator(this, true); }
    const_level_order_iterator level_order_end() const { return const_level_order_iterator(this, false); }

    void push_back(const T& value) { insert(value); }
    iterator insert(const T& value) { return insert(const_iterator(end()), value); }
    iterator insert(const CKwzSequentialTree& subtree) { return insert(const_iterator(end()), subtree); }

    // Inserts a new child before the child at `position` (appends at end()).
    iterator insert(const_iterator position, const T& value)
    {
        std::size_t index = position.index();
        auto* child = new CKwzSequentialTree(value);
        child->m_parent = this;
        this->m_children.insert(this->m_children.begin() + static_cast<std::ptrdiff_t>(index), child);
        this->renumber_from(index);
        return iterator(this, index);
    }

    iterator insert(const_iterator position, const CKwzSequentialTree& subtree)
    {
        iterator added = insert(position, subtree.m_value);
        Base::copy_children(*added.node(), subtree);
        return added;
    }

    // Removes the child at `position` with its subtree; answers the position of the next
    // sibling. A position over another node's children changes nothing.
    iterator erase(iterator position)
    {
        if (position.owner() != this)
            return end();
        std::size_t index = position.index();
        tree_type* child = this->m_children[index];
        this->m_children.erase(this->m_children.begin() + static_cast<std::ptrdiff_t>(index));
        this->renumber_from(index);
        Base::deallocate_tree_type(child);
        return iterator(this, index);
    }

    // Exchanges values and subtrees of two child nodes; the node objects, and so every
    // iterator on them, stay where they are.
    void swap_tree(iterator& a, iterator& b)
    {
        CKwzSequentialTree held(*a.node());
        *a.node() = *b.node();
        *b.node() = held;
    }

private:
    bool is_inside(const CKwzSequentialTree& node) const
    {
        for (const tree_type* up = node.parent(); up; up = up->parent())
            if (up == this)
                return true;
        return false;
    }

    void assign_from(const CKwzSequentialTree& source)
    {
        this->clear();
        this->set(source.m_value);
        Base::copy_children(*this, source);
    }
};

// The free helpers copy and compare iterators across their mutable and constant forms.
template <class To, class From>
void sequential_it_init(To& to, const From& from)
{
    to = To(from.owner(), from.index());
}
template <class A, class B>
bool sequential_it_eq(const A& a, const B& b)
{
    return a.owner() == b.owner() && a.index() == b.index();
}

// A position among the children of one node (its node list).
template <class T, class Tree, class TreePtr, class Container, class Ptr, class Ref>
class sequential_iterator {
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = Ptr;
    using reference = Ref;

    sequential_iterator() = default;
    sequential_iterator(TreePtr owner, std::size_t index) : m_owner(owner), m_index(index) {}
    template <class OTreePtr, class OPtr, class ORef>
    sequential_iterator(const sequential_iterator<T, Tree, OTreePtr, Container, OPtr, ORef>& other)
        : m_owner(other.owner()), m_index(other.index())
    {
    }
    virtual ~sequential_iterator() = default;
    sequential_iterator(const sequential_iterator&) = default;
    sequential_iterator& operator=(const sequential_iterator&) = default;

    Ref operator*() const { return *node()->get(); }
    TreePtr node() const { return m_owner->child_at(m_index); }
    TreePtr owner() const { return m_owner; }
    std::size_t index() const { return m_index; }

    sequential_iterator& operator++()
    {
        ++m_index;
        return *this;
    }
    sequential_iterator operator++(int)
    {
        sequential_iterator was = *this;
        ++m_index;
        return was;
    }
    sequential_iterator& operator--()
    {
        --m_index;
        return *this;
    }
    sequential_iterator operator--(int)
    {
        sequential_iterator was = *this;
        --m_index;
        return was;
    }
    sequential_iterator& operator+=(difference_type n)
    {
        m_index = static_cast<std::size_t>(static_cast<difference_type>(m_index) + n);
        return *this;
    }
    friend sequential_iterator operator+(sequential_iterator it, difference_type n) { return it += n; }
    friend difference_type operator-(const sequential_iterator& a, const sequential_iterator& b)
    {
        return static_cast<difference_type>(a.m_index) - static_cast<difference_type>(b.m_index);
    }
    template <class OTreePtr, class OPtr, class ORef>
    bool operator==(const sequential_iterator<T, Tree, OTreePtr, Container, OPtr, ORef>& other) const
    {
        return sequential_it_eq(*this, other);
    }

protected:
    TreePtr m_owner = nullptr;
    std::size_t m_index = 0;
};

// Walks the children backwards; its base position is one past the child it designates.
template <class T, class Tree, class TreePtr, class Container, class Ptr, class Ref>
class sequential_reverse_iterator : public sequential_iterator<T, Tree, TreePtr, Container, Ptr, Ref> {
    using Base = sequential_iterator<T, Tree, TreePtr, Container, Ptr, Ref>;

public:
    sequential_reverse_iterator() = default;
    explicit sequential_reverse_iterator(const Base& base) : Base(base) {}

    Base base() const { return Base(*this); }
    Ref operator*() const { return *node()->get(); }
    TreePtr node() const { return this->m_owner->child_at(this->m_index - 1); }
    sequential_reverse_iterator& operator++()
    {
        --this->m_index;
        return *this;
    }
    sequential_reverse_iterator operator++(int)
    {
        sequential_reverse_iterator was = *this;
        --this->m_index;
        return was;
    }
};

template <class A, class B>
void pre_order_it_init(A& to, const B& from)
{
    to.assign_from(from);
}
template <class A, class B>
bool pre_order_it_eq(const A& a, const B& b)
{
    return sequential_it_eq(a.current(), b.current()) && a.at_root() == b.at_root();
}

// Depth-first walk of a subtree: the root, then every node before its descendants.
template <class T, class Tree, class TreePtr, class Container, class SeqIt, class Ptr, class Ref>
class pre_order_descendant_iterator {
public:
    using iterator_category = std::bidirectional_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = Ptr;
    using reference = Ref;
    // A vector holds the stack: an end iterator, made for every comparison of a walk, then
    // costs no allocation (an empty deque allocates).
    using stack_type = std::stack<SeqIt, std::vector<SeqIt>>;

    pre_order_descendant_iterator() = default;
    pre_order_descendant_iterator(TreePtr root, bool atStart)
        : m_current(root, atStart ? 0 : root->size()), m_root(root), m_atRoot(atStart)
    {
    }
    template <class OTreePtr, class OSeqIt, class OPtr, class ORef>
    pre_order_descendant_iterator(
        const pre_order_descendant_iterator<T, Tree, OTreePtr, Container, OSeqIt, OPtr, ORef>& other)
    {
        pre_order_it_init(*this, other);
    }
    virtual ~pre_order_descendant_iterator() = default;
    pre_order_descendant_iterator(const pre_order_descendant_iterator&) = default;
    pre_order_descendant_iterator& operator=(const pre_order_descendant_iterator&) = default;

    Ref operator*() const { return *node()->get(); }
    TreePtr node() const { return m_atRoot ? m_root : m_current.node(); }

    pre_order_descendant_iterator& operator++()
    {
        if (m_atRoot) {
            m_atRoot = false;
            m_current = SeqIt(m_root, 0);
        } else if (m_current.node()->empty()) {
            ++m_current;
            while (!m_ancestors.empty() && m_current.index() == m_current.owner()->size()) {
                m_current = m_ancestors.top();
                m_ancestors.pop();
                ++m_current;
            }
        } else {
            m_ancestors.push(m_current);
            m_current = SeqIt(m_current.node(), 0);
        }
        return *this;
    }
    pre_order_descendant_iterator operator++(int)
    {
        pre_order_descendant_iterator was = *this;
        ++*this;
        return was;
    }

    pre_order_descendant_iterator& operator--()
    {
        if (m_current.owner() == m_root && m_current.index() == m_root->size()) {
            if (m_root->empty()) {
                m_atRoot = true;
                m_current = SeqIt(m_root, 0);
            } else {
                m_current = SeqIt(m_root, m_root->size() - 1);
                descend_to_last();
            }
        } else if (m_current.index() > 0) {
            --m_current;
            descend_to_last();
        } else if (!m_ancestors.empty()) {
            m_current = m_ancestors.top();
            m_ancestors.pop();
        } else {
            m_atRoot = true;
        }
        return *this;
    }
    pre_order_descendant_iterator operator--(int)
    {
        pre_order_descendant_iterator was = *this;
        --*this;
        return was;
    }

    template <class Other>
    bool operator==(const Other& other) const
    {
        return pre_order_it_eq(*this, other);
    }

    const SeqIt& current() const { return m_current; }
    bool at_root() const { return m_atRoot; }
    TreePtr root() const { return m_root; }
    const stack_type& ancestors() const { return m_ancestors; }

    template <class Other>
    void assign_from(const Other& other)
    {
        m_current = SeqIt(other.current());
        m_root = other.root();
        m_atRoot = other.at_root();
        // Rebuild the stack bottom-up so the ancestors keep their order.
        auto copy = other.ancestors();
        std::vector<SeqIt> reversed;
        while (!copy.empty()) {
            reversed.emplace_back(copy.top());
            copy.pop();
        }
        m_ancestors = stack_type();
        for (auto it = reversed.rbegin(); it != reversed.rend(); ++it)
            m_ancestors.push(*it);
    }

private:
    void descend_to_last()
    {
        while (!m_current.node()->empty()) {
            m_ancestors.push(m_current);
            m_current = SeqIt(m_current.node(), m_current.node()->size() - 1);
        }
    }

    SeqIt m_current;
    stack_type m_ancestors;
    TreePtr m_root = nullptr;
    bool m_atRoot = false;
};

template <class A, class B>
bool level_order_it_eq(const A& a, const B& b)
{
    return sequential_it_eq(a.current(), b.current()) && a.at_root() == b.at_root();
}

// Breadth-first walk of a subtree: the root, its children, then their children, level
// by level in the order in which the nodes were visited.
template <class T, class Tree, class TreePtr, class Container, class SeqIt, class Ptr, class Ref>
class level_order_descendant_iterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = Ptr;
    using reference = Ref;

    level_order_descendant_iterator() = default;
    level_order_descendant_iterator(TreePtr root, bool atStart)
        : m_current(root, atStart ? 0 : root->size()), m_root(root), m_atRoot(atStart)
    {
    }
    virtual ~level_order_descendant_iterator() = default;
    level_order_descendant_iterator(const level_order_descendant_iterator&) = default;
    level_order_descendant_iterator& operator=(const level_order_descendant_iterator&) = default;

    Ref operator*() const { return *node()->get(); }
    TreePtr node() const { return m_atRoot ? m_root : m_current.node(); }

    level_order_descendant_iterator& operator++()
    {
        if (m_atRoot) {
            m_atRoot = false;
            m_current = SeqIt(m_root, 0);
            return *this;
        }
        m_visited.push(m_current);
        ++m_current;
        while (m_current.index() == m_current.owner()->size()) {
            if (m_visited.empty()) {
                m_current = SeqIt(m_root, m_root->size());
                break;
            }
            TreePtr next = m_visited.front().node();
            m_visited.pop();
            if (!next->empty()) {
                m_current = SeqIt(next, 0);
                break;
            }
            if (m_visited.empty()) {
                m_current = SeqIt(m_root, m_root->size());
                break;
            }
        }
        return *this;
    }
    level_order_descendant_iterator operator++(int)
    {
        level_order_descendant_iterator was = *this;
        ++*this;
        return was;
    }

    template <class Other>
    bool operator==(const Other& other) const
    {
        return level_order_it_eq(*this, other);
    }

    const SeqIt& current() const { return m_current; }
    bool at_root() const { return m_atRoot; }

private:
    SeqIt m_current;
    std::queue<SeqIt, std::deque<SeqIt>> m_visited;
    TreePtr m_root = nullptr;
    bool m_atRoot = false;
};

template <class A, class B>
void sequential_node_it_init(A& to, const B& from)
{
    to = A(from.owner(), from.index());
}
template <class A, class B>
bool sequential_node_it_eq(const A& a, const B& b)
{
    return a.owner() == b.owner() && a.index() == b.index();
}

// A position among the children of one node that designates the child node itself.
template <class T, class Tree, class Container, class TreePtr, class TreeRef>
class sequential_node_iterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Tree;
    using difference_type = std::ptrdiff_t;
    using pointer = TreePtr;
    using reference = TreeRef;

    sequential_node_iterator() = default;
    sequential_node_iterator(TreePtr owner, std::size_t index) : m_owner(owner), m_index(index) {}

    TreePtr operator->() const { return m_owner->child_at(m_index); }
    TreeRef operator*() const { return *m_owner->child_at(m_index); }
    TreePtr owner() const { return m_owner; }
    std::size_t index() const { return m_index; }
    sequential_node_iterator& operator++()
    {
        ++m_index;
        return *this;
    }
    sequential_node_iterator operator++(int)
    {
        sequential_node_iterator was = *this;
        ++m_index;
        return was;
    }
    bool operator==(const sequential_node_iterator& other) const { return sequential_node_it_eq(*this, other); }

private:
    TreePtr m_owner = nullptr;
    std::size_t m_index = 0;
};

}  // namespace kwztcl
