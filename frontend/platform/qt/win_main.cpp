// The process entry of a program built on the layer. It is linked only into
// programs that have no main of their own (tests bring theirs).
#include "win_app.h"

int main(int argc, char** argv)
{
    return AfxWinMain(argc, argv);
}
