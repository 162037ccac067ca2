// The members of the makers other layers record the control, property, format and
// shape-object undo kinds through. The kinds are registered by the undo layer's install
// step, in the order of all text and control kinds.
#pragma once

void PlvCtrlUndoInstall();
