// Installs the view layer's makers and services: every sheet made afterwards gets a view
// container, and the engine's pointer entry finds the default motion.
#pragma once

void PlvViewInstall();
