// Installs the attachment manager's makers: an engine built afterwards owns one.
#pragma once

void PlvAttachInstall();
