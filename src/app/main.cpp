#include "app/lorgne.h"
#include "netware/Logon.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    // The logon goes into the environment before anything reads it: Qt (the
    // home folder), the logon information and the utilities.
    std::string startNote;
    if (ApplyLogon()) {
        std::printf("Veillard : réseau de démonstration, connecté comme %s (%s, .%s)\n",
                    DemoLogon::kMatricule, DemoLogon::kNom, DemoLogon::kContexte);
        std::fflush(stdout);
        // The status line speaks Windows-1252.
        startNote =
            std::string("R\xE9seau de d\xE9monstration : vous \xEAtes ") + DemoLogon::kMatricule;
    }
    CLorgneApp app(argc, argv);
    app.StartUp(std::move(startNote));
    return app.ShutDown();
}
