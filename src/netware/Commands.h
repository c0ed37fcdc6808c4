#pragma once

#include "netware/Command.h"

#include <string>

// The utility command lines of the program, texts in Windows-1252.

// NLIST listing of `context`; an empty context lists the whole organisation.
Command NlistCommand(const std::string& context);

// SEND of `message` to `.matricule` + `context`, answer into log.txt.
Command SendCommand(const std::string& message, const std::string& matricule,
                    const std::string& context);

// SEND's reception switch: /a accepts messages, /a=n refuses them.
Command ReceptionCommand(bool accept);

// SEND's /etat: only tells the user's own reception setting.
Command ReceptionStateCommand();
