// The merchant's registry check: a representative's customers listed, ticked, consulted on the
// local registry pages, attached or blocked.
#include "RegistryStandin.h"

#include "customers/RegistryCheck.h"
#include "customers/U_Sintegra2.h"
#include "customers/U_TelemarketingSintegraMarchant.h"
#include "dataset/ClientDataSet.h"
#include "framework/DBLookupComboBox.h"
#include "framework/GridView.h"
#include "framework/Modal.h"
#include "framework/Prompts.h"
#include "framework/Screenshot.h"
#include "framework/ToolButton.h"
#include "support/GuiTest.h"
#include "support/ModuleSession.h"
#include "support/TestDatabase.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>
#include <memory>

using custest::RegistryStandin;
using custest::untilClosed;
using framework::PromptKind;
using tmtest::AddedRows;

namespace {

// Each test starts from rows that SetUp writes under new keys: the order's customer, a
// representative sharing its entity, and customers linked to that representative that differ in
// one trait each. A test opens the dialog through open(), or lets registryCheck open it and sets
// w_ itself. The helpers listed(), column(), tick() and textColour() read through w_, so w_ must
// point to a live dialog before they are called.
class MarchantDialog : public ::testing::Test {
protected:
    // The order under save: seven digits, as the attachments' notes hold them.
    static constexpr double Pedido = 7654321;
    // The block that the dialog records is expected to carry this company code.
    static constexpr double Empresa = 1;
    // The code of the order's own representative, which is the second entry of the combo box
    // beside the merchant.
    static constexpr double Ana = 1;

    static void SetUpTestSuite()
    {
        tmtest::moduleSession();
        standin_ = new RegistryStandin;
    }
    static void TearDownTestSuite()
    {
        delete standin_;
        standin_ = nullptr;
    }

    // The variable belongs to the process, not to the fixture. Removing it here works even when
    // the test that set it stopped at a failed ASSERT, so the short timeout can't reach the next
    // test.
    void TearDown() override { qunsetenv("TELEMARKETING_HTTP_TIMEOUT"); }

    void SetUp() override
    {
        // The order's customer, and the merchant: a representative whose entity is the customer's.
        entidade_ = addEntity(QStringLiteral("REDE BOA COMPRA LTDA"));
        // This customer shares the merchant's entity but gets no row in cliente_representante, so
        // it is not one of the customers the dialog is expected to list.
        pedidoCliente_ = addCustomer(entidade_, QStringLiteral("REDE BOA COMPRA"), QStringLiteral("MG"),
                                     QStringLiteral("0620000000011"));
        // The key must be set before the first linked() call, which writes it into the customer's
        // link.
        marchant_ = AddedRows::newKey();
        rows.insert(QStringLiteral("zelta_fin.representante"), QStringLiteral("codigo_representante"),
                    {{QStringLiteral("codigo_representante"), marchant_},
                     {QStringLiteral("id_entidade"), entidade_},
                     {QStringLiteral("razao_social"), QStringLiteral("REDE BOA COMPRA REPRESENTACOES")}});
        // Its customers: listed (legal persons with a registration) and not.
        habilitado_ = linked(QStringLiteral("LOJA CENTRO"), QStringLiteral("MG"), QStringLiteral("062.123.456/0070"));
        // The customer that the consultation is expected to find not enabled: it ends up blocked,
        // with no page attached.
        naoHabilitado_ = linked(QStringLiteral("LOJA SALVADOR"), QStringLiteral("BA"), QStringLiteral("09.020.470-77"));
        bloqueado_ = linked(QStringLiteral("LOJA BLOQUEADA"), QStringLiteral("MG"), QStringLiteral("0621111110001"));
        jaConsultado_ = linked(QStringLiteral("LOJA JA CONSULTADA"), QStringLiteral("MG"),
                               QStringLiteral("0622222220002"));
        // Ticked in the consultation test to show that a customer of this state is passed over
        // even when chosen.
        goias_ = linked(QStringLiteral("LOJA GOIANIA"), QStringLiteral("GO"), QStringLiteral("108912792"));
        // This customer and the next three are each kept off the list by one trait: an exempt
        // registration, a null one, person type F, and a link with an exclusion date. No test
        // needs their codes, because the exact comparison of listed() proves their absence.
        linked(QStringLiteral("LOJA ISENTA"), QStringLiteral("MG"), QStringLiteral("Isento"));
        linked(QStringLiteral("LOJA SEM INSCRICAO"), QStringLiteral("MG"), QString());
        linked(QStringLiteral("JOAO DA SILVA"), QStringLiteral("MG"), QStringLiteral("0623333330003"),
               QStringLiteral("F"));
        const double antiga = linked(QStringLiteral("LOJA ANTIGA"), QStringLiteral("MG"),
                                     QStringLiteral("0624444440004"));
        // No undo is registered for this update: linked() has already registered the deletion of
        // the link by customer, which removes the row whatever its exclusion date.
        tmtest::admin().execute(QStringLiteral("UPDATE zelta_fin.cliente_representante SET data_exclusao = now() "
                                               "WHERE codigo_cliente = :C"),
                                {{QStringLiteral("C"), antiga}});

        // Inserted through admin() without an undo of its own, since addCustomer() registered the
        // deletion of the customer's block history.
        tmtest::admin().execute(QStringLiteral(
                                    "INSERT INTO zelta_fin.historico_bloqueio_cliente (codigo_cliente, data, tipo, "
                                    "motivo) VALUES (:C, now() - interval '1 day', 'B', 'TESTE')"),
                                {{QStringLiteral("C"), bloqueado_}});
        // Attachments of every kind: the registry page of this order, of an order of eight digits
        // (not found again), and other documents whose notes hold no number where the key goes.
        attach(jaConsultado_, QStringLiteral("Consulta Sintegra referente ao Pedido: 7654321"));
        // 87654321 ends in the seven digits of the order under save, so a search for 7654321
        // anywhere in the note would match it. The first test expects an empty STATUS here.
        attach(habilitado_, QStringLiteral("Consulta Sintegra referente ao Pedido: 87654321"));
        // At 15 characters this note ends before the place of the order number, which starts at
        // character 40 of the registry notes.
        attach(habilitado_, QStringLiteral("Contrato social"));
        // Long enough to reach the place of the number, but characters 40 to 46 read "a em 20",
        // which can't be converted to an order number.
        attach(naoHabilitado_, QStringLiteral("Alteração contratual registrada na junta em 2019 - folha ABCDEFGH"));
    }

    // The same key serves as id and as code, so both stay unique without a second call to
    // newKey().
    double addEntity(const QString &nome)
    {
        const double id = AddedRows::newKey();
        rows.insert(QStringLiteral("zelta_ven.entidade"), QStringLiteral("id_entidade"),
                    {{QStringLiteral("id_entidade"), id},
                     {QStringLiteral("codigo_entidade"), id},
                     {QStringLiteral("nome"), nome},
                     {QStringLiteral("ativa"), 1}});
        return id;
    }

    // The loop at the end runs a SELECT that alters nothing; change() is called there for its
    // second statement, the DELETE. That also covers rows put in through admin(), such as those of
    // attach(), which would otherwise be left behind.
    double addCustomer(double entidade, const QString &nome, const QString &uf, const QString &inscricao,
                       const QString &pessoa = QStringLiteral("J"))
    {
        const double codigo = AddedRows::newKey();
        // A null inscricao is stored as SQL NULL, while an empty but non-null string would be
        // stored as empty text. Callers pass QString() for a customer without a registration. The
        // situation is 1, the value the block row later reports as the previous situation.
        rows.insert(QStringLiteral("zelta_fin.cliente"), QStringLiteral("codigo_cliente"),
                    {{QStringLiteral("codigo_cliente"), codigo},
                     {QStringLiteral("id_entidade"), entidade},
                     {QStringLiteral("razao_social"), nome + QStringLiteral(" LTDA")},
                     {QStringLiteral("nome_fantazia"), nome},
                     {QStringLiteral("tipo_pessoa"), pessoa},
                     {QStringLiteral("inscricao_estadual"), inscricao.isNull() ? db::nullText() : QVariant(inscricao)},
                     {QStringLiteral("uf"), uf},
                     {QStringLiteral("sequencial_situacao_cliente"), 1}});
        // What the check adds for the customer goes before it.
        for (const char *table : {"zelta_fin.anexo_cliente", "zelta_fin.historico_bloqueio_cliente"})
            rows.change(QStringLiteral("SELECT :C::numeric"),
                        QStringLiteral("DELETE FROM %1 WHERE codigo_cliente = :C").arg(QLatin1String(table)),
                        {{QStringLiteral("C"), codigo}});
        return codigo;
    }

    // A customer of the merchant's, with an entity of its own.
    double linked(const QString &nome, const QString &uf, const QString &inscricao,
                  const QString &pessoa = QStringLiteral("J"))
    {
        const double codigo = addCustomer(addEntity(nome), nome, uf, inscricao, pessoa);
        // Deleting by customer alone is enough, because the customer was created just above and
        // this is its one link.
        rows.change(QStringLiteral("INSERT INTO zelta_fin.cliente_representante (codigo_cliente, codigo_representante) "
                                   "VALUES (:C, :R)"),
                    QStringLiteral("DELETE FROM zelta_fin.cliente_representante WHERE codigo_cliente = :C"),
                    {{QStringLiteral("C"), codigo}, {QStringLiteral("R"), marchant_}});
        return codigo;
    }

    // Leaves situacao_sintegra out, which is how the tests tell these prepared attachments from
    // the pages the dialog stores: their queries ask for situacao_sintegra IS NOT NULL.
    void attach(double cliente, const QString &observacao)
    {
        tmtest::admin().execute(QStringLiteral(
                                    "INSERT INTO zelta_fin.anexo_cliente (codigo_cliente, nome_anexo, observacao) "
                                    "VALUES (:C, 'doc.pdf', :O)"),
                                {{QStringLiteral("C"), cliente}, {QStringLiteral("O"), observacao}});
    }

    // The fixture keeps the dialog, and the reference stays good until the fixture is destroyed or
    // open() is called again. The check on showActive() is an EXPECT because ASSERT needs a
    // function returning void.
    TF_TelemarketingSintegraMarchant &open()
    {
        // The qualified Pedido is the dialog's struct; the plain one inside the braces is the
        // fixture's order number. The braces fill by position: customer, representative, order,
        // company.
        window_ = std::make_unique<TF_TelemarketingSintegraMarchant>(
            TF_TelemarketingSintegraMarchant::Pedido{pedidoCliente_, Ana, Pedido, Empresa});
        w_ = window_.get();
        EXPECT_TRUE(tmtest::showActive(w_));
        return *w_;
    }

    // The listed customers' codes, in the grid's order.
    QList<double> listed() const
    {
        QList<double> codes;
        dataset::ClientDataSet &clientes = *w_->CDS_Clientes;
        for (int row = 0; row < clientes.recordCount(); ++row)
            codes << clientes.value(row, clientes.fieldByName(QStringLiteral("CODIGO_CLIENTE")).index()).toDouble();
        return codes;
    }
    // A customer that is not listed gives an invalid QVariant, which reads as 0 or as empty text.
    QVariant column(double cliente, const QString &name) const
    {
        dataset::ClientDataSet &clientes = *w_->CDS_Clientes;
        const int row = int(listed().indexOf(cliente));
        return row < 0 ? QVariant() : clientes.value(row, clientes.fieldByName(name).index());
    }
    // Ticks "Consultar" of a customer's row with the mouse.
    void tick(double cliente)
    {
        QTableView *table = w_->cxGridClientes->table();
        // The row number comes from the dataset and is used as the view's row, so both must hold
        // the customers in the same order. An unlisted customer gives row -1 and an invalid index,
        // caught by the ASSERT below.
        const QModelIndex cell = table->model()->index(int(listed().indexOf(cliente)),
                                                       w_->cxGridClientes->columnIndex(QStringLiteral("CONSULTAR")));
        ASSERT_TRUE(cell.isValid());
        // The click goes to the viewport, since that is the widget in which a table view receives
        // the mouse and whose coordinates visualRect() uses.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(cell).center());
    }
    // Reads the colour from the first column alone, standing for the whole row.
    QColor textColour(double cliente) const
    {
        const QModelIndex cell = w_->cxGridClientes->table()->model()->index(int(listed().indexOf(cliente)), 0);
        return cell.data(Qt::ForegroundRole).value<QColor>();
    }
    int count(const QString &sql, double cliente) const
    {
        return tmtest::admin().scalar(sql, {{QStringLiteral("C"), cliente}}).toInt();
    }

    static RegistryStandin *standin_;
    // Members are destroyed from the last to the first, so the dialog goes while the rows it was
    // opened on are still in place. Keep rows declared before window_.
    AddedRows rows;
    framework::ScriptedPrompts prompts;
    double entidade_ = 0, pedidoCliente_ = 0, marchant_ = 0;
    double habilitado_ = 0, naoHabilitado_ = 0, bloqueado_ = 0, jaConsultado_ = 0, goias_ = 0;
    // Stays empty in the test that goes through registryCheck, where the dialog belongs to the
    // code under test.
    std::unique_ptr<TF_TelemarketingSintegraMarchant> window_;
    TF_TelemarketingSintegraMarchant *w_ = nullptr; // the dialog the helpers read
};

RegistryStandin *MarchantDialog::standin_ = nullptr;

TEST_F(MarchantDialog, ListsTheMerchantsLegalPersonsWithARegistrationBlockedOnesLast)
{
    TF_TelemarketingSintegraMarchant &w = open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Marchant"));
    EXPECT_EQ(w.DBLookupComboBoxMarchant->keyValue().toDouble(), marchant_);
    EXPECT_EQ(w.DBLookupComboBoxMarchant->count(), 2) << "the merchant, then the order's own representative";
    // Customers come in the order SetUp created them, except the blocked one: created third, it is
    // listed fifth.
    EXPECT_EQ(listed(), (QList<double>{habilitado_, naoHabilitado_, jaConsultado_, goias_, bloqueado_}));
    // Stored as 062.123.456/0070: the list shows the digits without their punctuation.
    EXPECT_EQ(column(habilitado_, QStringLiteral("INSCRICAO_ESTADUAL")).toString(), QStringLiteral("0621234560070"));
    EXPECT_EQ(column(naoHabilitado_, QStringLiteral("CLIENTE")).toString(),
              QString::number(naoHabilitado_, 'f', 0) + QStringLiteral(" - LOJA SALVADOR"));
    EXPECT_EQ(column(jaConsultado_, QStringLiteral("STATUS")).toString(), QStringLiteral("OK"));
    EXPECT_EQ(column(habilitado_, QStringLiteral("STATUS")).toString(), QString()) << "an order of eight digits";
    EXPECT_EQ(column(bloqueado_, QStringLiteral("BLOQUEADO")).toInt(), 1);
    // 3 is the value of a customer not consulted in this window; a consultation turns it into 1
    // for enabled or 0 for not enabled.
    EXPECT_EQ(column(habilitado_, QStringLiteral("HABILITADO")).toInt(), 3);
    EXPECT_EQ(column(habilitado_, QStringLiteral("CONSULTAR")).toInt(), 0);
    EXPECT_EQ(textColour(bloqueado_), QColor(0, 128, 0));
    EXPECT_TRUE(w.B_Consultar->isEnabled());
    // The result label stays disabled until a run has finished; the next test sees it enabled
    // after one.
    EXPECT_FALSE(w.lblHabilitado->isEnabled());

    // The order's own representative has none of these customers.
    w.DBLookupComboBoxMarchant->choose(Ana);
    EXPECT_FALSE(listed().contains(habilitado_));
    w.DBLookupComboBoxMarchant->choose(marchant_);
    EXPECT_TRUE(listed().contains(habilitado_));
}

TEST_F(MarchantDialog, NothingTickedCountsOnlyTheCustomersAlreadyConsultedForTheOrder)
{
    TF_TelemarketingSintegraMarchant &w = open();
    framework::ScriptedModals modals;
    QTest::mouseClick(w.B_Consultar, Qt::LeftButton);
    EXPECT_TRUE(modals.shown.isEmpty());
    // The one counted is jaConsultado_, whose note holds this order's number. It does not raise
    // habilitados, since no consultation in this window found it enabled.
    EXPECT_EQ(w.consultou, 1);
    EXPECT_EQ(w.habilitados, 0);
    EXPECT_TRUE(w.lblHabilitado->isEnabled());
}

TEST_F(MarchantDialog, TickedCustomersAreConsultedAttachedOrBlocked)
{
    TF_TelemarketingSintegraMarchant &w = open();
    // Selecting all ticks the blocked customer and the one in GO as well; they are passed over
    // later, when the run reaches them.
    QTest::mouseClick(w.B_SelecionaTodos, Qt::LeftButton);
    for (double c : listed())
        EXPECT_EQ(column(c, QStringLiteral("CONSULTAR")).toInt(), 1);
    QTest::mouseClick(w.B_DesmarcaTodos, Qt::LeftButton);
    for (double c : listed())
        EXPECT_EQ(column(c, QStringLiteral("CONSULTAR")).toInt(), 0);
    // jaConsultado_ is left unticked on purpose, and still counts below.
    for (double c : {habilitado_, naoHabilitado_, bloqueado_, goias_})
        tick(c);

    framework::ScriptedModals modals;
    // Two steps for each of habilitado_ and naoHabilitado_; the blocked customer and the one in GO
    // open no window.
    modals.then(untilClosed).then(untilClosed).then(untilClosed).then(untilClosed);
    QTest::mouseClick(w.B_Consultar, Qt::LeftButton);
    EXPECT_EQ(modals.shown.size(), 4) << "two consultations, each showing the registry dialog twice";
    EXPECT_TRUE(prompts.shown.isEmpty());

    EXPECT_EQ(column(habilitado_, QStringLiteral("HABILITADO")).toInt(), 1);
    EXPECT_EQ(column(habilitado_, QStringLiteral("STATUS")).toString(), QStringLiteral("OK"));
    EXPECT_EQ(textColour(habilitado_), QColor(0, 0, 255));
    EXPECT_EQ(column(naoHabilitado_, QStringLiteral("HABILITADO")).toInt(), 0);
    EXPECT_EQ(column(naoHabilitado_, QStringLiteral("STATUS")).toString(), QStringLiteral("OK"));
    EXPECT_EQ(textColour(naoHabilitado_), QColor(255, 0, 0));
    EXPECT_EQ(column(bloqueado_, QStringLiteral("HABILITADO")).toInt(), 3) << "a blocked customer is not consulted";
    EXPECT_EQ(textColour(bloqueado_), QColor(0, 128, 0));
    EXPECT_EQ(column(goias_, QStringLiteral("HABILITADO")).toInt(), 3) << "GO is not consulted from here";
    // Three are habilitado_ and naoHabilitado_, consulted now, plus jaConsultado_ from its earlier
    // attachment. Of these only habilitado_ was found enabled.
    EXPECT_EQ(w.consultou, 3);
    EXPECT_EQ(w.habilitados, 1);
    EXPECT_FALSE(framework::saveScreenshot(&w, QStringLiteral("sintegra_marchant")).isEmpty());

    // The enabled customer's page is attached for the order, found again by its note.
    db::Cursor anexo = tmtest::admin().select(
        QStringLiteral(
            "SELECT nome_anexo, observacao, situacao_sintegra, usuario, anexo, data::date = current_date AS hoje "
            "FROM zelta_fin.anexo_cliente WHERE codigo_cliente = :C AND situacao_sintegra IS NOT NULL"),
        {{QStringLiteral("C"), habilitado_}});
    ASSERT_TRUE(anexo.next());
    EXPECT_EQ(anexo.value(QStringLiteral("nome_anexo")).toString(), QStringLiteral("result.html"));
    EXPECT_EQ(anexo.value(QStringLiteral("observacao")).toString(),
              QStringLiteral("Consulta Sintegra referente ao Pedido: 7654321"));
    EXPECT_EQ(anexo.value(QStringLiteral("situacao_sintegra")).toString(), QStringLiteral("HABILITADO"));
    EXPECT_EQ(anexo.value(QStringLiteral("usuario")).toString(), QStringLiteral("ANA"));
    EXPECT_TRUE(anexo.value(QStringLiteral("hoje")).toBool());
    const QByteArray pagina = anexo.value(QStringLiteral("anexo")).toByteArray();
    EXPECT_TRUE(pagina.contains("0621234560070"));
    EXPECT_TRUE(pagina.endsWith("\r\n"));
    // One row, although the customer now has three attachments: the two from SetUp have no
    // situacao_sintegra and are filtered out.
    EXPECT_FALSE(anexo.next());

    // The customer not enabled is blocked, from its situation, by the order's company.
    db::Cursor bloqueio = tmtest::admin().select(
        QStringLiteral("SELECT tipo, motivo, tipo_motivo, sequencial_situacao_anterior, codigo_empresa "
                       "FROM zelta_fin.historico_bloqueio_cliente WHERE codigo_cliente = :C"),
        {{QStringLiteral("C"), naoHabilitado_}});
    ASSERT_TRUE(bloqueio.next());
    EXPECT_EQ(bloqueio.value(QStringLiteral("tipo")).toString(), QStringLiteral("B"));
    EXPECT_EQ(bloqueio.value(QStringLiteral("motivo")).toString(),
              QStringLiteral("CLIENTE NAO HABILITADO NO SITE DO SINTEGRA"));
    EXPECT_EQ(bloqueio.value(QStringLiteral("tipo_motivo")).toInt(), 1);
    // The situation that addCustomer() gave the customer.
    EXPECT_EQ(bloqueio.value(QStringLiteral("sequencial_situacao_anterior")).toInt(), 1);
    EXPECT_EQ(bloqueio.value(QStringLiteral("codigo_empresa")).toInt(), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM zelta_fin.anexo_cliente WHERE codigo_cliente = :C "
                                   "AND situacao_sintegra IS NOT NULL"),
                    naoHabilitado_),
              0);

    // A second run counts on: the same customers again.
    QTest::mouseClick(w.B_DesmarcaTodos, Qt::LeftButton);
    // Nothing is ticked, but three customers now have STATUS OK and are counted again: 3 + 3 = 6.
    // habilitado_ still has HABILITADO 1 in this window, so the enabled count goes from 1 to 2.
    // The counters are not reset between runs.
    QTest::mouseClick(w.B_Consultar, Qt::LeftButton);
    EXPECT_EQ(w.consultou, 6);
    EXPECT_EQ(w.habilitados, 2);
}

TEST_F(MarchantDialog, AConsultationThatCouldNotBeMadeAbortsTheRunWithoutCounting)
{
    // Set before the dialog is opened, so that the consultation without an answer ends soon;
    // TearDown removes it.
    qputenv("TELEMARKETING_HTTP_TIMEOUT", "8");
    // Added after SetUp's customers, so that habilitado_ is consulted first and the failure comes
    // after one success.
    const double manaus = linked(QStringLiteral("LOJA MANAUS"), QStringLiteral("AM"), QStringLiteral("0577111118"));
    TF_TelemarketingSintegraMarchant &w = open();
    tick(habilitado_);
    tick(manaus);
    framework::ScriptedModals modals;
    modals.then(untilClosed).then(untilClosed).then(untilClosed).then(untilClosed);
    QTest::mouseClick(w.B_Consultar, Qt::LeftButton);

    // The first message comes from the consultation that got no answer, the second is the warning
    // that the run was given up.
    ASSERT_EQ(prompts.shown.size(), 2);
    EXPECT_TRUE(prompts.shown[0].text.contains(QStringLiteral("não respondeu")));
    EXPECT_EQ(prompts.shown[1].kind, PromptKind::Warning);
    EXPECT_EQ(prompts.shown[1].text, QStringLiteral("Não foi possível consultar!"));
    EXPECT_EQ(column(habilitado_, QStringLiteral("STATUS")).toString(), QStringLiteral("OK")) << "consulted before";
    // Both counts stay 0 although habilitado_ and jaConsultado_ have STATUS OK: an aborted run
    // adds nothing, not even what it completed before the failure.
    EXPECT_EQ(w.consultou, 0);
    EXPECT_EQ(w.habilitados, 0);
}

TEST_F(MarchantDialog, TheCallScreensCheckAnswersWhatTheConsultationsFound)
{
    customers::RegistryCheckRequest request;
    // The same customer, representative, order and company that open() passes, here by name and
    // through the call screen's entry point.
    request.kind = customers::RegistryCheckRequest::Kind::Merchant;
    request.codigoCliente = pedidoCliente_;
    request.codigoRepresentante = Ana;
    request.sequencialPedido = Pedido;
    request.codigoEmpresa = Empresa;
    // Builds a modal step for one customer. The inner lambda copies cliente, because it runs after
    // consults() has returned. 0 stands for ticking nobody.
    const auto consults = [this](double cliente) {
        return [this, cliente](QDialog *dialog) {
            // The dialog is created inside registryCheck, so the helpers are pointed at it here,
            // before tick() uses them. The pointer is meant for the length of this step only.
            w_ = qobject_cast<TF_TelemarketingSintegraMarchant *>(dialog);
            if (cliente != 0)
                tick(cliente);
            QTest::mouseClick(w_->B_Consultar, Qt::LeftButton);
            dialog->close();
        };
    };

    framework::ScriptedModals modals;
    // Closed without consulting.
    modals.then([](QDialog *dialog) { dialog->close(); });
    EXPECT_EQ(customers::registryCheck(nullptr, request), customers::RegistryCheckResult::NoneConsulted);
    // The enabled customer consulted (the one consulted before counts too).
    modals.then(consults(habilitado_)).then(untilClosed).then(untilClosed);
    EXPECT_EQ(customers::registryCheck(nullptr, request), customers::RegistryCheckResult::Enabled);
    // Nothing consulted now: the two consulted for the order count, neither found enabled in this run.
    modals.then(consults(0));
    // A new dialog starts its counts at 0: jaConsultado_ and habilitado_ count as consulted from
    // their attachments, but the enabled count stays 0. The earlier Enabled answer is not carried
    // over.
    EXPECT_EQ(customers::registryCheck(nullptr, request), customers::RegistryCheckResult::NoneEnabled);
    // Five windows in order of opening: the merchant dialog of each of the three calls, with the
    // second call's two registry windows after its own.
    EXPECT_EQ(modals.shown,
              (QStringList{QStringLiteral("F_TelemarketingSintegraMarchant"),
                           QStringLiteral("F_TelemarketingSintegraMarchant"), QStringLiteral("F_Sintegra"),
                           QStringLiteral("F_Sintegra"), QStringLiteral("F_TelemarketingSintegraMarchant")}));
}

} // namespace
