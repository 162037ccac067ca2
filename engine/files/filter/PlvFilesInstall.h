// Installs the document files' makers: an engine built afterwards owns a filter manager.
#pragma once

void PlvFilesInstall();
