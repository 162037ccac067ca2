// Registration of the undo kinds of text, paragraphs, breaks, moved text and text lists,
// and the makers through which the editing controller records them.
#pragma once

// Registers the kinds in their order and sets this layer's members of the text and
// control makers, leaving the other members as they are.
void PlvTextUndoInstall();
