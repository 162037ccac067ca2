// A temporary editing controller of the command's map for one step of a command: it
// starts with a copy of the command controller's caret and selection, and its caret
// moves and edits leave the view's own caret and selection where they were, while its
// undo items fall into the run's undo group. Released when the holder goes.
#pragma once

#include "foundation/CKwzComPtr.h"

class CPlvMarker;
class CPlvRange;
class IPlvMarker;

class CPlvChildMarker {
public:
    explicit CPlvChildMarker(IPlvMarker* parent);
    CPlvChildMarker(const CPlvChildMarker&) = delete;
    CPlvChildMarker& operator=(const CPlvChildMarker&) = delete;

    // Null when the parent is null or could not make one.
    CPlvMarker* _GetMarker() const { return m_child; }
    CPlvRange* _GetRange() const;
    explicit operator bool() const { return m_child != nullptr; }

private:
    CKwzComPtr<IPlvMarker> m_holder;
    CPlvMarker* m_child = nullptr;
};
