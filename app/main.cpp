// The PloraVine program.
#include "app/PlvApplicationMain.h"

int main(int argc, char** argv)
{
    return PlvApplicationMain(argc, argv);
}
