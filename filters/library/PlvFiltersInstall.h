// Installs the filter library: links its items into the process-wide list, from the
// head in the order plain text, Unicode text, XMind, FreeMind, MindManager, and fills
// the filter manager's two library slots with the foreign-map and the text library
// objects. The items live for the whole process; a second call changes nothing.
#pragma once

void PlvFiltersInstall();
