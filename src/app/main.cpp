#include "Logon.h"
#include "lorgne.h"

#include <cstdio>

int main(int argc, char** argv)
{
    // The logon goes into the environment before anything reads it: Qt (the
    // home folder), the logon information and the utilities.
    if (ApplyLogon()) {
        std::printf("Veillard : réseau de démonstration, connecté comme %s (%s, .%s)\n",
                    DemoLogon::kMatricule, DemoLogon::kNom, DemoLogon::kContexte);
        std::fflush(stdout);
    }
    CLorgneApp app(argc, argv);
    app.StartUp();
    return app.ShutDown();
}
