// The main window over an LDAP directory holding the same small network as
// the folder: the program does not change, and shows the same rows, counts
// and answers.
#include "MainWindowTest.h"
#include "PrivateSlapd.h"
#include "ScopedEnv.h"
#include "ldap/Annuaire.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The small network as LDIF, through the converter shipped with the stand-ins.
std::string SmallNetworkLdif()
{
    const std::string command = (fs::path(VEILLARD_UTILITIES_BIN_DIR) / "veillard-ldif").string() +
                                " " + (fs::current_path() / "net").string() + " > network.ldif";
    if (RunProgram({"/bin/sh", "-c", command}, "ldif.log") != 0)
        throw std::runtime_error("veillard-ldif failed: " + ReadBytes("ldif.log"));
    return ReadBytes("network.ldif");
}

class DirectoryTest : public MainWindowTest
{
protected:
    // Every row of the user list, and the status line after a listing.
    std::vector<std::string> List(int groupe)
    {
        Find<QComboBox>("groupeCombo")->setCurrentIndex(groupe);
        Probe().Click("miseAJourButton");
        std::vector<std::string> rows = {Status()};
        const IListView& users = Probe().Users();
        for (int row = 0; row < users.GetItemCount(); ++row) {
            std::string text;
            for (const int column :
                 {kColMatricule, kColPrenom, kColNom, kColNode, kColImage, kColContexte})
                text += users.GetItemText(row, column) + "|";
            rows.push_back(text);
        }
        return rows;
    }

    PrivateSlapd m_slapd{SmallNetworkLdif()};
};

TEST_F(DirectoryTest, ListsAndSendsAsOverTheFolder)
{
    Start();
    for (const int groupe : {kTous, 0, 6}) {
        const auto folder = List(groupe);
        const ScopedEnv directory("VEILLARD_ANNUAIRE", m_slapd.Uri());
        EXPECT_EQ(List(groupe), folder) << groupe;
        EXPECT_GT(folder.size(), groupe == 6 ? 0u : 1u);
    }

    const ScopedEnv directory("VEILLARD_ANNUAIRE", m_slapd.Uri());
    List(kTous);
    Probe().Users().View()->selectionModel()->select(
        Probe().Users().View()->model()->index(RowOf("4200001"), 0),
        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    Probe().FocusIn("userList");
    Find<QLineEdit>("messageEdit")->setText(QStringLiteral("Bonjour"));
    QTest::mouseClick(Find<QPushButton>("envoyerButton"), Qt::LeftButton);
    EXPECT_EQ(Status(), "Le message a \xC3\xA9t\xC3\xA9 envoy\xC3\xA9 \xC3\xA0 4200001. ");
    EXPECT_EQ(m_net.Mailbox("4200001", ".420.MONTVALOR"), "");
    annuaire::Connection admin({m_slapd.Uri(), "", ""});
    const auto messages = annuaire::ReadMessages(admin, "cn=4200001,ou=420,o=MONTVALOR");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Bonjour");
    EXPECT_EQ(messages[0].sender, "prof01");
}

// A directory that cannot be reached gives an empty listing, and the
// utility's own line says why.
TEST_F(DirectoryTest, UnreachableDirectoryIsToldInTheStatusLine)
{
    Start();
    const std::string uri = "ldapi://%2Fnonexistent%2Fslapd.sock";
    const ScopedEnv directory("VEILLARD_ANNUAIRE", uri);
    const auto rows = List(kTous);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], "Nombre d'utilisateur(s): 0 / 0 - Annuaire injoignable : " + uri);
}

} // namespace
