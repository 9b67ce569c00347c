// Pictures of the console's main states, for a person to look at (build/screenshots).
#include "ConsoleFixture.h"

#include "console/WeekdayPanel.h"
#include "framework/Screenshot.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace contest;

class ConsoleScreens : public ConsoleTest {};

TEST_F(ConsoleScreens, DefaultSearchAndNextWeek)
{
    TF_Telemarketing &console = openConsole();
    // A maximised window does not keep a size set by resize(), so the state is cleared first;
    // otherwise the pictures would vary with the screen.
    console.setWindowState(Qt::WindowNoState);
    console.resize(1366, 740);
    // Only a non-empty result is checked, so a wrong layout does not fail the test.
    EXPECT_FALSE(framework::saveScreenshot(&console, QStringLiteral("console_padrao")).isEmpty());

    console.ComboBoxPesquisa->setCurrentIndex(console.ComboBoxPesquisa->findText(QStringLiteral("Nome Fantasia")));
    QTest::keyClicks(console.Edit2, QStringLiteral("super"));
    EXPECT_FALSE(framework::saveScreenshot(&console, QStringLiteral("console_pesquisa")).isEmpty());

    // The week strip is hidden while a search mode is chosen, so the search is left before the
    // next picture.
    QTest::mouseClick(console.SpBVoltar, Qt::LeftButton);
    console.btnProximaSemana->click();
    QTest::mouseClick(console.pnlDias[2], Qt::LeftButton);
    EXPECT_FALSE(framework::saveScreenshot(&console, QStringLiteral("console_proxima_semana")).isEmpty());
}
