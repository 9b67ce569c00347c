// One registration checked on the local registry pages, as the agent sees it.
#include "RegistryStandin.h"

#include "customers/U_Sintegra2.h"
#include "framework/Modal.h"
#include "framework/Prompts.h"
#include "framework/Screenshot.h"
#include "support/ModuleSession.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWebEngineView>
#include <gtest/gtest.h>
#include <memory>

using custest::RegistryStandin;
using custest::untilClosed;
using framework::PromptKind;

namespace {

// The first showing of a picture-code state: the picture arrives, the agent types the code.
framework::ScriptedModals::Step typesCode(const QString &code, const QString &screenshot = {})
{
    // The code and the screenshot name are captured by value, because the step runs later, when
    // the dialog is being shown and typesCode has long returned. An ASSERT that fails leaves only
    // this step, before Return is pressed.
    return [code, screenshot](QDialog *dialog) {
        auto &sintegra = *qobject_cast<TF_Sintegra *>(dialog);
        ASSERT_TRUE(sintegra.P_Key->isVisible());
        // The picture arrives while the dialog is already open, and Edit16 becoming enabled is the
        // sign of its arrival. The checks on the picture, the waiting label and the focus hold
        // only after this wait.
        ASSERT_TRUE(QTest::qWaitFor([&sintegra] { return sintegra.Edit16->isEnabled(); }, 20000)) << "no picture code";
        EXPECT_FALSE(sintegra.Image1->pixmap().isNull());
        EXPECT_FALSE(sintegra.lblAguardeImagem->isVisible());
        EXPECT_TRUE(sintegra.Edit16->hasFocus());
        // The code goes in as lower case and must read back as upper case: typing "k7m2p" has to
        // leave "K7M2P" in the field.
        QTest::keyClicks(sintegra.Edit16, code.toLower());
        EXPECT_EQ(sintegra.Edit16->text(), code.toUpper());
        if (!screenshot.isEmpty()) {
            EXPECT_FALSE(framework::saveScreenshot(dialog, screenshot).isEmpty());
            // The second picture holds only the web view, so "sintegra_codigo" also gives
            // "sintegra_codigo_pagina".
            EXPECT_FALSE(
                framework::saveScreenshot(sintegra.WebBrowser1, screenshot + QStringLiteral("_pagina")).isEmpty());
        }
        QTest::keyClick(sintegra.Edit16, Qt::Key_Return); // b_ok is the default button
    };
}

class RegistryDialog : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        tmtest::moduleSession();
        standin_ = new RegistryStandin;
    }
    static void TearDownTestSuite()
    {
        // Deleting the object ends the child process and destroys the record of the changed
        // addresses.
        delete standin_;
        standin_ = nullptr;
    }
    // Only one test sets this variable, but it is removed after each of them, so the short limit
    // cannot reach the next test even when an ASSERT ends that one early.
    void TearDown() override { qunsetenv("TELEMARKETING_HTTP_TIMEOUT"); }

    // The start value -2 is none of the results expected here: 0 for enabled, 1 for not enabled
    // and -1 for nothing consulted. A result that was never assigned therefore fails the
    // comparison.
    struct Consulta {
        int resultado = -2;
        QString situacao;
        QByteArray pagina;
    };
    // ConsultarIE shows the dialog itself and returns when the consultation is over, so the steps
    // for its showings must be queued in modals beforehand. Each call uses a fresh dialog, and
    // nothing typed or loaded carries over to the next state.
    Consulta consulta(const QString &uf, const QString &inscricao)
    {
        Consulta c;
        TF_Sintegra dialog;
        c.resultado = dialog.ConsultarIE(uf, inscricao, c.pagina, c.situacao);
        return c;
    }

    static RegistryStandin *standin_;
    framework::ScriptedPrompts prompts;
    framework::ScriptedModals modals;
};

RegistryStandin *RegistryDialog::standin_ = nullptr;

TEST_F(RegistryDialog, StatesWithoutPictureAreFilledSubmittedAndRead)
{
    // Every state the callers consult without a picture code; BA's registry says "not enabled".
    const QStringList estados{QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AP"), QStringLiteral("BA"),
                              QStringLiteral("CE"), QStringLiteral("ES"), QStringLiteral("MA"), QStringLiteral("MT"),
                              QStringLiteral("MS"), QStringLiteral("MG"), QStringLiteral("PA"), QStringLiteral("PB"),
                              QStringLiteral("PI"), QStringLiteral("RN"), QStringLiteral("RR"), QStringLiteral("SE"),
                              QStringLiteral("TO")};
    for (const QString &uf : estados) {
        // One consultation shows the dialog twice, and each showing takes one queued step. The 17
        // states therefore use 34 steps, the total checked after the loop.
        modals.then(untilClosed).then(untilClosed);
        const QString inscricao = QStringLiteral("0621234560070");
        const Consulta c = consulta(uf, inscricao);
        const bool habilitado = uf != u"BA";
        EXPECT_EQ(c.resultado, habilitado ? 0 : 1) << uf.toStdString();
        EXPECT_EQ(c.situacao, habilitado ? QStringLiteral("HABILITADO") : QStringLiteral("NÃO HABILITADO"))
            << uf.toStdString();
        EXPECT_TRUE(c.pagina.contains(inscricao.toLatin1())) << uf.toStdString();
        // The two escapes are ç and ã as single bytes of Windows-1252; in UTF-8 each letter would
        // take two bytes and the search would fail.
        EXPECT_TRUE(c.pagina.contains("Situa\xe7\xe3o Cadastral")) << "kept in the workstation's code page";
        EXPECT_TRUE(c.pagina.endsWith("</table>\r\n")) << uf.toStdString();
    }
    EXPECT_EQ(modals.shown.size(), 2 * estados.size()) << "each state's dialog shown twice";
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(RegistryDialog, PictureCodeStatesShowThePictureForTheAgentToType)
{
    for (const QString &uf : {QStringLiteral("SP"), QStringLiteral("PR"), QStringLiteral("RJ"), QStringLiteral("RO")}) {
        // The agent acts only in the first showing; the second one ends by itself once the answer
        // has been read. Only SP passes a screenshot name, and the empty name of the others skips
        // the saving.
        modals
            .then(typesCode(QString::fromLatin1(RegistryStandin::Codigo),
                            uf == u"SP" ? QStringLiteral("sintegra_codigo") : QString()))
            .then(untilClosed);
        const Consulta c = consulta(uf, QStringLiteral("110042490114"));
        EXPECT_EQ(c.resultado, 0) << uf.toStdString();
        EXPECT_EQ(c.situacao, QStringLiteral("HABILITADO")) << uf.toStdString();
    }
    EXPECT_TRUE(prompts.shown.isEmpty());
}

// A mistyped code gets an answer without a situation: the registration was not consulted, and the
// agent is told so (counting it as not enabled would block the customer for a typing slip).
TEST_F(RegistryDialog, AWrongPictureCodeConsultsNothingAndSaysSo)
{
    // The form is still submitted with the wrong code, so the second showing takes place and needs
    // its step, unlike when the agent closes the dialog.
    modals.then(typesCode(QStringLiteral("ABCDE"))).then(untilClosed);
    const Consulta c = consulta(QStringLiteral("SP"), QStringLiteral("110042490114"));
    EXPECT_EQ(c.resultado, -1);
    EXPECT_EQ(c.situacao, QString());
    EXPECT_TRUE(c.pagina.isEmpty());
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].kind, PromptKind::Warning);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("O Sintegra do Estado SP não informou a situação da inscrição "
                                                    "110042490114. Confira o código da imagem, se houver, e consulte "
                                                    "novamente."));
}

TEST_F(RegistryDialog, TheAgentClosingThePictureDialogConsultsNothing)
{
    // A single step is queued, because Escape in the first showing must keep the second from
    // happening.
    modals.then([](QDialog *dialog) {
        auto &sintegra = *qobject_cast<TF_Sintegra *>(dialog);
        ASSERT_TRUE(QTest::qWaitFor([&sintegra] { return sintegra.Edit16->isEnabled(); }, 20000));
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    const Consulta c = consulta(QStringLiteral("SP"), QStringLiteral("110042490114"));
    EXPECT_EQ(c.resultado, -1);
    EXPECT_EQ(modals.shown.size(), 1);
    EXPECT_TRUE(c.situacao.isEmpty());
    EXPECT_TRUE(c.pagina.isEmpty());
    // Closing the dialog is the agent's own choice, so no warning follows, although the result is
    // the same -1 as for a wrong code.
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(RegistryDialog, AStateWithoutAnAddressIsRefusedAndStopsTheCaller)
{
    // The null text is stored as a database null, which stands for a state without an address.
    standin_->setSite(QStringLiteral("MG"), QString());
    TF_Sintegra dialog;
    QByteArray pagina;
    QString situacao;
    // The message is shown before the exception leaves ConsultarIE, and no modal step is queued
    // because the dialog must not be shown at all.
    EXPECT_THROW(dialog.ConsultarIE(QStringLiteral("MG"), QStringLiteral("0621234560070"), pagina, situacao),
                 framework::SilentStop);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].kind, PromptKind::Information);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Site não cadastrado para o EstadoMG"));
    EXPECT_TRUE(modals.shown.isEmpty());
}

// Whatever goes wrong with the page, the dialog ends by itself, says why, and consults nothing.
TEST_F(RegistryDialog, PagesThatFailEndTheConsultationWithTheirReason)
{
    // Eight seconds keep the AM case, whose page never answers, well below the 20 seconds allowed
    // for each case, and the same number has to appear in its message.
    qputenv("TELEMARKETING_HTTP_TIMEOUT", "8");
    standin_->setSite(QStringLiteral("PB"), QStringLiteral("http://127.0.0.1:1/sintegra/pb"));
    // This address is well formed but has no web scheme, so it must be refused for its kind and
    // not as a page that failed to open.
    standin_->setSite(QStringLiteral("PI"), QStringLiteral("file:///etc/hostname"));
    const struct {
        const char *uf;
        const char *motivo;
    } cases[] = {
        {"AM", "A página do Sintegra do Estado AM não respondeu em 8 segundos. Tente novamente mais tarde."},
        {"SC", "A página do Sintegra do Estado SC mudou e não pode ser consultada: o campo "
               "\"frm_PesquisarEmpresa.txt_IE\" não foi encontrado."},
        {"PB", "Não foi possível abrir a página do Sintegra do Estado PB (http://127.0.0.1:1/sintegra/pb)."},
        {"PI", "O endereço do Sintegra do Estado PI não é uma página web: file:///etc/hostname"},
        {"XX", "O Estado \"XX\" não está cadastrado: não há página do Sintegra para consultar."},
    };
    for (const auto &c : cases) {
        // The prompts add up during a test, so they are cleared to let the count of one below
        // speak for this case alone.
        prompts.shown.clear();
        modals.then(untilClosed).then(untilClosed);
        QElapsedTimer took;
        took.start();
        const Consulta feita = consulta(QString::fromLatin1(c.uf), QStringLiteral("0621234560070"));
        EXPECT_EQ(feita.resultado, -1) << c.uf;
        EXPECT_LT(took.elapsed(), 20000) << c.uf;
        ASSERT_EQ(prompts.shown.size(), 1) << c.uf;
        EXPECT_EQ(prompts.shown[0].kind, PromptKind::Warning);
        EXPECT_EQ(prompts.shown[0].text, QString::fromUtf8(c.motivo));
        EXPECT_TRUE(feita.pagina.isEmpty());
    }
}

} // namespace
