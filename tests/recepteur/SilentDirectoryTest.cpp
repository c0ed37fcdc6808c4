// The receiver over a directory that does not answer: the window never
// waits on it, and the receiver asks less and less often.
#include "TempDir.h"
#include "recepteur/LdapMailboxSource.h"
#include "recepteur/MessageWindow.h"
#include "recepteur/Receiver.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace {

constexpr int kPatience = 10000;

std::string LdapiUri(const std::filesystem::path& socket)
{
    std::string uri = "ldapi://";
    for (const char c : socket.string())
        uri += c == '/' ? std::string("%2F") : std::string(1, c);
    return uri;
}

// A server that takes connections and never says a word: a listening
// socket in a temporary folder that nobody reads.
class SilentServer
{
public:
    explicit SilentServer(const std::filesystem::path& path) : m_path(path)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
        m_fd = socket(AF_UNIX, SOCK_STREAM, 0);
        if (m_fd < 0 || bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(m_fd, 16) != 0)
            Close();
    }
    ~SilentServer() { Close(); }

    bool IsListening() const { return m_fd >= 0; }
    std::string Uri() const { return LdapiUri(m_path); }
    // True once a client waits to be taken.
    bool HasCaller() const
    {
        pollfd waiting{m_fd, POLLIN, 0};
        return m_fd >= 0 && poll(&waiting, 1, 0) == 1;
    }
    // Closing drops the callers: their exchanges fail at once.
    void Close()
    {
        if (m_fd >= 0)
            close(m_fd);
        m_fd = -1;
    }

private:
    std::filesystem::path m_path;
    int m_fd = -1;
};

TEST(SilentDirectoryTest, WindowClosesWhileTheServerSaysNothing)
{
    TempDir dir;
    SilentServer server(dir.Path() / "s");
    ASSERT_TRUE(server.IsListening());
    LdapMailboxSource source({server.Uri(), "", ""}, "ab001", "420.MONTVALOR");
    MessageWindow window;
    Receiver receiver(source, window);
    receiver.Refresh();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.HasCaller(); }, kPatience));

    window.ShowMessage({"local", QStringLiteral("prof01"), QString(), QStringLiteral("bonjour")},
                       0);
    ASSERT_TRUE(window.isVisible());
    emit source.changed(); // as a poll or an announcement would
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.isVisible(); }, kPatience));
    // The look still waits for the server's answer, whatever has come back
    // from it so far: the window did not wait.
    QCoreApplication::processEvents();
    EXPECT_TRUE(source.LastError().empty());

    server.Close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !source.LastError().empty(); }, kPatience));
}

// Each failed look doubles the wait before the next poll, up to a ceiling.
TEST(SilentDirectoryTest, AskedLessOftenWhileTheDirectoryIsAway)
{
    TempDir dir;
    LdapMailboxSource source({LdapiUri(dir.Path() / "absent"), "", ""}, "ab001", "420.MONTVALOR");
    for (const int expected : {6000, 12000, 24000, 48000, 60000, 60000}) {
        QSignalSpy looked(&source, &LdapMailboxSource::looked);
        EXPECT_TRUE(source.Waiting().empty());
        ASSERT_TRUE(looked.wait(kPatience));
        EXPECT_EQ(source.PollMilliseconds(), expected);
    }
    EXPECT_FALSE(source.LastError().empty());
}

} // namespace
