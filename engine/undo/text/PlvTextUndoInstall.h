// The makers through which the editing controller records the undo kinds of text,
// paragraphs, breaks, moved text and text lists.
#pragma once

// Sets this layer's members of the text and control makers, leaving the other members
// as they are. The kinds are registered by the undo layer's install step, in the order
// of all text and control kinds.
void PlvTextUndoInstall();
