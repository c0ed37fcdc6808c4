#include "lorgne.h"

int main(int argc, char** argv)
{
    CLorgneApp app(argc, argv);
    app.StartUp();
    return app.ShutDown();
}
