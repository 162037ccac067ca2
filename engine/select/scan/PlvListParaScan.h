// The text scan as the map model's walk over the paragraphs of a list (PlvListParaWalk.h):
// every kind of control in the text is entered.
#pragma once

// Makes the scan the engine's walk.
void PlvInstallListParaScan();
