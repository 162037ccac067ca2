// Registration of the control, property, format and shape-object undo kinds, and their
// members of the makers other layers record through.
#pragma once

void PlvCtrlUndoInstall();
