// The PloraVine program.
#include "app/application/PlvApplicationMain.h"

int main(int argc, char** argv)
{
    return PlvApplicationMain(argc, argv);
}
