/*
 * Builds three sample windows, fills them with the components that screens use, and saves a
 * picture of each. The tests go the same way: build the window, show it with tmtest::showActive,
 * then hand it to the shared expectSaved. They check only that a picture was written and is not
 * tiny; how the window looks is left to the person who opens the picture. The module session is
 * set up once, before the first window is built.
 */
#include "SampleScreens.h"
#include "framework/C_DetailGrid7.h"
#include "framework/C_Dialog_Form7.h"
#include "framework/GridView.h"
#include "framework/NumEdit.h"
#include "framework/Screenshot.h"
#include "framework/kwDBEdit.h"
#include "framework/kwPesquisa.h"
#include "support/GuiTest.h"
#include "support/ModuleSession.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Every base window with the components screens put on them, saved as pictures.
class Gallery : public ::testing::Test {
protected:
    static void SetUpTestSuite() { tmtest::moduleSession(); }

    // A failed ASSERT returns from this helper only, not from the test that called it; the call is
    // the last step of each test, so nothing runs on after a failure. An empty path means that no
    // picture was saved, and a file of 2000 bytes or less counts as no real picture.
    static void expectSaved(QWidget *window, const QString &name)
    {
        const QString path = framework::saveScreenshot(window, name);
        ASSERT_FALSE(path.isEmpty()) << name.toStdString();
        EXPECT_GT(QFileInfo(path).size(), 2000) << path.toStdString();
    }
};

TEST_F(Gallery, SingleFormWithABandedGridFooterAndColouredCells)
{
    SampleQueueForm form;
    ASSERT_TRUE(tmtest::showActive(&form));
    form.grid->table()->setFocus();
    form.grid->table()->selectRow(1);
    expectSaved(&form, QStringLiteral("gallery_single_form"));
}

class SampleDetailForm : public TCF_DetailGrid7 {
public:
    SampleDetailForm()
    {
        setObjectName(QStringLiteral("F_Amostra_Detalhe"));
        setWindowTitle(QStringLiteral("Detalhes do Cliente"));
        auto *cpf = new TkwDBEdit(this);
        cpf->MorvantaOptions->Types = Tmorvanta::Cpf;
        cpf->setText(QStringLiteral("529.982.247-25"));
        auto *limit = new TNumEdit(this);
        limit->setValue(15000.5);
        auto *places = new framework::GridView(this);
        places->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
        places->addColumn(QStringLiteral("colCodigo"), QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("Código"), 60);
        places->addColumn(QStringLiteral("colNome"), QStringLiteral("NOME_FANTASIA"), QStringLiteral("Local"), 200);
        places->addColumn(QStringLiteral("colAtivo"), QStringLiteral("ATIVO"), QStringLiteral("Principal"), 70);
        // The queue is a member, so it is built before this constructor body runs and its source
        // is there to bind.
        places->setDataSource(queue.source);
        places->setCheckColumn(QStringLiteral("colAtivo"), QStringLiteral("S"), QStringLiteral("N"));
        auto *fields = new QFormLayout;
        fields->addRow(QStringLiteral("CPF"), cpf);
        fields->addRow(QStringLiteral("Limite"), limit);
        auto *layout = new QVBoxLayout(clientArea());
        layout->addLayout(fields);
        layout->addWidget(places);
        resize(420, 300);
    }
    SampleQueue queue;
};

TEST_F(Gallery, DetailFormWithEditsAndAPlainGrid)
{
    SampleDetailForm form;
    ASSERT_TRUE(tmtest::showActive(&form));
    expectSaved(&form, QStringLiteral("gallery_detail_form"));
}

TEST_F(Gallery, DialogWithASearchButtonAndANumericEdit)
{
    TCF_Dialog_Form7 dialog;
    dialog.setObjectName(QStringLiteral("F_Amostra_Dialogo"));
    dialog.setWindowTitle(QStringLiteral("Finalizar Atendimento"));
    auto *code = new QLineEdit(QStringLiteral("12"), &dialog);
    auto *search = new TkwPesquisa(&dialog);
    auto *name = new QLabel(QStringLiteral("PADARIA XYZ"), &dialog);
    auto *quantity = new TNumEdit(&dialog);
    quantity->setDecimals(0);
    quantity->setShowSeparator(false);
    // Without decimals and separator this shows as 40; a box left at its defaults would show
    // 40,00.
    quantity->setValue(40);
    search->MorvantaOptions->setReturn(code);
    auto *row = new QHBoxLayout;
    row->addWidget(code);
    row->addWidget(search);
    // The stretch of 1 gives the label the width that the code box and the button leave over.
    row->addWidget(name, 1);
    auto *fields = new QFormLayout(dialog.clientArea());
    fields->addRow(QStringLiteral("Cliente"), row);
    fields->addRow(QStringLiteral("Quantidade Pretendida"), quantity);
    dialog.resize(420, 140);
    ASSERT_TRUE(tmtest::showActive(&dialog));
    expectSaved(&dialog, QStringLiteral("gallery_dialog"));
}

} // namespace
