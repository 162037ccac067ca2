// The pictures and attached files an open could not keep. Whatever reads the payloads of
// a file (the document's load, the importers) counts each one it has to leave without
// its data; the application clears the count before an open and tells the person after
// it when the count is not 0. The engine runs on one thread, and so does the count.
#pragma once

#include <cstdint>

class PlvLeftOutFiles {
public:
    static void Clear();
    // Counts one picture or attached file left out.
    static void Note();
    static uint32_t Count();

private:
    static uint32_t& Counter();
};
