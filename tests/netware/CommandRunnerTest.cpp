/*
 * Tests CommandRunner::Run, which resolves a Command's program through the public utilities folder
 * or PATH, starts it with its argument list directly, and sends its output to a new file. The
 * argdump helper prints its arguments so that tests can see what reached the program. Other tests
 * cover SendCommand and NlistCommand with hostile message texts, how FindProgram maps names, and
 * how VEILLARD_PUBLIC takes precedence over the fallback folder.
 */
#include "netware/CommandRunner.h"
#include "ScopedEnv.h"
#include "TempDir.h"
#include "netware/Commands.h"
#include "netware/PublicDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>

namespace fs = std::filesystem;

namespace {

// VEILLARD_ARGDUMP_DIR is set at build time to the folder that holds the argdump helper.
fs::path HelperDir()
{
    return VEILLARD_ARGDUMP_DIR;
}

// What argdump prints for `argv`: each argument followed by a NUL byte.
std::string Dump(const std::vector<std::string>& argv)
{
    std::string out;
    for (const std::string& arg : argv)
        out += arg + '\0';
    return out;
}

std::set<std::string> Entries(const fs::path& dir)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.insert(entry.path().filename().string());
    return names;
}

// Writes a /bin/sh script and gives the owner read, write and execute rights so that it can be
// run.
void MakeScript(const fs::path& path, const std::string& body)
{
    WriteBytes(path, "#!/bin/sh\n" + body);
    fs::permissions(path, fs::perms::owner_all);
}

// Builds a Command whose program is a public-folder path, whose output goes to out.txt, and whose
// display text is the program path.
Command Argdump(std::vector<std::string> args)
{
    return Command{"f:\\public\\argdump.exe", std::move(args), "out.txt",
                   "f:\\public\\argdump.exe"};
}

class RunnerTest : public ::testing::Test
{
protected:
    TempDir m_work;
    // VEILLARD_PUBLIC points at the helper folder, so f:\public\argdump.exe resolves to argdump
    // there.
    ScopedEnv m_public{"VEILLARD_PUBLIC", HelperDir().string()};
    CommandRunner m_runner{fs::path()};
    // argdump's first argument is expected to be the resolved path of the helper.
    const std::string m_argdump = (HelperDir() / "argdump").string();
};

// The old 5000 bytes are longer than the new output, so any leftover tail would show that the file
// was not truncated.
TEST_F(RunnerTest, OutputReplacesWhatTheFileHeld)
{
    WriteBytes("out.txt", std::string(5000, 'x'));
    m_runner.Run(Argdump({"un", "deux"}));
    EXPECT_EQ(ReadBytes("out.txt"), Dump({m_argdump, "un", "deux"}));
}

// Twenty thousand copies of the arguments make a large output. Reading it right after Run only
// matches in full if Run waited for the program to end.
TEST_F(RunnerTest, WaitsForTheProgramToEnd)
{
    const ScopedEnv repeat("ARGDUMP_REPEAT", "20000");
    m_runner.Run(Argdump({"0123456789"}));
    EXPECT_EQ(ReadBytes("out.txt").size(), 20000 * Dump({m_argdump, "0123456789"}).size());
}

TEST_F(RunnerTest, ExitStatusDoesNotMatter)
{
    const ScopedEnv status("ARGDUMP_EXIT", "7");
    m_runner.Run(Argdump({"fin"}));
    EXPECT_EQ(ReadBytes("out.txt"), Dump({m_argdump, "fin"}));
}

// For both a public-style path and a bare name, the old log is replaced by one CRLF-ended line
// that contains "introuvable : " and the program.
TEST_F(RunnerTest, MissingProgramLeavesOneLineNamingIt)
{
    for (const std::string program : {"f:\\public\\absent.exe", "absent-partout"}) {
        WriteBytes("log.txt", "ancienne r\x82ponse\r\n");
        m_runner.Run(Command{program, {"/a"}, "log.txt", program + " /a > log.txt"});
        const std::string out = ReadBytes("log.txt");
        EXPECT_EQ(out.find("\r\n"), out.size() - 2) << out;
        EXPECT_NE(out.find("introuvable : " + program), std::string::npos) << out;
    }
}

TEST_F(RunnerTest, UnwritableOutputFileRunsNothing)
{
    // A folder where the output file should go returns NoOutputFile, and the folder is kept.
    fs::create_directory("out.txt"); // a folder where the file should go
    EXPECT_EQ(m_runner.Run(Argdump({"x"})), RunOutcome::NoOutputFile);
    EXPECT_TRUE(fs::is_directory("out.txt"));
}

// Whatever stands where the output goes is replaced by a new file: a link
// never leads the answer into another file, a FIFO never blocks.
TEST_F(RunnerTest, OutputIsANewFileNeverReachedThroughALink)
{
    // The link to victime is replaced by a regular file and victime is unchanged. Then a FIFO in
    // the same place is replaced, so Run neither blocks nor writes into it.
    WriteBytes("victime", "intact");
    fs::create_symlink(m_work.Path() / "victime", "out.txt");
    EXPECT_EQ(m_runner.Run(Argdump({"x"})), RunOutcome::Ran);
    EXPECT_EQ(ReadBytes("victime"), "intact");
    EXPECT_FALSE(fs::is_symlink("out.txt"));
    EXPECT_EQ(ReadBytes("out.txt"), Dump({m_argdump, "x"}));

    fs::remove("out.txt");
    ASSERT_EQ(::mkfifo("out.txt", 0644), 0);
    EXPECT_EQ(m_runner.Run(Argdump({"y"})), RunOutcome::Ran);
    EXPECT_EQ(ReadBytes("out.txt"), Dump({m_argdump, "y"}));
}

// Texts a user might type as a message, each of which a shell would have
// turned into another program, a redirection or an expansion.
const std::vector<std::string> kHostile = {
    "\"",
    "fin\" ; touch pwned-quote ; echo \"",
    "; touch pwned-semicolon",
    "a && touch pwned-and",
    "a | touch pwned-pipe",
    "`touch pwned-backtick`",
    "$(touch pwned-dollar)",
    "%PATH% $HOME ${PATH}",
    "> pwned-redirect",
    "< /etc/passwd",
    "*",
    "-rf",
    "--help",
    "a\ntouch pwned-newline",
    [] {
        // A long run of high bytes checks that non-ASCII text reaches the program unchanged.
        std::string s;
        for (int i = 0; i < 20; ++i)
            s += "\xE9\xE0\xE8\xE7";
        return s;
    }(),
};

class HostileTextTest : public ::testing::TestWithParam<std::size_t>
{
protected:
    // send and nlist are links to argdump in the public folder. Every common shell and utility on
    // PATH is a trap script that creates "ran", so any shell use leaves a mark.
    void SetUp() override
    {
        // The utilities' folder holds argdump as send and nlist; PATH holds
        // only traps that leave a mark if any shell command ever runs.
        fs::create_directories(m_public);
        fs::create_directories(m_traps);
        for (const char* name : {"send", "nlist"})
            fs::create_symlink(HelperDir() / "argdump", m_public / name);
        for (const char* name : {"sh", "bash", "touch", "echo", "cat", "rm", "ls"})
            MakeScript(m_traps / name, ": > '" + (m_traps / "ran").string() + "'\n");
    }
    // This folder lies outside the TempDir, so it is removed by hand.
    void TearDown() override { fs::remove_all(m_outside); }

    // The process id keeps runs of this test in separate folders.
    const fs::path m_outside =
        fs::temp_directory_path() / ("veillard-hostile-" + std::to_string(::getpid()));
    const fs::path m_public = m_outside / "public";
    const fs::path m_traps = m_outside / "traps";
};

TEST_P(HostileTextTest, ReachesTheUtilityWholeAndStartsNothingElse)
{
    const std::string& text = kHostile[GetParam()];
    const TempDir work;
    const ScopedEnv publicDir("VEILLARD_PUBLIC", m_public.string());
    const ScopedEnv path("PATH", m_traps.string());
    CommandRunner runner{fs::path()};

    // The user and context join into ".jdoe.420.MONTVALOR". The text must arrive as one argument,
    // while send.text only displays the quoted command line.
    const Command send = SendCommand(text, "jdoe", ".420.MONTVALOR");
    runner.Run(send);
    EXPECT_EQ(ReadBytes("log.txt"),
              Dump({(m_public / "send").string(), text, "to", ".jdoe.420.MONTVALOR"}));
    EXPECT_EQ(send.text, "send \"" + text + "\" to .jdoe.420.MONTVALOR > log.txt");

    const Command list = NlistCommand(text);
    runner.Run(list);
    // The last NUL-ended argument that nlist received must be the text itself.
    EXPECT_EQ(ReadBytes("list.txt").substr(ReadBytes("list.txt").size() - text.size() - 1),
              text + '\0');

    // Only the two output files may exist, so no redirection or glob in the text created anything.
    EXPECT_EQ(Entries(work.Path()), (std::set<std::string>{"list.txt", "log.txt"}));
    EXPECT_FALSE(fs::exists(m_traps / "ran"));
}

INSTANTIATE_TEST_SUITE_P(Texts, HostileTextTest, ::testing::Range<std::size_t>(0, kHostile.size()));

class FindProgramTest : public ::testing::Test
{
protected:
    // tool exists in both folders, onlypath exists only on PATH, and notexec is not executable.
    void SetUp() override
    {
        fs::create_directories(m_public);
        fs::create_directories(m_path);
        MakeScript(m_public / "tool", "");
        MakeScript(m_path / "tool", "");
        MakeScript(m_path / "onlypath", "");
        WriteBytes(m_public / "notexec", "");
    }

    TempDir m_work;
    const fs::path m_public = m_work.Path() / "public";
    const fs::path m_path = m_work.Path() / "bin";
    ScopedEnv m_env{"PATH", m_path.string()};
};

TEST_F(FindProgramTest, MapsPublicNamesAndSearchesBareNames)
{
    // Public-style paths map into the public folder regardless of case, with .exe dropped. Bare
    // names try the public folder before PATH. Public-style paths never fall back to PATH.
    // Non-executable files, '..' parts, an empty stem and an empty name all give no result.
    const struct
    {
        const char* program;
        std::optional<fs::path> found;
    } cases[] = {
        {"f:\\public\\tool.exe", m_public / "tool"},
        {"F:\\PUBLIC\\TOOL.EXE", m_public / "tool"},
        {"tool", m_public / "tool"},
        {"onlypath", m_path / "onlypath"},
        {"f:\\public\\onlypath.exe", std::nullopt},
        {"f:\\public\\notexec.exe", std::nullopt},
        {"missing", std::nullopt},
        {"../public/tool", std::nullopt},
        {"f:\\public\\..\\tool.exe", std::nullopt},
        {"f:\\public\\.exe", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindProgram(c.program, m_public), c.found) << c.program;
}

TEST(PublicDirTest, EnvironmentWinsOverTheFallback)
{
    {
        const ScopedEnv env("VEILLARD_PUBLIC", "/ailleurs");
        // A non-empty VEILLARD_PUBLIC takes precedence over the folder passed to the constructor.
        EXPECT_EQ(CommandRunner(fs::path("/defaut")).PublicDir(), fs::path("/ailleurs"));
    }
    // An empty VEILLARD_PUBLIC counts as unset, so the constructor's folder is used.
    const ScopedEnv empty("VEILLARD_PUBLIC", "");
    EXPECT_EQ(CommandRunner(fs::path("/defaut")).PublicDir(), fs::path("/defaut"));
}

} // namespace
