// The application's command table: binds every command id to its command object, its
// flags, its state mask and the callback that answers its user-interface state, in four
// categories ("Test", "Viewer", "Editor", "Frame") of the application's command module.
#pragma once

// Makes every command's instance in table order and appends the rows to the module's
// four lists, each closed with an all-zero row; indexes them by id; has the engine's stop
// empty what the commands keep between runs; and gives the engine's print-information
// texts the print panel's translation. A second call does nothing. The
// application calls it at start-up, before the engine starts; a table that registered
// itself from static initialisation would be dropped with its unreferenced object.
void PlvInstallAxonTable();
