// The program: makes the application, starts the engine through the document
// controller, opens each file named on the command line (or one new map) and runs the
// event loop; answers the program's exit status.
#pragma once

int PlvApplicationMain(int argc, char** argv);
