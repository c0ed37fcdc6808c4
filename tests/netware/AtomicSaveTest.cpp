#include "DialogIni.h"
#include "Favoris.h"
#include "MemoryListView.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>

namespace {

// Makes every write past `bytes` fail, as a full disk does, even for root.
class FileSizeLimit final
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_previous);
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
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

} // namespace

TEST(AtomicSaveTest, FailedWriteKeepsThePreviousFile)
{
    MemoryListView favoris;
    for (int i = 0; i < 20; ++i) {
        const int row = favoris.InsertItem(i, "Favori " + std::to_string(i), kFavorisImageLoaded, 0);
        favoris.SetItemText(row, kFavorisColMatricule, "mat" + std::to_string(i));
        favoris.SetItemText(row, kFavorisColContexte, ".420.MONTVALOR");
    }
    const DialogIniValues prefs{1, 0, 0, 0xFFFFFF, std::string(200, 'i')};

    const struct
    {
        const char* file;
        std::function<bool()> save;
    } cases[] = {
        {"groupe.ini", [&] { return SaveFavoris(favoris); }},
        {"dialog.ini", [&] { return SaveDialogIni("dialog.ini", prefs); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        TempDir dir;
        const std::string old = "ancien contenu\r\n";
        WriteBytes(c.file, old);
        {
            const FileSizeLimit full(old.size());
            EXPECT_FALSE(c.save());
        }
        EXPECT_EQ(ReadBytes(c.file), old);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
    }
}
