/*
 * Shows the occurrence types of one call, lets the chosen type shape the rest of the dialog, and
 * on OK writes the outcome. FormShow reloads the customer's contacts and the types, preselects a
 * type and runs the same step as a choice made by hand. That step decides whether the schedule
 * boxes, bound to DATA of the current CDS_Ocorrencia row, are shown. On OK, confirma asks its
 * questions first, then posts the row and writes everything together. The instance is reused, so
 * finalizar and sequencial_pedido must be set before each show, and the answers of the last call
 * are reset along the way.
 */
#include "attendance/U_TelemarketingFinalizar.h"

#include "attendance/OccurrenceRecording.h"
#include "data/CustomerContacts.h"
#include "data/DataSetChain.h"
#include "data/OpenCall.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataSource.h"
#include "dataset/Provider.h"
#include "dataset/Query.h"
#include "db/Connection.h"
#include "framework/DBControls.h"
#include "framework/DBLookupComboBox.h"
#include "framework/FormParts.h"
#include "framework/Handlers.h"
#include "framework/Prompts.h"
#include "host/U_Global_Library.h"
#include "host/U_ZELTA7.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTableView>

TF_TelemarketingFinalizar *F_TelemarketingFinalizar = nullptr;

namespace {

using framework::named;

// The window's height with the schedule group shown.
constexpr int alturaComAgendamento = 335;

// Q_Ocorrencia: every type but the company's cancellation type; the sale types first when a sale
// ends. DATA is the default next contact, the schedule boxes' field.
const QString sqlOcorrencia = QStringLiteral(R"(SELECT t.id_tipo_ocorrencia, t.descricao, t.exige_agendamento,
       (zelta.sysdate() + interval '1 day')::timestamp(0) AS data, t.acao,
       coalesce(t.ocorrencia_venda, 0) AS ocorrencia_de_venda,
       CASE WHEN coalesce(t.ocorrencia_venda, 0) = 1 AND :FINALIZAR::numeric = 1 THEN 1 ELSE 2 END AS ordem
  FROM zelta_crm.tipo_ocorrencia t
 WHERE t.id_tipo_ocorrencia <> :ID_TIPO_OCORRENCIACANCELAMENTO::numeric
 ORDER BY ordem, t.descricao)");

} // namespace

TF_TelemarketingFinalizar::TF_TelemarketingFinalizar(QWidget *parent) : TCF_Dialog_Form7(parent)
{
    setObjectName(QStringLiteral("F_TelemarketingFinalizar"));
    setWindowTitle(QStringLiteral("Registrar Ocorrência"));
    // The datasets come first because createControls binds the lookup and both schedule boxes to
    // DS_Ocorrencia.
    createDataSets();
    createControls();
}

TF_TelemarketingFinalizar::~TF_TelemarketingFinalizar()
{
    // The global is cleared only when it points to this instance, so destroying another dialog of
    // this class leaves it alone.
    if (F_TelemarketingFinalizar == this)
        F_TelemarketingFinalizar = nullptr;
}

void TF_TelemarketingFinalizar::createDataSets()
{
    // The chain is only built here; FormShow opens it, once both parameters are known. It has no
    // update part: the dialog edits DATA in the client dataset just to carry the schedule to
    // registrar_ocorrencia.
    data::newChain(Global_Library->DBXConnection,
                   {.statement = {QStringLiteral("Q_Ocorrencia"),
                                  sqlOcorrencia,
                                  {{QStringLiteral("FINALIZAR")}, {QStringLiteral("ID_TIPO_OCORRENCIACANCELAMENTO")}}},
                    .provider = QStringLiteral("DSP_Ocorrencia"),
                    .cache = QStringLiteral("CDS_Ocorrencia"),
                    .source = QStringLiteral("DS_Ocorrencia"),
                    .masks = {},
                    .required = {},
                    .update = std::nullopt},
                   this)
        .into(Q_Ocorrencia, DSP_Ocorrencia, CDS_Ocorrencia, DS_Ocorrencia);
}

void TF_TelemarketingFinalizar::createControls()
{
    QWidget *area = clientArea();
    DBLookupComboBox1 = new framework::DBLookupComboBox(QStringLiteral("DBLookupComboBox1"), area);
    DBLookupComboBox1->setListSource(DS_Ocorrencia, QStringLiteral("ID_TIPO_OCORRENCIA"), QStringLiteral("DESCRICAO"));

    auto *chamada = named(new QGroupBox(QStringLiteral("Chamada"), area), QStringLiteral("rgChamada"));
    rbAtiva = named(new QRadioButton(QStringLiteral("Ativa"), chamada), QStringLiteral("rbAtiva"));
    rbPassiva = named(new QRadioButton(QStringLiteral("Passiva"), chamada), QStringLiteral("rbPassiva"));
    // Passiva is the initial choice. Nothing in this class sets it again, so the direction chosen
    // for one call is still selected at the next show.
    rbPassiva->setChecked(true);
    auto *direction = new QHBoxLayout(chamada);
    direction->addWidget(rbAtiva);
    direction->addWidget(rbPassiva);

    Memo1 = named(new QPlainTextEdit(area), QStringLiteral("Memo1"));
    // Tab leaves the notes for the next control instead of typing a tab character.
    Memo1->setTabChangesFocus(true);
    Memo1->setFixedHeight(70);

    ComboBox1 = named(new QComboBox(area), QStringLiteral("ComboBox1"));
    // A contact who is not in the list can be typed. NoInsert keeps that name out of the list, and
    // registrar_ocorrencia takes it from the current text.
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    // The phones with their kind beside them; the box shows the number.
    cxLookupComboBox1 = named(new QComboBox(area), QStringLiteral("cxLookupComboBox1"));
    auto *phones = new QTableView(cxLookupComboBox1);
    phones->horizontalHeader()->setVisible(false);
    phones->verticalHeader()->setVisible(false);
    phones->setSelectionBehavior(QAbstractItemView::SelectRows);
    phones->setShowGrid(false);
    cxLookupComboBox1->setModel(new QStandardItemModel(0, 2, cxLookupComboBox1));
    cxLookupComboBox1->setView(phones);
    // This has to follow setView: until the view has the two-column model its header has no
    // section 0 to stretch.
    phones->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);

    GroupBox1 = named(new QGroupBox(QStringLiteral("Agendamento"), area), QStringLiteral("GroupBox1"));
    cxDBDateEdit1 = named(new framework::TDBDateTimeEdit(framework::TDBDateTimeEdit::Date, GroupBox1),
                          QStringLiteral("cxDBDateEdit1"));
    cxDBDateEdit1->setDataBinding(DS_Ocorrencia, QStringLiteral("DATA"));
    edthora = named(new framework::TDBDateTimeEdit(framework::TDBDateTimeEdit::Time, GroupBox1),
                    QStringLiteral("edthora"));
    // Both boxes are bound to the one DATA field, one editing its date and the other its time, so
    // a schedule is a single timestamp.
    edthora->setDataBinding(DS_Ocorrencia, QStringLiteral("DATA"));
    auto *schedule = new QHBoxLayout(GroupBox1);
    schedule->addWidget(new QLabel(QStringLiteral("Data"), GroupBox1));
    schedule->addWidget(cxDBDateEdit1);
    schedule->addSpacing(12);
    schedule->addWidget(new QLabel(QStringLiteral("Hora"), GroupBox1));
    schedule->addWidget(edthora);
    schedule->addStretch(1);

    pnlFinalizarVendaSemFecharPedido = named(new QFrame(area), QStringLiteral("pnlFinalizarVendaSemFecharPedido"));
    ckbFinalizarVendaSemFecharPedido = named(new QCheckBox(QStringLiteral("Finalizar Venda sem Fechar Pedido"),
                                                           pnlFinalizarVendaSemFecharPedido),
                                             QStringLiteral("ckbFinalizarVendaSemFecharPedido"));
    auto *panel = new QHBoxLayout(pnlFinalizarVendaSemFecharPedido);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(ckbFinalizarVendaSemFecharPedido);

    auto *grid = new QGridLayout(area);
    grid->setContentsMargins(12, 8, 12, 8);
    grid->addWidget(framework::fieldCaption(QStringLiteral("Ocorrência"), area), 0, 0);
    grid->addWidget(DBLookupComboBox1, 0, 1);
    grid->addWidget(chamada, 0, 2, 2, 1);
    grid->addWidget(framework::fieldCaption(QStringLiteral("Observações"), area), 2, 0, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(Memo1, 2, 1, 1, 2);
    grid->addWidget(framework::fieldCaption(QStringLiteral("Contato"), area), 3, 0);
    grid->addWidget(ComboBox1, 3, 1, 1, 2);
    grid->addWidget(framework::fieldCaption(QStringLiteral("Telefone"), area), 4, 0);
    grid->addWidget(cxLookupComboBox1, 4, 1, 1, 2);
    grid->addWidget(GroupBox1, 5, 0, 1, 3);
    grid->addWidget(pnlFinalizarVendaSemFecharPedido, 6, 1, 1, 2);
    grid->setColumnStretch(1, 1);
    // The empty row 7 takes up spare height, so the rows above keep their size.
    grid->setRowStretch(7, 1);
    // Only the width is fixed here; the height follows the schedule group and is set by
    // mostraAgendamento.
    setFixedWidth(540);

    connect(DBLookupComboBox1, &framework::DBLookupComboBox::closeUp, this,
            [this] { framework::runHandler([this] { DBLookupComboBox1CloseUp(); }); });
}

void TF_TelemarketingFinalizar::inicializa_formulario()
{
    const double cliente = data::openCall().codigo_cliente;
    ComboBox1->clear();
    ComboBox1->addItems(data::customerTexts(data::sqlContatosCliente(false), cliente));
    // Filling an empty combo box selects its first item, so the selection and the text are
    // cleared; a contact is recorded only if the agent picks or types one.
    ComboBox1->setCurrentIndex(-1);
    ComboBox1->setEditText(QString());

    auto *phones = static_cast<QStandardItemModel *>(cxLookupComboBox1->model());
    // Removing the rows, rather than clearing the model, keeps its two columns and the stretch set
    // on the first.
    phones->removeRows(0, phones->rowCount());
    db::Cursor c = Global_Library->DBXConnection.select(data::sqlTelefonesCliente(false),
                                                        {{QStringLiteral("CODIGO_CLIENTE"), cliente}});
    // Column 0 is the number that the closed box shows and currentText returns, column 1 its kind.
    // The model owns the appended items.
    while (c.next())
        phones->appendRow({new QStandardItem(c.value(0).toString()), new QStandardItem(c.value(1).toString())});
    // The first appended row became current, so it is deselected; without a choice the phone is
    // recorded as empty text.
    cxLookupComboBox1->setCurrentIndex(-1);

    Memo1->clear();
    ckbFinalizarVendaSemFecharPedido->setChecked(false);
}

void TF_TelemarketingFinalizar::FormShow()
{
    inicializa_formulario();
    // Hidden for a plain occurrence; when a sale ends it appears only if the company's parameter
    // is exactly 1.
    pnlFinalizarVendaSemFecharPedido->setVisible(false);
    const attendance::ParametrosOcorrencia parametros = attendance::parametrosOcorrencia(
        data::openCall().codigoEmpresa);
    permiteFinalizarVendaSemFecharPedido_ = parametros.permiteFinalizarVendaSemFecharPedido;
    if (finalizar) {
        setWindowTitle(QStringLiteral("Finalizar"));
        pnlFinalizarVendaSemFecharPedido->setVisible(permiteFinalizarVendaSemFecharPedido_ == 1);
    } else {
        setWindowTitle(QStringLiteral("Registrar Ocorrência"));
    }
    DBLookupComboBox1->setEnabled(true);
    Memo1->setEnabled(true);

    V_Ocorrencia_Cancelamento = parametros.idOcorrenciaCancelamento;
    // Run again at every show, because the order of the types depends on finalizar and the default
    // DATA is counted from the moment of the query.
    data::reopen(*CDS_Ocorrencia, *Q_Ocorrencia,
                 {{"FINALIZAR", finalizar ? 1.0 : 0.0}, {"ID_TIPO_OCORRENCIACANCELAMENTO", V_Ocorrencia_Cancelamento}});
    // When a sale ends, a type with ocorrencia_venda 1 gets ordem 1 and the others 2, so the first
    // row is a sale type if there is one. Otherwise all get 2 and the first description in the
    // alphabet wins. With no rows the key is null.
    CDS_Ocorrencia->first();
    DBLookupComboBox1->setKeyValue(CDS_Ocorrencia->isEmpty()
                                       ? QVariant()
                                       : CDS_Ocorrencia->fieldByName(QStringLiteral("ID_TIPO_OCORRENCIA")).value());
    // Brings the schedule group and the box colours in line with the preselected type, as if the
    // agent had chosen it.
    DBLookupComboBox1CloseUp();
    DBLookupComboBox1->setFocus();
}

bool TF_TelemarketingFinalizar::ocorrenciaDeVenda() const
{
    // The flag is read from the dataset's current row, which must therefore be the row of the
    // box's key. Without a key the field is not touched and the answer is no.
    return DBLookupComboBox1->hasKey() &&
           CDS_Ocorrencia->fieldByName(QStringLiteral("OCORRENCIA_DE_VENDA")).asInteger() == 1;
}

void TF_TelemarketingFinalizar::mostraAgendamento(bool shown)
{
    GroupBox1->setVisible(shown);
    // The hidden group's own height is taken off the full one: with a hint of 60 the window goes
    // from 335 to 275.
    setFixedHeight(shown ? alturaComAgendamento : alturaComAgendamento - GroupBox1->sizeHint().height());
}

// White when the next schedule is for someone; greyed like a menu when nothing is scheduled.
void TF_TelemarketingFinalizar::destacaContato(bool white)
{
    for (QComboBox *box : {ComboBox1, cxLookupComboBox1}) {
        // Both boxes stay enabled in either colour; the grey is a hint, and a contact or phone can
        // still be given.
        box->setEnabled(true);
        QPalette palette = box->palette();
        palette.setColor(QPalette::Base, white ? QColor(Qt::white) : QColor(0xF0, 0xF0, 0xF0));
        box->setPalette(palette);
    }
}

void TF_TelemarketingFinalizar::DBLookupComboBox1CloseUp()
{
    // Without a usable type there is no row to read, so the schedule is hidden before any field is
    // asked for.
    if (!DBLookupComboBox1->hasKey() || !DBLookupComboBox1->isEnabled()) {
        mostraAgendamento(false);
        destacaContato(false);
        return;
    }
    if (CDS_Ocorrencia->fieldByName(QStringLiteral("EXIGE_AGENDAMENTO")).asInteger() != 1) {
        // A type without a schedule starts the entries afresh: notes, contact and phone entered
        // before this choice are cleared.
        inicializa_formulario();
        destacaContato(false);
        mostraAgendamento(false);
        return;
    }
    const QDateTime sugerida = data::dataAgendamentoSugerida(DBLookupComboBox1->keyValue().toDouble(),
                                                             data::openCall().codigo_cliente);
    // A field can be set only while the row is being edited; a dataset that already left Browse is
    // not put into edit again.
    if (CDS_Ocorrencia->state() == dataset::DataSetState::Browse)
        CDS_Ocorrencia->edit();
    // An invalid suggestion becomes null, which replaces the query's default of one day ahead and
    // leaves the date to the agent.
    CDS_Ocorrencia->fieldByName(QStringLiteral("DATA")).setValue(sugerida.isValid() ? QVariant(sugerida) : QVariant());
    // Posting returns the row to Browse. Changes made later in the schedule boxes are posted by
    // confirma.
    CDS_Ocorrencia->post();
    destacaContato(true);
    mostraAgendamento(true);
}

void TF_TelemarketingFinalizar::B_OKClick()
{
    try {
        confirma();
    } catch (const db::ConnectionLost &) {
        // A transaction held across the dialog (the console's) went with the connection, and no
        // "&OK" can succeed before its owner ends it: the dialog closes, and the agent, told
        // what happened, registers the occurrence again.
        if (Global_Library->DBXConnection.inTransaction())
            reject();
        // Rethrown whether or not the dialog was closed, so the caller still learns of the lost
        // connection. Without an open transaction the dialog stays up and OK can be pressed again.
        throw;
    }
}

void TF_TelemarketingFinalizar::confirma()
{
    // Reset on each OK, since a yes given in an earlier attempt would otherwise cancel this order.
    ConfirmaFechamentoPedido = false;
    bool prossegue = true;
    if (finalizar && sequencial_pedido > 0 && !ocorrenciaDeVenda())
        prossegue = framework::askYesNo(QStringLiteral("Atenção! Foi selecionado uma ocorrência que não corresponde a "
                                                       "Venda. Ao prosseguir com a operação o pedido será cancelado! "
                                                       "Confirma?")) == framework::PromptAnswer::Yes;
    const bool semFechar = ckbFinalizarVendaSemFecharPedido->isChecked();
    std::optional<QString> erro;
    // The validation is skipped only when the parameter permits it and the box is ticked. An empty
    // result means that the order can be closed.
    if (permiteFinalizarVendaSemFecharPedido_ == 0 || !semFechar)
        erro = attendance::F_Valida_Pedido_Fechamento(sequencial_pedido);
    if (erro && !semFechar) {
        ConfirmaFechamentoPedido = framework::askYesNo(
                                       QStringLiteral("Atenção! Ocorreu o erro \r") + *erro +
                                       QStringLiteral("\rO pedido [ ") + QString::number(sequencial_pedido, 'f', 0) +
                                       QStringLiteral(" ] será cancelado! Confirma? ")) == framework::PromptAnswer::Yes;
        prossegue = ConfirmaFechamentoPedido;
    }
    if (!prossegue)
        return;

    // What the schedule boxes hold goes into the type's DATA before it is read.
    if (edthora->hasFocus())
        ComboBox1->setFocus();
    // Ends an edit begun in the schedule boxes, so that registrar_ocorrencia reads the posted
    // DATA; in Browse there is nothing to post.
    if (CDS_Ocorrencia->state() != dataset::DataSetState::Browse)
        CDS_Ocorrencia->post();

    // All questions are settled before this point, so no prompt waits while the writes run. If one
    // of them throws, accept is not reached.
    attendance::emUmPasso([this] {
        attendance::GravaTipoAtendimento(data::openCall().id_atendimento_callcenter, rbAtiva->isChecked());
        registrar_ocorrencia();
        CancelaPedidoNaoVendido();
    });
    // Also set after a plain occurrence, so the caller's value does not survive an accepted
    // dialog.
    finalizar = true;
    accept();
}

void TF_TelemarketingFinalizar::registrar_ocorrencia()
{
    const data::OpenCall &call = data::openCall();
    attendance::Ocorrencia o;
    o.idAtendimentoCallcenter = call.id_atendimento_callcenter;
    o.idTipoOcorrencia = DBLookupComboBox1->keyValue().toDouble();
    o.observacao = Memo1->toPlainText();
    o.codigoEmpresa = F_Empresa_Atual();
    o.codigoCliente = call.codigo_cliente;
    // DATA goes along for any chosen type; one that asks for no schedule carries the query's
    // default.
    if (DBLookupComboBox1->hasKey())
        o.dataAgenda = CDS_Ocorrencia->fieldByName(QStringLiteral("DATA")).asDateTime();
    o.nomeContato = ComboBox1->currentText();
    o.telefone = cxLookupComboBox1->currentText();
    // The order is tied to the occurrence only for a sale type: order 500 with another type is
    // passed as 0.
    o.sequencialPedido = sequencial_pedido > 0 && ocorrenciaDeVenda() ? sequencial_pedido : 0;
    o.idAgenteVendas = call.codigoRepresentante;
    o.finalizarVendaSemFecharPedido = ckbFinalizarVendaSemFecharPedido->isChecked();
    o.cancelarFechamentoPedido = ConfirmaFechamentoPedido;
    // The cancellation type is passed only when the agent agreed to cancel an order that failed
    // validation; otherwise it is 0.
    o.idOcorrenciaCancelamento = ConfirmaFechamentoPedido ? V_Ocorrencia_Cancelamento : 0;
    attendance::registrar_ocorrencia(o);
}

void TF_TelemarketingFinalizar::CancelaPedidoNaoVendido()
{
    // With order 500 at the end of a sale, a type that is no sale cancels it, and so does a sale
    // type whose failed validation was confirmed. A plain occurrence leaves the order alone.
    if (finalizar && sequencial_pedido > 0 && (!ocorrenciaDeVenda() || ConfirmaFechamentoPedido))
        attendance::cancelaPedido(sequencial_pedido);
}

void TF_TelemarketingFinalizar::B_CancelaClick()
{
    // Clears the caller's value, so finalizar is false after a cancelled dialog.
    finalizar = false;
    reject();
}
