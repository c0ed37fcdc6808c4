/*
 * Overlays a label, owned by a line edit, on that edit's right end. The label recounts on each
 * textChanged and repositions itself whenever the edit is resized, which it learns through an
 * event filter. The label also reserves a right text margin in the edit so the typed text stays
 * clear of it.
 */
#include "ui/MessageCounter.h"

#include <QEvent>
#include <QLineEdit>

MessageCounter::MessageCounter(QLineEdit* edit, int maxChars)
    : QLabel(edit), m_pEdit(edit), m_nMaxChars(maxChars)
{
    setObjectName(QStringLiteral("messageCounter"));
    setAccessibleName(QStringLiteral("Longueur du message"));
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Clicks pass through to the edit underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setForegroundRole(QPalette::PlaceholderText);
    connect(edit, &QLineEdit::textChanged, this, &MessageCounter::Count);
    edit->installEventFilter(this);
    Count();
    Place();
}

void MessageCounter::Count()
{
    // The count is QString::size, in UTF-16 units. For example, "Bonjour" with a maximum of 80
    // shows "7/80".
    const auto used = m_pEdit->text().size();
    const int max = m_nMaxChars;
    setText(QStringLiteral("%1/%2").arg(used).arg(max));
    m_pEdit->setAccessibleDescription(QStringLiteral("%1 caractères sur %2").arg(used).arg(max));
}

void MessageCounter::Place()
{
    // Room for the longest count, so typed text never runs under it.
    const int width = fontMetrics().horizontalAdvance(QStringLiteral("%1/%1").arg(m_nMaxChars)) + 6;
    setGeometry(m_pEdit->width() - width - 2, 0, width, m_pEdit->height());
    m_pEdit->setTextMargins(0, 0, width, 0);
}

bool MessageCounter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pEdit && event->type() == QEvent::Resize)
        Place();
    return QLabel::eventFilter(watched, event);
}
