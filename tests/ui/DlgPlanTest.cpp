/*
 * Drives the campus plan dialog over the built-in campus with two located users, through clicks,
 * double clicks, buttons, drawing, keyboard and the accessibility interface. Each test builds
 * m_cegep with BuildCampusPlan and LocateUser and opens the dialog on it. The test then reads back
 * both the dialog's picked user and the marks and users stored in m_cegep, since the dialog
 * changes that campus in place. Parameter tables feed the hit tests, the keyboard walks and the
 * two drawing scales.
 */
#include "ui/DlgPlan.h"
#include "FakeChoosers.h"
#include "MemoryComboBox.h"
#include "UiTestSupport.h"
#include "model/CampusPlan.h"
#include "model/Cegep.h"
#include "ui/PlanSurface.h"

#include <QAccessible>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

// Indices into m_locaux, in the order BuildCampusPlan fills it. The room combo uses the same
// order, so ShowRoom takes these values directly.
constexpr int kC246 = 0;
constexpr int kC254 = 1;
constexpr int kA312 = 4;
constexpr int kBiblio = 8;

// The pen colours the drawing tests expect: blue for the square just clicked, red for an occupied
// one, black for a free one, and grey for Biblio's workstation 3, which is not listed.
const QColor kBleu(0, 0, 255);
const QColor kNoir(0, 0, 0);
const QColor kRouge(255, 0, 0);
const QColor kGris(192, 192, 192);

CUser MakeUser(const std::string& matricule, const std::string& nom, const std::string& prenom,
               const std::string& node)
{
    CUser user;
    user.m_strMatricule = matricule;
    user.m_strNom = nom;
    user.m_strPrenom = prenom;
    user.m_strNode = node;
    // Every user gets the same context, which appears last in the infos description.
    user.m_strContexte = ".241.MONTVALOR";
    return user;
}

// The built-in campus with two users located in C246: at workstation 5 and 16.
class DlgPlanTest : public ::testing::Test
{
protected:
    DlgPlanTest()
    {
        // The combo box only gives the builder somewhere to put room names. It is dropped when the
        // constructor ends.
        MemoryComboBox comboLocal;
        BuildCampusPlan(m_cegep, comboLocal);
        // LocateUser places each user by address. The fixture's comment puts these two on C246's
        // workstations 5 and 16.
        m_cegep.LocateUser("172.19.11.106",
                           MakeUser("DUPONJ", "Dupont", "J\xE9r\xF4me", "172.19.11.106"));
        m_cegep.LocateUser("172.19.11.19", MakeUser("TREMBM", "Tremblay", "Marie", "172.19.11.19"));
    }

    CDlgPlan& Open()
    {
        // Each Open replaces the previous dialog. A new one starts on C246 with nobody picked.
        m_dlg.emplace(&m_cegep, m_choosers);
        m_dlg->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&*m_dlg));
        return *m_dlg;
    }

    void ShowRoom(int nLocal)
    {
        // Changing the combo's index is how the dialog is made to show another room.
        m_dlg->findChild<QComboBox*>(QStringLiteral("roomCombo"))->setCurrentIndex(nLocal);
    }

    COrdi& Ordi(int nLocal, int i)
    {
        return m_cegep.m_locaux[static_cast<std::size_t>(nLocal)]
            .Ordis()[static_cast<std::size_t>(i)];
    }

    QPoint Centre(int nLocal, int i)
    {
        // m_ptPlan is the centre of the workstation's square, in the dialog's own coordinates.
        return {Ordi(nLocal, i).m_ptPlan.x, Ordi(nLocal, i).m_ptPlan.y};
    }

    CCegep m_cegep;
    FakeChoosers m_choosers;
    std::optional<CDlgPlan> m_dlg;
};

// ---- hit test ------------------------------------------------------------

struct HitCase
{
    const char* name;
    int nLocal;
    QPoint point;
    int nMarked;         // workstation marked afterwards, -1 for none
    const char* pszUser; // matricule picked
    bool bMessage;       // "ordi non listé ;-(" shown
};

class PlanHitTest : public DlgPlanTest, public ::testing::WithParamInterface<HitCase>
{
};

TEST_P(PlanHitTest, MarksTheSquareUnderTheClickOnly)
{
    const HitCase& c = GetParam();
    CDlgPlan& dlg = Open();
    ShowRoom(c.nLocal);
    // A mark left from before must go unless this click hits it again.
    Ordi(c.nLocal, 1).m_bMarque = true;
    QTest::mouseClick(&dlg, Qt::LeftButton, {}, c.point);

    const auto ordis = m_cegep.m_locaux[static_cast<std::size_t>(c.nLocal)].Ordis();
    for (std::size_t i = 0; i < ordis.size(); ++i) {
        // The expected marks are the one at nMarked, plus workstation 1 when it sits at (0, 0),
        // whose earlier mark is then expected to stay.
        const bool bExpected =
            static_cast<int>(i) == c.nMarked || (i == 1 && ordis[1].m_ptPlan == CPoint{});
        EXPECT_EQ(ordis[i].m_bMarque, bExpected) << "workstation " << i;
    }
    EXPECT_EQ(dlg.m_user.m_strMatricule, c.pszUser);
    EXPECT_EQ(m_choosers.m_messages,
              c.bMessage ? QStringList{QStringLiteral("ordi non listé ;-(")} : QStringList{});
}

// C246's workstation 5 is centred at (225, 250), its square is [205, 245) x [230, 270).
const HitCase kHitCases[] = {
    {"LeftEdgeHits", kC246, {205, 250}, 5, "DUPONJ", false},
    {"TopEdgeHits", kC246, {225, 230}, 5, "DUPONJ", false},
    {"LastPixelInsideHits", kC246, {244, 269}, 5, "DUPONJ", false},
    {"RightEdgeMisses", kC246, {245, 250}, -1, "", false},
    {"BottomEdgeMisses", kC246, {225, 270}, -1, "", false},
    {"BetweenSquaresMisses", kC246, {250, 250}, -1, "", false},
    {"FreeWorkstationPicksNobody", kC246, {275, 250}, 6, "", false},
    {"UnplacedWorkstationAtOriginIsNotHit", kC246, {5, 5}, -1, "", false},
    {"GreySquareAnswersNotListed", kBiblio, {350, 50}, 3, "", true},
    {"RoomWithoutPlacedWorkstations", kA312, {5, 5}, -1, "", false},
};

// Squares span the centre ± 20, including the left and top edges but not the right and bottom
// ones. Around (225, 250), x from 205 to 244 hits and 245 misses. Each case is named by its name
// field.
INSTANTIATE_TEST_SUITE_P(Points, PlanHitTest, ::testing::ValuesIn(kHitCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(DlgPlanTest, OverlappingSquaresAreAllMarkedAndTheLastOneWins)
{
    // With workstation 1 at x 225, the squares cover [205, 245) and [215, 255), so the click at x
    // 230 lies in both.
    Ordi(kC254, 2).m_ptPlan = {235, 25}; // overlaps workstation 1 at (225, 25)
    m_cegep.LocateUser("172.21.1.250", MakeUser("PREMIE", "Premier", "A", "172.21.1.250"));
    m_cegep.LocateUser("172.21.1.190", MakeUser("SECOND", "Second", "B", "172.21.1.190"));
    CDlgPlan& dlg = Open();
    ShowRoom(kC254);
    QTest::mouseClick(&dlg, Qt::LeftButton, {}, {230, 25});
    EXPECT_TRUE(Ordi(kC254, 1).m_bMarque);
    EXPECT_TRUE(Ordi(kC254, 2).m_bMarque);
    // Both squares are marked, and the user of the later workstation, workstation 2, is the one
    // picked.
    EXPECT_EQ(dlg.m_user.m_strMatricule, "SECOND");
}

TEST_F(DlgPlanTest, MarksOfOtherRoomsAndAcrossOpeningsStay)
{
    Ordi(kBiblio, 4).m_bMarque = true;
    // The click uses the dialog's own coordinates, where the plan is drawn.
    QTest::mouseClick(&Open(), Qt::LeftButton, {}, Centre(kC246, 5));
    // The marks live in m_cegep, so they remain after the dialog is destroyed.
    m_dlg.reset();
    EXPECT_TRUE(Ordi(kBiblio, 4).m_bMarque);
    EXPECT_TRUE(Ordi(kC246, 5).m_bMarque);
    // A new opening starts on C246 with nobody picked.
    CDlgPlan& dlg = Open();
    EXPECT_TRUE(dlg.m_user.IsEmpty());
    const auto* combo = dlg.findChild<QComboBox*>(QStringLiteral("roomCombo"));
    // The combo lists all NB_LOCAUX rooms, with C246 shown first.
    ASSERT_EQ(combo->count(), NB_LOCAUX);
    EXPECT_EQ(combo->currentText(), QStringLiteral("C246"));
    EXPECT_EQ(combo->itemText(kBiblio), QStringLiteral("Biblio"));
}

// ---- closing with a user -----------------------------------------------------

TEST_F(DlgPlanTest, DoubleClickOnAnOccupiedSquareClosesWithThatUser)
{
    CDlgPlan& dlg = Open();
    // A double click on an occupied square both accepts and hides the dialog.
    QTest::mouseDClick(&dlg, Qt::LeftButton, {}, Centre(kC246, 16));
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.m_user.m_strMatricule, "TREMBM");
}

TEST_F(DlgPlanTest, DoubleClickOnAFreeSquareKeepsTheDialogOpen)
{
    CDlgPlan& dlg = Open();
    QTest::mouseDClick(&dlg, Qt::LeftButton, {}, Centre(kC246, 6));
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(dlg.m_user.IsEmpty());
}

TEST_F(DlgPlanTest, OkAfterAClickKeepsTheUserPickedInAnotherRoom)
{
    CDlgPlan& dlg = Open();
    QTest::mouseClick(&dlg, Qt::LeftButton, {}, Centre(kC246, 5));
    // Showing another room does not drop the user picked in C246, and OK accepts with that user.
    ShowRoom(kA312);
    QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("okButton")), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.m_user.m_strMatricule, "DUPONJ");
    EXPECT_EQ(dlg.m_user.m_strPrenom, "J\xE9r\xF4me");
}

TEST_F(DlgPlanTest, NettoyerForgetsTheUsersOfTheRoomShownOnly)
{
    // A user in room 2, which Nettoyer must leave alone.
    m_cegep.LocateUser("172.21.1.236", MakeUser("AUTRE", "Autre", "C", "172.21.1.236"));
    CDlgPlan& dlg = Open();
    QTest::mouseClick(&dlg, Qt::LeftButton, {}, Centre(kC246, 5));
    QTest::mouseClick(dlg.findChild<QPushButton*>(QStringLiteral("nettoyerButton")),
                      Qt::LeftButton);
    EXPECT_TRUE(Ordi(kC246, 5).m_user.IsEmpty());
    EXPECT_TRUE(Ordi(kC246, 16).m_user.IsEmpty());
    // Nettoyer clears the users of the room shown but keeps its marks and the dialog's picked
    // user.
    EXPECT_TRUE(Ordi(kC246, 5).m_bMarque);
    EXPECT_EQ(dlg.m_user.m_strMatricule, "DUPONJ");
    EXPECT_EQ(Ordi(2, 1).m_user.m_strMatricule, "AUTRE");
}

// ---- drawing -------------------------------------------------------------------

bool HasInk(const QImage& image, const QRect& rect, int nScale)
{
    // Walks the rectangle in logical pixels, bottom and right included, and samples each one at
    // its scaled position. Any pixel with a grey level below 128 counts as ink.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (qGray(image.pixel(x * nScale, y * nScale)) < 128)
                return true;
    return false;
}

QImage Render(CDlgPlan& dlg, int nScale)
{
    // A pixmap nScale times larger, with that device pixel ratio, is drawn as on a high-density
    // screen. Logical point (x, y) then sits at device pixel (x × nScale, y × nScale).
    QPixmap pixmap(dlg.size() * nScale);
    pixmap.setDevicePixelRatio(nScale);
    dlg.render(&pixmap);
    return pixmap.toImage();
}

class PlanDrawTest : public DlgPlanTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(PlanDrawTest, EachSquareHasThePenOfItsState)
{
    const int nScale = GetParam();
    CDlgPlan& dlg = Open();
    QTest::mouseClick(&dlg, Qt::LeftButton, {}, Centre(kC246, 16));
    QImage image = Render(dlg, nScale);
    // The middle of each square's left edge, clear of the index text.
    const auto edge = [&](int i) {
        const QPoint c = Centre(kC246, i);
        // Centre x − 20 is the square's left edge, so this reads the pen colour rather than the
        // fill.
        return image.pixelColor((c.x() - 20) * nScale, c.y() * nScale);
    };
    EXPECT_EQ(edge(16), kBleu);
    EXPECT_EQ(edge(5), kRouge);
    EXPECT_EQ(edge(6), kNoir);
    // The login name under an occupied square, nothing under a free one.
    const QPoint c5 = Centre(kC246, 5);
    const QPoint c6 = Centre(kC246, 6);
    // A 36 × 10 band starting 21 below the centre, just under the square, where the login name is
    // drawn.
    EXPECT_TRUE(HasInk(image, {c5.x() - 18, c5.y() + 21, 36, 10}, nScale));
    EXPECT_FALSE(HasInk(image, {c6.x() - 18, c6.y() + 21, 36, 10}, nScale));
    // The picked user's four lines, and the standing note.
    EXPECT_TRUE(HasInk(image, {525, 160, 60, 100}, nScale));
    EXPECT_TRUE(HasInk(image, {195, 305, 100, 12}, nScale));

    ShowRoom(kBiblio);
    image = Render(dlg, nScale);
    const QPoint c3 = Centre(kBiblio, 3);
    // Biblio's workstation 3 is not listed, so its edge is grey.
    EXPECT_EQ(image.pixelColor((c3.x() - 20) * nScale, c3.y() * nScale), kGris);
}

// Runs every drawing check at ratios 1 and 2, named x1 and x2.
INSTANTIATE_TEST_SUITE_P(Scales, PlanDrawTest, ::testing::Values(1, 2),
                         [](const auto& param) { return "x" + std::to_string(param.param); });

TEST_F(DlgPlanTest, AClickOnEmptySpaceRemovesTheInfoLines)
{
    CDlgPlan& dlg = Open();
    QTest::mouseClick(&dlg, Qt::LeftButton, {}, Centre(kC246, 5));
    // (400, 20) hits no square, and a click there clears the pick, so the info area must be blank
    // again.
    QTest::mouseClick(&dlg, Qt::LeftButton, {}, {400, 20});
    EXPECT_FALSE(HasInk(Render(dlg, 1), {525, 160, 60, 100}, 1));
}

TEST_F(DlgPlanTest, SquaresStayLeftOfTheControlsAndInfoLinesInsideTheFrame)
{
    CDlgPlan& dlg = Open();
    int nRight = 0;
    int nBottom = 0;
    // The right and bottom edges of every placed square in every room; squares reach 20 past their
    // centre.
    for (const CLocal& local : m_cegep.m_locaux)
        for (const COrdi& ordi : local.Ordis())
            if (ordi.m_ptPlan != CPoint{}) {
                nRight = std::max(nRight, ordi.m_ptPlan.x + 20);
                nBottom = std::max(nBottom, ordi.m_ptPlan.y + 20);
            }
    // Only direct children are checked. Each of them except the plan surface must start to the
    // right of every square.
    for (const QWidget* control : dlg.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (control->objectName() != QStringLiteral("planSurface")) { // the plan's keyboard layer
            EXPECT_GT(control->x(), nRight) << control->objectName().toStdString();
        }
    EXPECT_LE(nBottom, dlg.height());

    const QRect rcInfos = dlg.findChild<QGroupBox*>(QStringLiteral("infosGroup"))->geometry();
    const int nLineHeight = QFontMetrics(QFont()).height();
    // The info lines start at (525, 160) and run 90 down plus one text line. The group box, minus
    // a one-pixel border, must contain them.
    EXPECT_TRUE(rcInfos.adjusted(1, 1, -1, -1).contains(QRect(525, 160, 40, 90 + nLineHeight)))
        << rcInfos.x() << "," << rcInfos.y() << " " << rcInfos.width() << "x" << rcInfos.height();
}

TEST_F(DlgPlanTest, Screenshot)
{
    CDlgPlan& dlg = Open();
    QTest::mouseClick(&dlg, Qt::LeftButton, {}, Centre(kC246, 5));
    const QString path = SaveScreenshot(dlg, QStringLiteral("plan"));
    EXPECT_FALSE(QImage(path).isNull());
    // A double-scale image is saved next to the first screenshot.
    EXPECT_TRUE(Render(dlg, 2).save(QFileInfo(path).dir().filePath(QStringLiteral("plan@2x.png"))));
    // The keyboard's seat framed, one to the right of the click.
    auto* surface = dlg.findChild<PlanSurface*>(QStringLiteral("planSurface"));
    surface->setFocus();
    // Focus alone marks nothing. Right then moves the keyboard's seat, and the screenshot shows it
    // framed.
    QTest::keyClick(surface, Qt::Key_Right);
    EXPECT_FALSE(QImage(SaveScreenshot(dlg, QStringLiteral("plan-keyboard"))).isNull());
}

// ---- keyboard and screen readers ---------------------------------------------

QAccessibleInterface* PlanInterface(CDlgPlan& dlg)
{
    return QAccessible::queryAccessibleInterface(
        dlg.findChild<PlanSurface*>(QStringLiteral("planSurface")));
}

QAccessibleInterface* SeatNamed(QAccessibleInterface* plan, const QString& prefix)
{
    // Finds the first seat whose accessible name starts with prefix. The trailing comma callers
    // add keeps "Poste 1," from matching "Poste 16".
    for (int i = 0; i < plan->childCount(); ++i)
        if (plan->child(i)->text(QAccessible::Name).startsWith(prefix))
            return plan->child(i);
    return nullptr;
}

TEST_F(DlgPlanTest, SeatsAreItemsNamedByNumberWorkstationAndUser)
{
    struct Case
    {
        int nLocal;
        int nSeats;
        const char* name;
    }; // nSeats -1: not counted
    const Case cases[] = {
        {kC246, 25,
         "Poste 5, WKS-C246-005, DUPONJ J\u00e9r\u00f4me Dupont"}, // workstation 0 is not placed
        {kC246, 25, "Poste 6, WKS-C246-006, libre"},
        {kBiblio, -1, "Poste 3, WKS-Biblio-003, libre, ordi non list\u00e9"},
        {kA312, 0, nullptr}, // addressed by IPX: no seat on the plan
    };
    CDlgPlan& dlg = Open();
    QAccessibleInterface* plan = PlanInterface(dlg);
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(plan->role(), QAccessible::List);
    for (const Case& c : cases) {
        ShowRoom(c.nLocal);
        const QString room =
            QString::fromLatin1(m_cegep.m_locaux[static_cast<std::size_t>(c.nLocal)].m_strLocal);
        EXPECT_EQ(plan->text(QAccessible::Name), QStringLiteral("Plan du local ") + room);
        // A negative nSeats skips the count for that room. A null name stops after the plan's name
        // and count are checked.
        if (c.nSeats >= 0) {
            EXPECT_EQ(plan->childCount(), c.nSeats) << room.toStdString();
        }
        if (!c.name)
            continue;
        const QString name = QString::fromUtf8(c.name);
        // The seat is found by the text up to the first comma plus the comma, such as "Poste 5,",
        // and its full name is then compared.
        QAccessibleInterface* seat = SeatNamed(plan, name.section(u',', 0, 0) + u',');
        ASSERT_NE(seat, nullptr) << c.name;
        EXPECT_EQ(seat->text(QAccessible::Name), name);
        EXPECT_EQ(seat->role(), QAccessible::ListItem);
    }
}

struct KeyCase
{
    const char* name;
    std::vector<Qt::Key> keys;
    int nSeat;           // the seat marked afterwards, -1 for none
    const char* pszUser; // the user picked
    bool bAccepted;
};

class PlanKeyTest : public DlgPlanTest, public ::testing::WithParamInterface<KeyCase>
{
};

// C246: workstations 1 to 6 from left to right at y = 250, 12 to 7 at y = 175;
// DUPONJ sits at 5.
TEST_P(PlanKeyTest, ArrowsPickLikeAClickAndEnterLikeADoubleClick)
{
    const KeyCase& c = GetParam();
    CDlgPlan& dlg = Open();
    auto* surface = dlg.findChild<PlanSurface*>(QStringLiteral("planSurface"));
    surface->setFocus();
    ASSERT_TRUE(surface->hasFocus());
    for (const Qt::Key key : c.keys)
        QTest::keyClick(surface, key);
    const auto ordis = m_cegep.m_locaux[kC246].Ordis();
    for (std::size_t i = 0; i < ordis.size(); ++i)
        EXPECT_EQ(ordis[i].m_bMarque, static_cast<int>(i) == c.nSeat) << "workstation " << i;
    EXPECT_EQ(dlg.m_user.m_strMatricule, c.pszUser);
    // Accepted alone is not enough: the dialog must also be hidden, which only a closing does.
    EXPECT_EQ(dlg.result() == QDialog::Accepted && !dlg.isVisible(), c.bAccepted);
    // No key sequence here may show the not-listed message.
    EXPECT_TRUE(m_choosers.m_messages.isEmpty());
}

// The keyboard's seat starts on workstation 1 without marking it. One Right reaches 2, four reach
// 5, and a Left at 1 stays there.
const KeyCase kKeyCases[] = {
    {"FocusAloneMarksNothing", {}, -1, "", false},
    {"RightWalksAlongTheRow",
     {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right},
     5,
     "DUPONJ",
     false},
    {"LeftStopsAtTheRowsEnd", {Qt::Key_Right, Qt::Key_Left, Qt::Key_Left}, 1, "", false},
    // From 2, workstations 11 and 12 are as near: the lower index wins.
    {"UpReachesTheRowAbove", {Qt::Key_Right, Qt::Key_Up}, 11, "", false},
    {"DownComesBack", {Qt::Key_Right, Qt::Key_Up, Qt::Key_Down}, 2, "", false},
    {"EndAndHome", {Qt::Key_End, Qt::Key_Home}, 1, "", false},
    {"EnterOnAnOccupiedSeatCloses",
     {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Return},
     5,
     "DUPONJ",
     true},
    {"SpaceOnAFreeSeatStaysOpen", {Qt::Key_Right, Qt::Key_Space}, 2, "", false},
};

// Each case is named by its name field.
INSTANTIATE_TEST_SUITE_P(Keys, PlanKeyTest, ::testing::ValuesIn(kKeyCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(DlgPlanTest, PressingASeatPicksItAndInfosFollow)
{
    CDlgPlan& dlg = Open();
    QAccessibleInterface* plan = PlanInterface(dlg);
    auto* infos = dlg.findChild<QGroupBox*>(QStringLiteral("infosGroup"));

    QAccessibleInterface* seat = SeatNamed(plan, QStringLiteral("Poste 16,"));
    ASSERT_NE(seat, nullptr);
    // The setFocus action picks the seat as a click would: the seat is focused and selected, its
    // user is picked, and the dialog stays open.
    seat->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    EXPECT_TRUE(seat->state().focused);
    EXPECT_TRUE(seat->state().selected);
    EXPECT_EQ(dlg.m_user.m_strMatricule, "TREMBM");
    EXPECT_TRUE(dlg.isVisible());
    // The infos group's description joins matricule, surname, first name and context, with commas
    // between them.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(infos)->text(QAccessible::Description),
              QStringLiteral("TREMBM, Tremblay, Marie, .241.MONTVALOR"));

    // A grey seat answers as a double click does, and keeps the dialog open.
    ShowRoom(kBiblio);
    seat = SeatNamed(plan, QStringLiteral("Poste 3,"));
    ASSERT_NE(seat, nullptr);
    seat->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(m_choosers.m_messages, QStringList{QStringLiteral("ordi non listé ;-(")});
    EXPECT_TRUE(Ordi(kBiblio, 3).m_bMarque);
    EXPECT_TRUE(dlg.isVisible());

    ShowRoom(kC246);
    // Pressing an occupied seat accepts the dialog, as a double click does.
    SeatNamed(plan, QStringLiteral("Poste 5,"))
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.m_user.m_strMatricule, "DUPONJ");
}

} // namespace
