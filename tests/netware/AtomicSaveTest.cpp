/*
 * Tests that SaveFavoris and SaveDialogIni replace their file atomically and carefully. A failed
 * write keeps the old content with no leftover file. An existing file keeps its permission bits, a
 * new one follows the umask, and a write-protected file is reported and left alone. Links are
 * followed to their final target and stay links. A folder or FIFO in the file's place makes the
 * save fail. Every test runs once for each file through the test parameter.
 */
#include "MemoryListView.h"
#include "TempDir.h"
#include "netware/DialogIni.h"
#include "netware/Favoris.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Makes every write past `bytes` fail, as a full disk does, even for root.
class FileSizeLimit final
{
public:
    // Lowers only the soft file-size limit and ignores SIGXFSZ, so an oversized write returns an
    // error instead of killing the test process.
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_previous);
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Restores the saved limit first, then the previous signal handler.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = SIG_DFL;
};

// lstat reports the entry itself, not what a link points at, and the mask keeps only the
// permission and special bits.
mode_t Mode(const fs::path& path)
{
    struct stat st
    {
    };
    ::lstat(path.c_str(), &st);
    return st.st_mode & 07777;
}

// Counts the entries in a folder, which shows that no temporary file was left beside the saved
// one.
std::size_t EntryCount(const fs::path& dir)
{
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), {}));
}

const std::string kOld = "ancien contenu\r\n";

// The two files the user keeps, each saved through its own function.
class AtomicSaveTest : public ::testing::TestWithParam<const char*>
{
protected:
    // Twenty favourite rows make the saved content longer than kOld, so a size limit equal to
    // kOld's length is sure to cut the write short.
    AtomicSaveTest()
    {
        for (int i = 0; i < 20; ++i) {
            const int row =
                m_favoris.InsertItem(i, "Favori " + std::to_string(i), kFavorisImageLoaded, 0);
            m_favoris.SetItemText(row, kFavorisColMatricule, "mat" + std::to_string(i));
            m_favoris.SetItemText(row, kFavorisColContexte, ".420.MONTVALOR");
        }
    }

    std::string File() const { return GetParam(); }

    // The favourites go through SaveFavoris, which picks its own file name; the other parameter
    // goes through SaveDialogIni with a 200-character text.
    SaveResult Save() const
    {
        if (File() == kGroupeIni)
            return SaveFavoris(m_favoris);
        return SaveDialogIni(File(), {1, 0, 0, 0xFFFFFF, std::string(200, 'i')});
    }

    TempDir m_dir;
    MemoryListView m_favoris;
};

// The limit equals kOld's size, so writing new, longer content must fail; the old bytes and a
// single directory entry must remain.
TEST_P(AtomicSaveTest, FailedWriteKeepsThePreviousFile)
{
    WriteBytes(File(), kOld);
    {
        const FileSizeLimit full(kOld.size());
        EXPECT_EQ(Save(), SaveResult::Failed);
    }
    EXPECT_EQ(ReadBytes(File()), kOld);
    EXPECT_EQ(EntryCount(m_dir.Path()), 1u);
}

TEST_P(AtomicSaveTest, NewFileKeepsTheOldPermissionBits)
{
    // Each mode, the write-only 0200 included, must carry over to the file that replaces the old
    // one, and the content must change each time.
    for (const mode_t mode : {0600, 0640, 0664, 0200}) {
        WriteBytes(File(), kOld);
        fs::permissions(File(), static_cast<fs::perms>(mode));
        EXPECT_EQ(Save(), SaveResult::Saved);
        EXPECT_EQ(Mode(File()), mode);
        EXPECT_NE(ReadBytes(File()), kOld);
    }
}

TEST_P(AtomicSaveTest, FirstSaveFollowsTheUmask)
{
    // With umask 027 and a creation mode of 0666, a first save gives 0640. The umask is restored
    // before any expectation runs.
    const mode_t previous = ::umask(027);
    const SaveResult result = Save();
    ::umask(previous);
    EXPECT_EQ(result, SaveResult::Saved);
    EXPECT_EQ(Mode(File()), 0640u);
}

// Write-protected on purpose: not replaced, whoever runs the program.
TEST_P(AtomicSaveTest, ReadOnlyFileIsLeftAlone)
{
    WriteBytes(File(), kOld);
    fs::permissions(File(), static_cast<fs::perms>(0444));
    EXPECT_EQ(Save(), SaveResult::ReadOnly);
    EXPECT_EQ(ReadBytes(File()), kOld);
    EXPECT_EQ(Mode(File()), 0444u);
    EXPECT_EQ(EntryCount(m_dir.Path()), 1u);
}

TEST_P(AtomicSaveTest, SymbolicLinkStaysALinkAndItsTargetIsReplaced)
{
    // The chain is File, then an absolute link, then a relative link, then the real file at 0600.
    // The save must rewrite only the real file and keep both links and its mode.
    fs::create_directories("ailleurs/fichiers");
    WriteBytes("ailleurs/fichiers/vrai.ini", kOld);
    fs::permissions("ailleurs/fichiers/vrai.ini", static_cast<fs::perms>(0600));
    // A link to a link: relative, then absolute.
    fs::create_symlink("fichiers/vrai.ini", "ailleurs/lien.ini");
    fs::create_symlink(m_dir.Path() / "ailleurs/lien.ini", File());

    EXPECT_EQ(Save(), SaveResult::Saved);
    EXPECT_TRUE(fs::is_symlink(File()));
    EXPECT_TRUE(fs::is_symlink("ailleurs/lien.ini"));
    EXPECT_EQ(fs::read_symlink(File()), m_dir.Path() / "ailleurs/lien.ini");
    EXPECT_NE(ReadBytes("ailleurs/fichiers/vrai.ini"), kOld);
    EXPECT_EQ(Mode("ailleurs/fichiers/vrai.ini"), 0600u);
    EXPECT_EQ(EntryCount("ailleurs/fichiers"), 1u); // no temporary file left anywhere
    // The working folder must hold only File and the ailleurs folder.
    EXPECT_EQ(EntryCount(m_dir.Path()), 2u);
}

TEST_P(AtomicSaveTest, BrokenOrLoopingLinksAreNotTurnedIntoFiles)
{
    // File and boucle point at each other, so resolving them never ends; the save must fail and
    // leave File a link.
    fs::create_symlink("boucle", File());
    fs::create_symlink(File(), "boucle");
    EXPECT_EQ(Save(), SaveResult::Failed);
    EXPECT_TRUE(fs::is_symlink(File()));

    // A dangling link: its target is created, the link stays.
    fs::remove(File());
    fs::create_directory("sous");
    fs::create_symlink("sous/nouveau.ini", File());
    EXPECT_EQ(Save(), SaveResult::Saved);
    EXPECT_TRUE(fs::is_symlink(File()));
    EXPECT_FALSE(ReadBytes("sous/nouveau.ini").empty());
}

// Links planted where a temporary file with a predictable name would go
// lead to a file of someone else's; saving never writes through them.
TEST_P(AtomicSaveTest, PlantedLinksAreNeverWrittenThrough)
{
    // Each planted name points at victime; a save that opened any of them would change its
    // content.
    WriteBytes("victime", "intact");
    const std::string pid = std::to_string(::getpid());
    for (const std::string& name :
         {File() + ".tmp" + pid, File() + ".tmp", File() + "~", "." + File() + ".tmp"})
        fs::create_symlink(m_dir.Path() / "victime", name);
    EXPECT_EQ(Save(), SaveResult::Saved);
    EXPECT_EQ(ReadBytes("victime"), "intact");
    EXPECT_FALSE(fs::is_symlink(File()));
}

TEST_P(AtomicSaveTest, FolderOrFifoInThePlaceOfTheFileIsKept)
{
    // A folder, then a FIFO, stands where the file goes; each save fails and the entry stays of
    // the same kind.
    fs::create_directory(File());
    EXPECT_EQ(Save(), SaveResult::Failed);
    EXPECT_TRUE(fs::is_directory(File()));
    fs::remove(File());

    ASSERT_EQ(::mkfifo(File().c_str(), 0644), 0);
    EXPECT_EQ(Save(), SaveResult::Failed);
    EXPECT_TRUE(fs::is_fifo(File()));
    EXPECT_EQ(EntryCount(m_dir.Path()), 1u);
}

// The first six characters of each file name become the test name suffix.
INSTANTIATE_TEST_SUITE_P(Files, AtomicSaveTest, ::testing::Values(kGroupeIni, "dialog.ini"),
                         [](const auto& p) { return std::string(p.param).substr(0, 6); });

// Success gives no status text. Each failure names groupe.ini and says the favourites were not
// saved, with different wording for a read-only file and for a failed write.
TEST(SaveStatusTest, SaysWhyTheFavouritesWereNotSaved)
{
    EXPECT_EQ(SaveFavorisStatus(SaveResult::Saved), "");
    for (const SaveResult result : {SaveResult::ReadOnly, SaveResult::Failed}) {
        const std::string status = SaveFavorisStatus(result);
        EXPECT_NE(status.find("groupe.ini"), std::string::npos);
        EXPECT_NE(status.find("pas sauvegard\xE9s"), std::string::npos);
    }
    EXPECT_NE(SaveFavorisStatus(SaveResult::ReadOnly), SaveFavorisStatus(SaveResult::Failed));
}

} // namespace
