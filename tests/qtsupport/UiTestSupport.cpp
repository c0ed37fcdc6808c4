/*
 * Helpers for widget tests. Screenshots land under VEILLARD_TEST_BUILD_DIR, or under the system
 * temporary directory when that is unset. Text is typed as one key click carrying each character.
 */
#include "UiTestSupport.h"

#include <QDir>
#include <QPixmap>
#include <QTest>
#include <QWidget>

QString SaveScreenshot(QWidget& widget, const QString& name)
{
    const QDir dir(qEnvironmentVariable("VEILLARD_TEST_BUILD_DIR", QDir::tempPath()) +
                   QStringLiteral("/screenshots"));
    dir.mkpath(QStringLiteral("."));
    const QString path = dir.filePath(name + QStringLiteral(".png"));
    widget.grab().save(path);
    return path;
}

void TypeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}
