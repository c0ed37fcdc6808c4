// The list model under Qt's own model checker, through every change the
// window makes: inserting, replacing all rows, editing, removing, clearing.
#include "ui/ListModel.h"

#include <QAbstractItemModelTester>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace {

QStringList g_failures;
QtMessageHandler g_previous = nullptr;

// The checker reports each broken rule as a warning of its own category.
void CollectFailures(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (context.category && qstrcmp(context.category, "qt.modeltest") == 0) {
        g_failures.append(message);
        return;
    }
    if (g_previous)
        g_previous(type, context, message);
}

class ListModelTest : public ::testing::Test
{
protected:
    ListModelTest() { g_previous = qInstallMessageHandler(CollectFailures); }
    ~ListModelTest() override { qInstallMessageHandler(g_previous); }

    ListModel m_model{
        {QStringLiteral("Matricule"), QStringLiteral("Nom"), QStringLiteral("Contexte")}, 2};
    QAbstractItemModelTester m_tester{&m_model,
                                      QAbstractItemModelTester::FailureReportingMode::Warning};
};

TEST_F(ListModelTest, EveryChangeKeepsTheModelConsistent)
{
    g_failures.clear();
    m_model.SetRecipientColumns(0, 2);
    m_model.Insert(0, "prof02", 2, 7);
    m_model.Insert(0, "prof01", 3, 8);
    m_model.Insert(5, "prof03", 2, 9); // past the end: appended
    m_model.SetText(1, 1, "Lefebvre");
    m_model.SetText(1, 2, ".PROFESSEURS.MONTVALOR");
    m_model.SetImage(2, 1);
    m_model.SetAnswer(1, "Le message a \xE9t\xE9 envoy\xE9");
    m_model.SetLabelEditHandler(
        [this](int row, const std::string& text) { m_model.SetText(row, 0, text); });
    m_model.setData(m_model.index(0, 0), QStringLiteral("nouveau"), Qt::EditRole);
    m_model.SetRows({{{"a", "A", ".X"}, 2, 1}, {{"b"}, 2, 2}, {{"c", "C"}, 3, 3}});
    EXPECT_EQ(m_model.rowCount(), 3);
    m_model.Remove(1);
    m_model.Remove(7); // no such row
    EXPECT_EQ(m_model.rowCount(), 2);
    m_model.SetRows({});
    m_model.Insert(0, "seul", 2, 0);
    m_model.Clear();
    EXPECT_EQ(m_model.rowCount(), 0);
    EXPECT_TRUE(g_failures.isEmpty()) << g_failures.join(QStringLiteral("\n")).toStdString();
}

} // namespace
