#include "InfoPerso.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// Sets or unsets the logon variables for one test, restoring them afterwards.
class InfoPersoTest : public testing::Test
{
protected:
    static constexpr const char* kNames[] = {"FN", "USERNAME", "CN", "COMPUTERNAME", "STA", "HOME"};

    void SetUp() override
    {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            m_saved.emplace_back(value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
    }

    void TearDown() override
    {
        for (std::size_t i = 0; i < m_saved.size(); ++i) {
            if (m_saved[i])
                ::setenv(kNames[i], m_saved[i]->c_str(), 1);
            else
                ::unsetenv(kNames[i]);
        }
    }

    std::vector<std::optional<std::string>> m_saved;
};

TEST_F(InfoPersoTest, LoadsTheSixVariables)
{
    ::setenv("FN", "Jean Doe", 1);
    ::setenv("USERNAME", "jdoe", 1);
    ::setenv("CN", "420.MONTVALOR", 1);
    ::setenv("COMPUTERNAME", "WKS-D253-005", 1);
    ::setenv("STA", "0001", 1);
    ::setenv("HOME", "/home/jdoe", 1);
    CInfoPerso info;
    info.Load();
    EXPECT_EQ(info.m_strNom, "Jean Doe");
    EXPECT_EQ(info.m_strMatricule, "jdoe");
    EXPECT_EQ(info.m_strContexte, ".420.MONTVALOR");
    EXPECT_EQ(info.m_strOrdinateur, "WKS-D253-005");
    EXPECT_EQ(info.m_strStation, "0001");
    EXPECT_EQ(info.m_strRepertoire, "/home/jdoe");
}

TEST_F(InfoPersoTest, UnsetVariablesGiveEmptyFieldsAndDotContext)
{
    CInfoPerso info("a", "b", "c", "d", "e", "f");
    EXPECT_EQ(info.m_strRepertoire, "f");
    info.Load();
    EXPECT_EQ(info.m_strContexte, ".");
    for (const std::string* field : {&info.m_strNom, &info.m_strMatricule, &info.m_strOrdinateur,
                                     &info.m_strStation, &info.m_strRepertoire})
        EXPECT_TRUE(field->empty());
}

} // namespace
