/*
 * Turns stored message fields into what a window shows. DisplayTime reads the two stored time
 * formats and writes them in French. Printable blanks characters that would break a one-line
 * display. DisplaySender joins name and matricule, and Bounded cuts long text while giving its
 * full length.
 */
#include "recepteur/MessageText.h"

#include <QDateTime>
#include <QLocale>

QString DisplayTime(const std::string& stored)
{
    const QString text = QString::fromUtf8(stored);
    QDateTime time = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // The UTC form is tried only when the first format fails and the text ends in Z. For example,
    // "20261212192632Z" loses the Z, is parsed, marked UTC, then moved to local time.
    if (!time.isValid() && text.endsWith(QLatin1Char('Z'))) {
        time = QDateTime::fromString(text.chopped(1), QStringLiteral("yyyyMMddHHmmss"));
        time.setTimeSpec(Qt::UTC);
        time = time.toLocalTime();
    }
    if (!time.isValid())
        return Printable(text);
    return QLocale(QLocale::French).toString(time, QStringLiteral("d MMMM yyyy 'à' HH:mm:ss"));
}

QString Printable(QString text)
{
    // Works on UTF-16 units; surrogate halves are neither control nor format, so a pair is kept.
    for (QChar& c : text) {
        const auto category = c.category();
        // Format characters (the bidirectional overrides and isolates among
        // them) would reorder or hide what the sender wrote.
        if (category == QChar::Other_Control || category == QChar::Other_Format ||
            category == QChar::Separator_Line || category == QChar::Separator_Paragraph)
            c = QLatin1Char(' ');
    }
    return text;
}

QString DisplaySender(const std::string& matricule, const std::string& name)
{
    if (matricule.empty())
        return QStringLiteral("(expéditeur inconnu)");
    // The matricule also goes through Printable, since it comes from stored data like the name.
    const QString shown = Printable(QString::fromUtf8(matricule));
    if (name.empty())
        return shown;
    return Printable(QString::fromUtf8(name)) + QStringLiteral(" (") + shown + QLatin1Char(')');
}

QString Bounded(const QString& text, qsizetype limit)
{
    qsizetype characters = 0;
    qsizetype cut = text.size();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isLowSurrogate())
            continue;
        // Counts characters, not UTF-16 units: a low surrogate is skipped, so a pair counts once.
        // cut lands on the first character past the limit. With limit 3, "abcde" gets cut at 3,
        // the count ends at 5, and the result is "abc… (5 caractères)".
        if (characters++ == limit)
            cut = i;
    }
    // Text of exactly `limit` characters or fewer comes back unchanged, with no mark.
    if (characters <= limit)
        return text;
    return text.left(cut) + QStringLiteral("… (") + QLocale(QLocale::French).toString(characters) +
           QStringLiteral(" caractères)");
}
