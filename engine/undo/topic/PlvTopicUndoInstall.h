// Registers the undo item kinds of the map (topics, attached items, moves and layout)
// and installs the makers of those the controller and the model record; part of the
// undo layer's install step.
#pragma once

void PlvTopicUndoInstall();
