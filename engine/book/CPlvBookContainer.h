// The engine's list of open books and its list of every sheet of those books. The
// containers make books and sheets and number them with the engine's counters; they add
// no reference of their own, and a book or sheet takes itself out of its list when it is
// destroyed. The engine owns both and is the only one to delete them.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/book/IPlvBookContainer.h"
#include "engine/book/PlvCursor.h"

class CPlvBook;
class CPlvSheet;
class IPlvEngine;

class CPlvBookContainer : public IPlvBookContainer {
public:
    explicit CPlvBookContainer(IPlvEngine* engine = nullptr) : m_engine(engine) {}
    // Releases every book still listed.
    ~CPlvBookContainer() override;
    CPlvBookContainer(const CPlvBookContainer&) = delete;
    CPlvBookContainer& operator=(const CPlvBookContainer&) = delete;

    PRESULT QueryInterface(const _GUID& iid, void** object) override;
    uint64_t AddRef() override { return 1; }
    uint64_t Release() override { return 1; }
    uint32_t GetBookCount() override { return static_cast<uint32_t>(m_books.size()); }
    uint32_t EnumBook() override { return PlvEnumCursor(m_books); }
    IPlvBook* NextBook(uint32_t& cursor) override;
    IPlvBook* GetBook(uint32_t bookID) override;
    IPlvBook* NewBook() override;

    IPlvEngine* _GetEngine() const { return m_engine; }
    void _SetEngine(IPlvEngine* engine) { m_engine = engine; }
    // Takes the book out of the list and tells the engine.
    void _RemoveBook(CPlvBook* book);

private:
    IPlvEngine* m_engine;
    std::vector<CPlvBook*> m_books;
};
