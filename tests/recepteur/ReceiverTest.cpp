// The receiver on the folder network: messages delivered by the stand-in
// send, shown once each, in order, as plain text.
#include "recepteur/Receiver.h"
#include "MailNetwork.h"
#include "UiTestSupport.h"
#include "directory/Network.h"
#include "recepteur/FolderMailboxSource.h"
#include "recepteur/MessageWindow.h"

#include <QAccessible>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

// Long enough for a file notification on a loaded machine; never reached
// when things work.
constexpr int kPatience = 10000;

// A receiver for ab001, as veillard-recepteur starts it.
class RunningReceiver
{
public:
    // The network is loaded from the MailNetwork's directory, and the lookup of ab001 in
    // 420.MONTVALOR is dereferenced, so that user must exist. Refresh then reads what already
    // waits, which is why Queued is exact right after construction.
    explicit RunningReceiver(const MailNetwork& net)
        : m_network(*Network::Load(net.Dir())),
          m_source(m_network, *m_network.FindUser("ab001", "420.MONTVALOR")),
          m_receiver(m_source, m_window)
    {
        m_receiver.Refresh();
    }

    QString Shown(const char* label) const
    {
        return m_window.findChild<QLabel*>(QString::fromLatin1(label))->text();
    }
    QTextEdit* Text() const
    {
        return m_window.findChild<QTextEdit*>(QStringLiteral("messageText"));
    }
    bool WaitForText(const QString& text)
    {
        return QTest::qWaitFor(
            [&] { return m_window.isVisible() && Text()->toPlainText() == text; }, kPatience);
    }
    void Close(Qt::Key key = Qt::Key_Return) { QTest::keyClick(&m_window, key); }

    // Declared in construction order: the source needs the network, and the receiver needs the
    // source and the window.
    Network m_network;
    FolderMailboxSource m_source;
    MessageWindow m_window;
    Receiver m_receiver;
};

class ReceiverTest : public testing::Test
{
protected:
    MailNetwork m_net;
};

TEST_F(ReceiverTest, DeliveredMessageAppearsOnce)
{
    RunningReceiver receiver(m_net);
    EXPECT_FALSE(receiver.m_window.isVisible());
    // Made the user's own: others may deliver, not read.
    using std::filesystem::perms;
    // The owner may read and write, while group and others may only write, so they can deliver
    // without reading.
    EXPECT_EQ(std::filesystem::status(m_net.Mailbox()).permissions() & perms::all,
              perms::owner_read | perms::owner_write | perms::group_write | perms::others_write);

    ASSERT_TRUE(m_net.Send("R\xE9union \xE0 10 h"));
    ASSERT_TRUE(receiver.WaitForText(QStringLiteral("Réunion à 10 h")));
    EXPECT_EQ(receiver.Shown("senderLabel"), QStringLiteral("Demo Professeur (prof01)"));
    // Only the " à " of the sent time is checked, since the time itself varies.
    EXPECT_TRUE(receiver.Shown("sentLabel").contains(QStringLiteral(" à ")))
        << receiver.Shown("sentLabel").toStdString();
    EXPECT_FALSE(receiver.m_window.findChild<QLabel*>(QStringLiteral("waitingLabel"))->isVisible());
    EXPECT_TRUE(receiver.m_window.testAttribute(Qt::WA_WState_Visible));
    // The message window stays above other windows.
    EXPECT_TRUE(receiver.m_window.windowFlags() & Qt::WindowStaysOnTopHint);
    SaveScreenshot(receiver.m_window, QStringLiteral("message-window"));

    receiver.Close();
    EXPECT_FALSE(receiver.m_window.isVisible());
    // Later looks at the mailbox find nothing new.
    emit receiver.m_source.changed();
    receiver.m_receiver.Refresh();
    EXPECT_FALSE(receiver.m_window.isVisible());
    // Queued counts the message on screen too, so 0 means nothing is shown or waiting.
    EXPECT_EQ(receiver.m_receiver.Queued(), 0u);
}

TEST_F(ReceiverTest, StartedAfterTwoDeliveriesShowsBothInOrder)
{
    ASSERT_TRUE(m_net.Send("premier"));
    // From prof02, whose full name carries accents, to check that the sender label follows each
    // message.
    ASSERT_TRUE(m_net.Send("second", ".ab001.420.MONTVALOR", "prof02"));
    RunningReceiver receiver(m_net);

    ASSERT_TRUE(receiver.WaitForText(QStringLiteral("premier")));
    // The waiting label shows only while a further message is queued, and hides once the last one
    // is shown.
    EXPECT_EQ(receiver.Shown("waitingLabel"), QStringLiteral("Un autre message attend."));
    receiver.Close(Qt::Key_Escape);
    ASSERT_TRUE(receiver.WaitForText(QStringLiteral("second")));
    EXPECT_EQ(receiver.Shown("senderLabel"), QStringLiteral("Hélène Côté (prof02)"));
    EXPECT_FALSE(receiver.m_window.findChild<QLabel*>(QStringLiteral("waitingLabel"))->isVisible());
    receiver.Close(Qt::Key_Escape);
    EXPECT_FALSE(receiver.m_window.isVisible());
}

TEST_F(ReceiverTest, MessageArrivingMeanwhileWaitsItsTurn)
{
    RunningReceiver receiver(m_net);
    ASSERT_TRUE(m_net.Send("premier"));
    ASSERT_TRUE(receiver.WaitForText(QStringLiteral("premier")));
    ASSERT_TRUE(m_net.Send("second"));
    // Two are queued: the one on screen and the one that arrived meanwhile, which does not replace
    // it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return receiver.m_receiver.Queued() == 2; }, kPatience));
    EXPECT_EQ(receiver.Text()->toPlainText(), QStringLiteral("premier"));
    EXPECT_EQ(receiver.Shown("waitingLabel"), QStringLiteral("Un autre message attend."));
    receiver.Close();
    EXPECT_TRUE(receiver.WaitForText(QStringLiteral("second")));
}

TEST_F(ReceiverTest, ClosedMessageIsNotShownAfterARestart)
{
    ASSERT_TRUE(m_net.Send("lu"));
    ASSERT_TRUE(m_net.Send("pas encore lu"));
    {
        RunningReceiver receiver(m_net);
        ASSERT_TRUE(receiver.WaitForText(QStringLiteral("lu")));
        // Closing through the window counts like the button, and the next message follows.
        receiver.m_window.close(); // the title bar's close button
        ASSERT_TRUE(receiver.WaitForText(QStringLiteral("pas encore lu")));
        // The session ends with the second message still open.
    }
    RunningReceiver restarted(m_net);
    // Only a closed message is recorded as read, so the one open when the session ended is shown
    // again, and alone.
    EXPECT_TRUE(restarted.WaitForText(QStringLiteral("pas encore lu")));
    EXPECT_EQ(restarted.m_receiver.Queued(), 1u);
}

// The folder's notifications end with the folder; looking again now and then
// finds the mailbox once it is back, as on file systems that send none.
TEST_F(ReceiverTest, MailboxFolderMadeAgainIsWatchedAgain)
{
    RunningReceiver receiver(m_net);
    // Removing the mailboxes' folder ends its notifications. processEvents lets the source see
    // this before the next send creates the folder again.
    std::filesystem::remove_all(m_net.Dir() / "boites");
    QCoreApplication::processEvents();
    ASSERT_TRUE(m_net.Send("de retour"));
    EXPECT_TRUE(receiver.WaitForText(QStringLiteral("de retour")));
    receiver.Close();
    ASSERT_TRUE(m_net.Send("et suivi"));
    EXPECT_TRUE(receiver.WaitForText(QStringLiteral("et suivi")));
}

TEST_F(ReceiverTest, ClosingWhenTheMailboxCannotRecordItDoesNotShowItAgain)
{
    ASSERT_TRUE(m_net.Send("un"));
    RunningReceiver receiver(m_net);
    ASSERT_TRUE(receiver.WaitForText(QStringLiteral("un")));
    // A directory where the record file goes makes recording the close fail, yet the closed
    // message must stay hidden for the rest of the session.
    std::filesystem::create_directories(receiver.m_source.Mailbox().RecordPath());
    receiver.Close();
    receiver.m_receiver.Refresh();
    EXPECT_FALSE(receiver.m_window.isVisible());
    ASSERT_TRUE(m_net.Send("deux"));
    EXPECT_TRUE(receiver.WaitForText(QStringLiteral("deux")));
    // Only "deux" is queued, so "un" did not come back.
    EXPECT_EQ(receiver.m_receiver.Queued(), 1u);
}

TEST_F(ReceiverTest, NothingArrivesWhileReceptionIsOff)
{
    RunningReceiver receiver(m_net);
    m_net.SetReception(false);
    // Send is refused while reception is off, and a later look shows nothing.
    EXPECT_FALSE(m_net.Send("refus\xE9"));
    receiver.m_receiver.Refresh();
    EXPECT_FALSE(receiver.m_window.isVisible());

    m_net.SetReception(true);
    ASSERT_TRUE(m_net.Send("accept\xE9"));
    EXPECT_TRUE(receiver.WaitForText(QStringLiteral("accepté")));
}

struct HostileCase
{
    const char* name;
    std::string sent; // Windows-1252, as the program passes it to send
    QString shown;
};

class HostileTextTest : public ReceiverTest, public testing::WithParamInterface<HostileCase>
{
};

TEST_P(HostileTextTest, ShownLiterally)
{
    RunningReceiver receiver(m_net);
    ASSERT_TRUE(m_net.Send(GetParam().sent));
    ASSERT_TRUE(receiver.WaitForText(GetParam().shown))
        << receiver.Text()->toPlainText().toStdString();
    // Every label is plain text and the text box refuses rich text, so markup is shown, not
    // rendered.
    for (const char* name : {"senderLabel", "sentLabel", "waitingLabel"})
        EXPECT_EQ(receiver.m_window.findChild<QLabel*>(QString::fromLatin1(name))->textFormat(),
                  Qt::PlainText);
    EXPECT_FALSE(receiver.Text()->acceptRichText());
    // Long words wrap inside the window rather than run out of it.
    const QTextDocument& document = *receiver.Text()->document();
    // An ideal width no larger than the text width means no line runs past the view, and the
    // window stays at most 800 pixels wide.
    EXPECT_LE(document.idealWidth(), document.textWidth());
    EXPECT_LE(receiver.m_window.width(), 800);
    SaveScreenshot(receiver.m_window,
                   QStringLiteral("message-window-") + QString::fromLatin1(GetParam().name));
}

// Each control byte, tab and carriage return included, is expected as one space, so an escape
// sequence leaves "[31m" as ordinary text.
INSTANTIATE_TEST_SUITE_P(
    Table, HostileTextTest,
    testing::Values(
        HostileCase{"Bold", "<b>x</b>", QStringLiteral("<b>x</b>")},
        HostileCase{"Image", "<img src=\"x.png\">", QStringLiteral("<img src=\"x.png\">")},
        HostileCase{"Link", "<a href=\"http://x\">ici</a> &amp;",
                    QStringLiteral("<a href=\"http://x\">ici</a> &amp;")},
        HostileCase{"Controls", "a\tb\rc\x1B[31md\x7F", QStringLiteral("a b c [31md ")},
        // The five bytes Windows-1252 leaves undefined travel as C1 controls.
        HostileCase{"C1Controls", "a\x81z\x9D", QStringLiteral("a z ")},
        HostileCase{"AccentedLetters", std::string(80, '\xE9'), QString(80, QChar(0xE9))},
        HostileCase{"AccentedWords",
                    [] {
                        // Sixteen words and ten letters in Windows-1252, one byte per accented
                        // letter, to check that accented text wraps.
                        std::string text;
                        for (int i = 0; i < 16; ++i)
                            text += "\xC9t\xE9 ";
                        return text + "\xE0\xE7\xEA\xEE\xF4\xFB\xEB\xEF\xFC\xF9";
                    }(),
                    QString(QStringLiteral("Été ")).repeated(16) + QStringLiteral("àçêîôûëïüù")}),
    [](const testing::TestParamInfo<HostileCase>& param) { return std::string(param.param.name); });

// A line as send writes it, in UTF-8, for what send would never deliver.
std::string Line(const std::string& text, int number = 0)
{
    // The number is written as 16 lowercase hexadecimal digits, so numbers 1 and 255 give ...0001
    // and ...00ff and keep each line distinct. The sender is prof02, and the line ends in "\r\n".
    return "1765600000-" +
           QString::number(number, 16).rightJustified(16, QLatin1Char('0')).toStdString() +
           " | 2026-12-12 19:26:32 | prof02 | " + text + "\r\n";
}

void Append(const MailNetwork& net, const std::string& bytes)
{
    // The mailbox's folder may not exist yet if nothing has been sent.
    std::filesystem::create_directories(net.Mailbox().parent_path());
    WriteBytes(net.Mailbox(), ReadBytes(net.Mailbox()) + bytes);
}

QString Elided(qsizetype length, QChar letter = QLatin1Char('x'))
{
    // The expected form of an over-long text: its first 1024 characters, an ellipsis, then the
    // full length as the French locale writes it, followed by " caractères".
    return QString(1024, letter) + QStringLiteral("… (") +
           QLocale(QLocale::French).toString(length) + QStringLiteral(" caractères)");
}

// Written straight into the mailbox, as anyone who may deliver can.
struct WrittenCase
{
    const char* name;
    std::string text; // UTF-8
    QString shown;
};

class WrittenTextTest : public ReceiverTest, public testing::WithParamInterface<WrittenCase>
{
};

TEST_P(WrittenTextTest, ShownBoundedAndClosedByEscape)
{
    // A second line follows, so Escape is seen to close the long message and move on.
    Append(m_net, Line(GetParam().text, 1) + Line("suivant", 2));
    RunningReceiver receiver(m_net);
    ASSERT_TRUE(receiver.WaitForText(GetParam().shown))
        << receiver.Text()->toPlainText().left(200).toStdString();
    receiver.Close(Qt::Key_Escape);
    EXPECT_TRUE(receiver.WaitForText(QStringLiteral("suivant")));
}

INSTANTIATE_TEST_SUITE_P(
    Table, WrittenTextTest,
    testing::Values(
        // Overrides and isolates would show the text in another order.
        WrittenCase{"BidiControls", "a\u202Eb\u202Ac\u2066d\u2069e\u200Bf\uFEFFg",
                    QStringLiteral("a b c d e f g")},
        WrittenCase{"LongAsSendWouldRefuse", std::string(1025, 'x'), Elided(1025)},
        WrittenCase{"Of131kB", std::string(131072, 'x'), Elided(131072)},
        WrittenCase{"Of3MB", std::string(3 << 20, 'x'), Elided(3 << 20)},
        WrittenCase{"AccentsOf3MB",
                    [] {
                        // 3 << 19 = 1,572,864 two-byte é make 3 MB of bytes but half as many
                        // characters, and the length shown counts characters.
                        std::string text;
                        for (int i = 0; i < (3 << 19); ++i)
                            text += "\xC3\xA9";
                        return text;
                    }(),
                    Elided(3 << 19, QChar(0xE9))}),
    [](const testing::TestParamInfo<WrittenCase>& param) { return std::string(param.param.name); });

// The mailbox emptied while a message is on screen, then a message whose line
// is just as long: both are shown, each once.
TEST_F(ReceiverTest, MailboxEmptiedWhileAMessageIsShown)
{
    ASSERT_TRUE(m_net.Send("un"));
    RunningReceiver receiver(m_net);
    ASSERT_TRUE(receiver.WaitForText(QStringLiteral("un")));
    WriteBytes(m_net.Mailbox(), "");
    ASSERT_TRUE(m_net.Send("un"));
    // Queued reaching 2 shows the resent line was taken as new despite the emptied mailbox.
    ASSERT_TRUE(QTest::qWaitFor([&] { return receiver.m_receiver.Queued() == 2; }, kPatience));
    receiver.Close();
    EXPECT_TRUE(receiver.WaitForText(QStringLiteral("un")));
    receiver.Close();
    EXPECT_FALSE(receiver.m_window.isVisible());
    EXPECT_EQ(receiver.m_receiver.Queued(), 0u);

    // Both closes were recorded, so a restart finds nothing.
    RunningReceiver restarted(m_net);
    EXPECT_FALSE(restarted.m_window.isVisible());
    EXPECT_EQ(restarted.m_receiver.Queued(), 0u);
}

TEST_F(ReceiverTest, ManyWaitingMessagesEachShownOnce)
{
    constexpr int kCount = 5000;
    std::string lines;
    // 5000 lines numbered 0 to 4999, each line distinct.
    for (int i = 0; i < kCount; ++i)
        lines += Line("message " + std::to_string(i), i);
    Append(m_net, lines);
    RunningReceiver receiver(m_net);
    // All 5000 are queued as soon as the constructor's Refresh returns.
    ASSERT_EQ(receiver.m_receiver.Queued(), std::size_t{kCount});
    // Each close shows the next message in order. At i = 0, 1000, 2000, 3000 and 4000 a change
    // notification is emitted by hand.
    for (int i = 0; i < kCount; ++i) {
        ASSERT_EQ(receiver.Text()->toPlainText(), QStringLiteral("message %1").arg(i));
        receiver.Close(Qt::Key_Escape);
        // Looks at the mailbox between closes find nothing more.
        if (i % 1000 == 0)
            emit receiver.m_source.changed();
    }
    EXPECT_FALSE(receiver.m_window.isVisible());
    EXPECT_EQ(receiver.m_receiver.Queued(), 0u);
    RunningReceiver restarted(m_net);
    EXPECT_EQ(restarted.m_receiver.Queued(), 0u);
}

TEST_F(ReceiverTest, WindowIsNamedForScreenReaders)
{
    ASSERT_TRUE(m_net.Send("Bonjour"));
    RunningReceiver receiver(m_net);
    ASSERT_TRUE(receiver.WaitForText(QStringLiteral("Bonjour")));
    // Reads the accessible name a screen reader announces for the object.
    const auto name = [](QObject* object) {
        return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
    };
    EXPECT_EQ(name(&receiver.m_window), QStringLiteral("Message de Demo Professeur (prof01)"));
    EXPECT_EQ(name(receiver.m_window.findChild<QPushButton*>(QStringLiteral("closeButton"))),
              QStringLiteral("Fermer le message"));
    for (const char* label : {"senderLabel", "sentLabel", "waitingLabel"})
        EXPECT_FALSE(
            name(receiver.m_window.findChild<QLabel*>(QString::fromLatin1(label))).isEmpty())
            << label;
    EXPECT_EQ(name(receiver.Text()), QStringLiteral("Message"));
    // Keyboard focus starts on the close button.
    EXPECT_EQ(receiver.m_window.focusWidget(),
              receiver.m_window.findChild<QPushButton*>(QStringLiteral("closeButton")));
}

} // namespace
