/*
 * Blanks each ASCII control character in place, then refuses the whole text when a positive limit
 * is exceeded, calling the refusal callback first.
 */
#include "ui/OneLineValidator.h"

#include "model/Text.h"

OneLineValidator::OneLineValidator(QObject* parent, int maxChars, std::function<void()> onRefused)
    : QValidator(parent), m_nMaxChars(maxChars), m_onRefused(std::move(onRefused))
{
}

QValidator::State OneLineValidator::validate(QString& input, int& /*pos*/) const
{
    for (QChar& c : input) {
        if (c.unicode() < 0x80 && IsControlChar(static_cast<char>(c.unicode())))
            c = u' ';
    }
    // A limit of zero or less means no limit.
    if (m_nMaxChars > 0 && input.size() > m_nMaxChars) {
        if (m_onRefused)
            m_onRefused();
        return Invalid;
    }
    return Acceptable;
}
