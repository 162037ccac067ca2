// A drawing context of the drawing library, as text measuring sees it: an object the
// designer makes and frees, whose text measurer measures runs of characters. Callers
// hold it by pointer and compare it by identity.
#pragma once

class IPresentContext {
public:
    virtual ~IPresentContext() = default;
};
