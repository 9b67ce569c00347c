// The company's call-centre parameters and the kind boxes kept between uses.
#include "ConsoleFixture.h"

#include "dataset/ClientDataSet.h"
#include "dataset/Query.h"
#include "framework/ToolButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTest>

using namespace contest;

class ConsoleSettings : public ConsoleTest {};

TEST_F(ConsoleSettings, ACompanyWithoutCallCentreParametersShowsOnlyTheAgentsOwnCustomers)
{
    TF_Telemarketing &console = openConsole();
    EXPECT_TRUE(console.ckbTodosClientes->isVisible());
    // The click lands near the left edge, on the tick itself. By default mouseClick aims at the
    // widget's centre, which can miss a check box that is wider than its caption.
    QTest::mouseClick(console.ckbTodosClientes, Qt::LeftButton, {}, QPoint(6, console.ckbTodosClientes->height() / 2));
    // The box has to be ticked before the company changes, or its being unticked afterwards would
    // prove nothing.
    ASSERT_TRUE(console.ckbTodosClientes->isChecked());
    EXPECT_FALSE(console.ckbMeusClientes->isChecked());

    // Company 2 has no call-centre parameters.
    console.DBLookupComboBox1->setFocus();
    QTest::keyClick(console.DBLookupComboBox1, Qt::Key_Down);
    // Key_Down only moves to the next entry, so the test depends on company 2 following the first
    // one in the list.
    ASSERT_EQ(console.DBLookupComboBox1->currentData().toDouble(), 2.0);
    EXPECT_FALSE(console.ckbTodosClientes->isVisible());
    EXPECT_FALSE(console.ckbTodosClientes->isChecked());
    EXPECT_TRUE(console.ckbMeusClientes->isChecked());
    EXPECT_FALSE(console.ckbMeusClientes->isEnabled());
    // The queue was loaded again for the agent's own customers.
    const QDate monday = today().addDays(1 - today().dayOfWeek());
    // The parameters show that the query itself was narrowed, which the row count alone could not
    // tell from a filter on the loaded rows.
    EXPECT_EQ(console.Q_Telemarketing->paramByName("MEUS_CLIENTES").value().toDouble(), 1.0);
    EXPECT_EQ(console.Q_Telemarketing->paramByName("P_TIPO_VISUALIZACAO").value().toString(), QStringLiteral("T"));
    int ownToday = 0;
    // The entries cover the whole week while the console lists today, so only those listed under
    // today are counted.
    for (const QueueEntry &entry : queueEntries(monday, true))
        ownToday += listedUnder(entry) == today();
    EXPECT_EQ(int(shownRows().size()), ownToday);
}

TEST_F(ConsoleSettings, TheKindBoxesSurviveClosingAndOpeningAgain)
{
    // A pointer, because the console is opened twice and a reference could not be moved to the
    // second one.
    TF_Telemarketing *console = &openConsole();
    // Unticking these two takes kind B (Atrasados) and kinds M, X and Z (Vendas) out of the
    // filter, the same four the last loop looks for.
    for (QCheckBox *box : {console->ckbAtrasados, console->ckbVendas})
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    QTest::mouseClick(console->B_Sair, Qt::LeftButton);
    EXPECT_FALSE(console->isVisible());
    // The first console is destroyed so that the second must get its ticks from what was stored,
    // not from an object still alive.
    console_.reset();

    console = &openConsole();
    EXPECT_TRUE(console->ckbAgendados->isChecked());
    EXPECT_FALSE(console->ckbAtrasados->isChecked());
    EXPECT_TRUE(console->ckbSemAgenda->isChecked());
    EXPECT_FALSE(console->ckbVendas->isChecked());
    EXPECT_TRUE(console->ckbSemVendas->isChecked());
    // The restored boxes filter the first list at once.
    for (const ShownRow &row : shownRows())
        EXPECT_TRUE(row.tipo != "B" && row.tipo != "M" && row.tipo != "X" && row.tipo != "Z") << row.tipo.toStdString();
}

TEST_F(ConsoleSettings, TheCreditRequestButtonFollowsTheCompanysControlAndTheUsersPermission)
{
    struct Case {
        const char *user;
        const char *company;
        bool visible;
        bool enabled;
    };
    const Case cases[] = {
        {"ana", "1", true, true},     // credit analysis on, may request
        {"bruno", "1", true, false},  // credit analysis on, may not request
        {"ana", "2", false, false},   // credit analysis off
    };
    // The destructor puts the session back on every way out of the test, an exception included;
    // otherwise the last case would leave it in company 2.
    struct BackToAna {
        ~BackToAna() { reopenSession(QStringLiteral("ana"), QStringLiteral("1")); }
    } backToAna;
    for (const Case &c : cases) {
        // The session changes before the console opens, and the console is closed at the end of
        // each round, so each case sees a console opened under its own user and company.
        reopenSession(QString::fromLatin1(c.user), QString::fromLatin1(c.company));
        TF_Telemarketing &console = openConsole();
        EXPECT_EQ(console.B_SolicitaCredito->isVisible(), c.visible) << c.user << " " << c.company;
        // A hidden button's enabled state is not compared, so the last value of the third case has
        // no effect.
        if (c.visible) {
            EXPECT_EQ(console.B_SolicitaCredito->isEnabled(), c.enabled) << c.user << " " << c.company;
        }
        closeConsole();
    }
}
