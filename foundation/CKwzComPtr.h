// Holder of one reference to a COM-style interface.
//
// Assigning a raw interface pointer hands the caller's reference to the holder (no
// AddRef); assigning another holder adds a reference of its own.
#pragma once

// Holder-to-holder assignment: the new pointer gains its reference before the old one
// loses its own, so assigning the pointer already held never frees the object.
template <class I>
I* KwzComPtrAssign(I** held, I* p)
{
    if (p)
        p->AddRef();
    if (*held)
        (*held)->Release();
    *held = p;
    return p;
}

template <class I>
class CKwzComPtr {
public:
    CKwzComPtr() = default;
    // Takes over the caller's reference unless addRef asks for one of its own.
    explicit CKwzComPtr(I* p, bool addRef = false) : m_p(p)
    {
        if (addRef && m_p)
            m_p->AddRef();
    }
    CKwzComPtr(const CKwzComPtr& other) : m_p(other.m_p)
    {
        if (m_p)
            m_p->AddRef();
    }
    ~CKwzComPtr()
    {
        if (m_p)
            m_p->Release();
    }

    // Takes over the caller's reference to p; the pointer held before is released.
    CKwzComPtr& operator=(I* p)
    {
        if (m_p)
            m_p->Release();
        m_p = p;
        return *this;
    }
    CKwzComPtr& operator=(const CKwzComPtr& other)
    {
        KwzComPtrAssign(&m_p, other.m_p);
        return *this;
    }

    // Releases the old pointer and holds p; answers whether a pointer is now held.
    bool Attach(I* p, bool addRef)
    {
        if (m_p)
            m_p->Release();
        m_p = p;
        if (addRef && m_p)
            m_p->AddRef();
        return m_p != nullptr;
    }
    // Empties the holder, releasing its reference when asked; answers the pointer
    // that was held (its reference now belongs to the caller unless it was released).
    I* Detach(bool release)
    {
        I* p = m_p;
        m_p = nullptr;
        if (release && p)
            p->Release();
        return p;
    }

    I* operator->() const { return m_p; }
    operator I*() const { return m_p; }
    bool operator!() const { return m_p == nullptr; }
    // The slot itself, for calls that deliver an interface through an out parameter.
    // What is held is not released first: such calls may also read the slot.
    I** operator&() { return &m_p; }

private:
    I* m_p = nullptr;
};
