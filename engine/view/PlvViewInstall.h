// Installs the view layer's makers and services: every sheet made afterwards gets a view
// container, the engine's pointer entry finds the default motion and the views' pointer-mode
// command finds the relationship motion.
#pragma once

void PlvViewInstall();
