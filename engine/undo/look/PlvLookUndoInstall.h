// The undo kinds of a map's look and its signs: registered in their order (after the
// text and control kinds, before the topic kinds), with the makers through which the
// editing controller, its sign manager handler and its presentation handlers record them.
#pragma once

void PlvLookUndoInstall();
