/*
 * Builds the dialog that shows one received message at a time, above other windows: sender and
 * date labels, the text in a read-only, borderless QTextEdit, a line about the messages waiting
 * behind, and a close button that accepts the dialog. ShowMessage fills it with bounded texts,
 * sizes the text area through FitText, and updates the accessible names. It then sends an
 * accessibility alert. A factory installed once makes screen readers treat the window as an alert
 * message.
 */
#include "recepteur/MessageWindow.h"

#include "recepteur/MailboxSource.h"
#include "recepteur/MessageText.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QtMath>

namespace {

// The text area's width, counted in average characters of its font.
constexpr int kTextColumns = 45;
// Beyond this many lines, the text area keeps its height and scrolls.
constexpr int kTextLines = 10; // more scroll
// Characters shown at most: a message as send delivers it is never longer,
// and the layout of anything longer would hold the window for a long time.
constexpr qsizetype kMaxTextShown = 1024;
// The cap applied to the sender and date lines.
constexpr qsizetype kMaxHeaderShown = 120;

QLabel* PlainLabel(QWidget* parent, const char* name, const QString& accessibleName)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // Plain text, so that markup in a sender name or date is shown as written rather than
    // interpreted.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setAccessibleName(accessibleName);
    return label;
}

// Screen readers read an alert whole as it appears: its name says who sent
// the message, its description when and what.
QAccessibleInterface* AlertFactory(const QString& className, QObject* object)
{
    // Qt asks the factory about every object. Anything other than a MessageWindow widget gets
    // nullptr, so Qt uses its usual interfaces for it.
    if (className != QLatin1String(MessageWindow::staticMetaObject.className()) ||
        !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::AlertMessage);
}

} // namespace

MessageWindow::MessageWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint),
      m_sender(PlainLabel(this, "senderLabel", QStringLiteral("Expéditeur"))),
      m_sent(PlainLabel(this, "sentLabel", QStringLiteral("Envoyé le"))),
      m_text(new QTextEdit(this)),
      m_waiting(PlainLabel(this, "waitingLabel", QStringLiteral("Messages en attente"))),
      m_close(new QPushButton(QStringLiteral("&Fermer"), this))
{
    // A function-local static runs the lambda once per process, so the factory is installed once
    // however many windows are built.
    static const bool alertInstalled = [] {
        QAccessible::installFactory(AlertFactory);
        return true;
    }();
    Q_UNUSED(alertInstalled);
    setObjectName(QStringLiteral("messageWindow"));
    setWindowTitle(QStringLiteral("Message reçu"));

    auto* header = new QFormLayout;
    header->addRow(QStringLiteral("De :"), m_sender);
    header->addRow(QStringLiteral("Envoyé le :"), m_sent);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    m_text->setObjectName(QStringLiteral("messageText"));
    m_text->setAccessibleName(QStringLiteral("Message"));
    m_text->setReadOnly(true);
    // Together with setPlainText, this keeps any markup in a message as literal text.
    m_text->setAcceptRichText(false);
    // The text area never takes focus, so focus stays on the close button and Enter closes the
    // window.
    m_text->setFocusPolicy(Qt::NoFocus);
    m_text->setFrameShape(QFrame::NoFrame);
    m_text->document()->setDocumentMargin(0);
    m_text->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without a background, the text reads as part of the dialog rather than as a field.
    m_text->viewport()->setAutoFillBackground(false);
    QFont big = m_text->font();
    big.setPointSizeF(big.pointSizeF() * 1.2);
    m_text->setFont(big);
    // The width is fixed from the enlarged font; for example, 8 px per character × 45 gives 360
    // px. FitText wraps the document at this width.
    m_text->setFixedWidth(QFontMetrics(big).averageCharWidth() * kTextColumns);

    m_close->setObjectName(QStringLiteral("closeButton"));
    m_close->setAccessibleName(QStringLiteral("Fermer le message"));
    // As the default button, it takes Enter from anywhere in the dialog.
    m_close->setDefault(true);
    m_close->setAutoDefault(true);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(m_close, QDialogButtonBox::AcceptRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(line);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_waiting);
    layout->addWidget(buttons);
    // Lets the dialog shrink or grow with the fixed text height each message gets.
    layout->setSizeConstraint(QLayout::SetMinAndMaxSize);
}

void MessageWindow::ShowMessage(const ReceivedMessage& message, std::size_t waitingBehind)
{
    const QString sender = Bounded(message.sender, kMaxHeaderShown);
    const QString sent = Bounded(message.sent, kMaxHeaderShown);
    // Bounded before anything is laid out, so a long message costs at most 1024 characters of
    // layout.
    const QString text = Bounded(message.text, kMaxTextShown);
    m_sender->setText(sender);
    m_sent->setText(sent);
    m_text->setPlainText(text);
    // Must follow setPlainText, since it measures the new document.
    FitText();
    SetWaitingBehind(waitingBehind);
    // A label with a name of its own is read by that name alone: the names
    // carry the texts.
    m_sender->setAccessibleName(QStringLiteral("Expéditeur : ") + sender);
    m_sent->setAccessibleName(QStringLiteral("Envoyé le ") + sent);
    setAccessibleName(QStringLiteral("Message de ") + sender);
    // The description carries the already bounded text, so a screen reader is spared the full
    // message too.
    setAccessibleDescription(QStringLiteral("Envoyé le ") + sent + QStringLiteral(" : ") + text);
    // Focus is given before the window is shown, so the close button has it when the window
    // appears.
    m_close->setFocus();
    show();
    raise();
    activateWindow();
    // Screen readers announce the message as an alert.
    QAccessibleEvent alert(this, QAccessible::Alert);
    // Sent after show, once the window and its names exist for screen readers.
    QAccessible::updateAccessibility(&alert);
}

void MessageWindow::FitText()
{
    QTextDocument& document = *m_text->document();
    // The document's width is set to the widget's width so that its height reflects the wrapping.
    // With 20 px line spacing the cap is 200 px: a 350 px document gets 200 px and a scroll bar,
    // while a 120 px one gets 120 px and none.
    document.setTextWidth(m_text->width());
    const int lines = QFontMetrics(m_text->font()).lineSpacing() * kTextLines;
    const int height = qCeil(document.size().height());
    m_text->setFixedHeight(qMin(height, lines));
    m_text->setVerticalScrollBarPolicy(height > lines ? Qt::ScrollBarAsNeeded
                                                      : Qt::ScrollBarAlwaysOff);
}

void MessageWindow::SetWaitingBehind(std::size_t count)
{
    // Hidden when nothing waits. Otherwise, for example, 3 gives "3 autres messages attendent."
    m_waiting->setVisible(count > 0);
    m_waiting->setText(count == 1 ? QStringLiteral("Un autre message attend.")
                                  : QStringLiteral("%1 autres messages attendent.").arg(count));
    // The accessible name follows each new text, since a named label is read by its name only.
    m_waiting->setAccessibleName(m_waiting->text());
}
