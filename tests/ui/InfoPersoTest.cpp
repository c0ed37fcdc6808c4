/*
 * Sets the logon environment through ScopedLogon and checks that CInfoPerso::Load fills its six
 * fields from it. The name is converted from UTF-8 to Windows-1252, a dot is put before the
 * context, and fields are left empty when their variables are unset.
 */
#include "ui/InfoPerso.h"
#include "ScopedLogon.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(InfoPersoTest, LoadsTheSixVariables)
{
    // The environment is UTF-8; fields are Windows-1252.
    const ScopedLogon logon({{"FN", "H\xC3\xA9l\xC3\xA8ne C\xC3\xB4t\xC3\xA9"},
                             {"USERNAME", "jdoe"},
                             {"CN", "420.MONTVALOR"},
                             {"COMPUTERNAME", "WKS-D253-005"},
                             {"STA", "0001"},
                             {"HOME", "/home/jdoe"}});
    CInfoPerso info;
    info.Load();
    EXPECT_EQ(info.m_strNom, "H\xE9l\xE8ne C\xF4t\xE9");
    EXPECT_EQ(info.m_strMatricule, "jdoe");
    // A dot is put before CN's value; with CN unset, the context is just ".".
    EXPECT_EQ(info.m_strContexte, ".420.MONTVALOR");
    EXPECT_EQ(info.m_strOrdinateur, "WKS-D253-005");
    EXPECT_EQ(info.m_strStation, "0001");
    EXPECT_EQ(info.m_strRepertoire, "/home/jdoe");
}

TEST(InfoPersoTest, UnsetVariablesGiveEmptyFieldsAndDotContext)
{
    const ScopedLogon logon({});
    CInfoPerso info("a", "b", "c", "d", "e", "f");
    // The six-string constructor fills the fields directly, and Load then replaces each of them.
    EXPECT_EQ(info.m_strRepertoire, "f");
    info.Load();
    EXPECT_EQ(info.m_strContexte, ".");
    for (const std::string* field : {&info.m_strNom, &info.m_strMatricule, &info.m_strOrdinateur,
                                     &info.m_strStation, &info.m_strRepertoire})
        EXPECT_TRUE(field->empty());
}

} // namespace
