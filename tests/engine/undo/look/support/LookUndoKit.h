// The look and sign undo kinds installed for a test's life: the makers the install sets
// are put back afterwards, so no test leaves them to the next.
#pragma once

#include "engine/undo/PlvLookUndoItems.h"
#include "engine/undo/PlvSignUndoItems.h"
#include "engine/undo/PlvSomaUndoItems.h"
#include "engine/undo/look/PlvLookUndoInstall.h"

class ScopedLookUndo {
public:
    ScopedLookUndo() { PlvLookUndoInstall(); }

private:
    PlvLookUndoMaker::Scoped m_look{PlvLookUndoMaker::Get()};
    PlvSignUndoMaker::Scoped m_signs{PlvSignUndoMaker::Get()};
    PlvSomaUndoMaker::Scoped m_soma{PlvSomaUndoMaker::Get()};
};
