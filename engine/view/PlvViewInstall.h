// Installs the view layer's makers: every sheet made afterwards gets a view container.
#pragma once

void PlvViewInstall();
