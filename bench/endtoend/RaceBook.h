// What the benchmarks that drive the engine through its flat entry points share: the
// engine started once on the end-to-end host, a book's first sheet shown in a window of
// the host, and books of a size grown from the default template and saved once.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>

#include "engine/book/CPlvBook.h"
#include "engine/book/CPlvSheet.h"
#include "engine/book/IPlvBookContainer.h"
#include "engine/edit/IPlvMarker.h"
#include "engine/layout/PlvMapFormatting.h"
#include "engine/model/nerve/CPlvRootNerve.h"
#include "engine/shell/PlvEngineLocator.h"
#include "engine/shell/host/PlvEnginePortal.h"
#include "engine/shell/services/PlvBookServices.h"
#include "tests/engine/endtoend/support/EngineHost.h"

// The engine, started once for the whole run and stopped at exit before anything it
// started is torn down.
inline EngineHost& RaceHost()
{
    static EngineHost* host = [] {
        auto* made = new EngineHost;
        made->Start();
        std::atexit([] { RaceHost().Stop(); });
        return made;
    }();
    return *host;
}

inline bool ShowInWindow(uint32_t book, int32_t window)
{
    uint32_t cursor = PlvEnumSheet(book);
    const uint32_t sheet = PlvNextSheetID(book, cursor);
    int32_t view = 0;
    return PlvCreateView(book, sheet, window, 0, 0, EngineHost::kWindowWidth, EngineHost::kWindowHeight, &view) ==
           KWZ_S_OK;
}

// The map of the book's first sheet; null when there is none.
inline CPlvRootNerve* FirstMapOf(uint32_t bookID)
{
    auto* book = dynamic_cast<CPlvBook*>(PlvGetEngineInline()->_GetBookContainer()->GetBook(bookID));
    return book != nullptr && book->GetSheetCount() > 0 ? book->_GetSheet(0)->_GetRootNerve() : nullptr;
}

// Adds one topic below parent and answers it.
using RaceTopicMaker = std::function<CPlvNeuron*(CPlvRootNerve& map, CPlvNeuron* parent)>;

// Branches of branches of leaves under the central topic, about `topics` in all.
inline void GrowBranches(CPlvRootNerve& map, int topics, const RaceTopicMaker& add)
{
    const int branches = topics >= 20000 ? 20 : 10;
    const int leaves = topics / (branches * branches) - 1;
    CPlvNeuron* head = map._GetHeadNeuron();
    for (int b = 0; b < branches; ++b) {
        CPlvNeuron* branch = add(map, head);
        for (int s = 0; s < branches; ++s) {
            CPlvNeuron* sub = add(map, branch);
            for (int l = 0; l < leaves; ++l)
                add(map, sub);
        }
    }
    map._UpdateLink();
}

// The book of the size saved under the host's folder as prefix + topics + ".qdm", grown
// by add (shown in the window, laid out first when asked) on first use.
inline const std::wstring& SavedRaceBook(const std::string& prefix, int topics, int32_t window, bool layOut,
                                         const RaceTopicMaker& add)
{
    static std::map<std::string, std::wstring> made;
    const std::string name = prefix + std::to_string(topics) + ".qdm";
    auto found = made.find(name);
    if (found != made.end())
        return found->second;
    const std::wstring path = RaceHost().Path(name.c_str());
    uint32_t book = 0;
    if (PlvNewBookFromTheme(&book, nullptr) == KWZ_S_OK && ShowInWindow(book, window)) {
        GrowBranches(*FirstMapOf(book), topics, add);
        if (layOut)
            PlvDoMappingTo(FirstMapOf(book), nullptr, nullptr, false);
        PlvSaveBook(book, path.c_str(), true, nullptr);
        PlvCloseBook(book);
    }
    return made.emplace(name, path).first->second;
}
