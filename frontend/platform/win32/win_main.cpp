// The process entry of a program built on the layer. It is linked only into
// programs that have no main of their own (tests bring theirs); the program is
// linked as a windowed one, so no console opens with it.
#include "win_app.h"

int main(int argc, char** argv)
{
    return AfxWinMain(argc, argv);
}
