/*
 * Checks that, once BuildCampusPlan has filled a CCegep, WorkstationNameOrNotFound maps a known
 * node address to its workstation's name and an unknown address to the Windows-1252 text Pas
 * trouvé.
 */
#include "netware/FindWorkstation.h"
#include "MemoryComboBox.h"
#include "model/CampusPlan.h"
#include "model/Cegep.h"

#include <gtest/gtest.h>

TEST(FindWorkstationTest, NamesTheWorkstationOrSaysNotFound)
{
    CCegep cegep;
    MemoryComboBox rooms;
    BuildCampusPlan(cegep, rooms);
    EXPECT_EQ(WorkstationNameOrNotFound(cegep, "172.21.1.236"), "WKS-D247-001");
    EXPECT_EQ(WorkstationNameOrNotFound(cegep, "10.9.9.9"), "Pas trouv\xE9");
}
