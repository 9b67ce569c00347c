/*
 * Runs the dialog in which an agent creates or changes one telemarketing schedule.
 * incluirAgendamento loads the row, or starts a new one when the id is 0, fills the boxes and
 * shows the form modally. The edits work on CDS_Agenda through DS_Agenda, and its state changes
 * switch the buttons. Saving goes through post, whose before-post handler checks the entry and
 * throws to stop it. FormCloseQuery settles whatever is still pending when the form is left.
 */
#include "console/U_AgendamentoTelemarketing.h"

#include "console/ScheduleQueries.h"
#include "data/CustomerContacts.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataSource.h"
#include "dataset/Provider.h"
#include "dataset/Query.h"
#include "dataset/UpdateFlags.h"
#include "framework/DBControls.h"
#include "framework/FormParts.h"
#include "framework/Handlers.h"
#include "framework/Modal.h"
#include "framework/Prompts.h"
#include "framework/ToolButton.h"
#include "framework/UpperCaseValidator.h"
#include "framework/kwDBEdit.h"
#include "framework/kwPesquisa.h"
#include "host/U_Global_Library.h"
#include "host/U_ZELTA7.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>

namespace {

using framework::fieldCaption;
using framework::named;

QLabel *description(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setMinimumWidth(260);
    label->setFrameShape(QFrame::StyledPanel);
    return label;
}

// A search button over `sql` writing its code into `box` and its name into `name`.
TkwPesquisa *searchButton(const QString &objectName, const QString &sql, QLineEdit *box, QLabel *name,
                          const QString &notFound, QWidget *parent)
{
    auto *button = named(new TkwPesquisa(parent), objectName);
    button->MorvantaOptions->Connection = &Global_Library->DBXConnection;
    button->MorvantaOptions->setSQL(sql.split(u'\n'));
    button->MorvantaOptions->setReturn(box);
    button->MorvantaOptions->Description = name;
    button->MorvantaOptions->Result = 1;
    button->MorvantaOptions->ResultDesc = 2;
    button->MorvantaOptions->Default = 2;
    button->MorvantaOptions->Operator = framework::TOperador::Iniciado;
    button->MorvantaOptions->MsgNotFound = notFound;
    return button;
}

} // namespace

TF_AgendamentoTelemarketing::TF_AgendamentoTelemarketing(QWidget *parent) : TCF_Single_Form7(parent)
{
    setObjectName(QStringLiteral("F_AgendamentoTelemarketing"));
    setWindowTitle(QStringLiteral("Agendamento Telemarketing"));
    // The data sets come first because the controls are bound to DS_Agenda, and the buttons must
    // exist before habilitaBotoes touches them. No row is opened until incluirAgendamento.
    createDataSets();
    createControls();
    habilitaBotoes(false);
}

void TF_AgendamentoTelemarketing::createDataSets()
{
    Q_Agenda = new dataset::Query(Global_Library->DBXConnection, QStringLiteral("Q_Agenda"), this);
    Q_Agenda->setSql(console::sqlAgenda());
    Main_DSP = new dataset::Provider(*Q_Agenda, QStringLiteral("Main_DSP"), this);
    // sqlAgenda joins several tables; this names the one that changes are written to.
    Main_DSP->getTableName = [](dataset::Provider &) { return QStringLiteral("ZELTA_CRM.AGENDA_CALLCENTER"); };
    CDS_Agenda = new dataset::ClientDataSet(*Main_DSP, QStringLiteral("CDS_Agenda"), this);
    // The form only posts and has no separate step to send changes, so saving depends on this
    // setting.
    CDS_Agenda->setAutoApply(true);
    DS_Agenda = new dataset::DataSource(*CDS_Agenda, QStringLiteral("DS_Agenda"), this);

    CDS_Agenda->afterOpen.attach(
        [](dataset::DataSet &ds) {
            SetFlagKey(ds, {QStringLiteral("ID_AGENDA_CALLCENTER")});
            // These four come from the joined tables and the CASE of sqlAgenda, not from the
            // schedule table, so they are flagged apart from its own columns. The names have to
            // match the aliases in that query.
            SetFlagField(ds,
                         {QStringLiteral("RAZAO_SOCIAL_CLIENTE"), QStringLiteral("RAZAO_SOCIAL_AGENTE"),
                          QStringLiteral("TIPO_OCORRENCIA"), QStringLiteral("ALTERAR")},
                         {});
        },
        this);
    CDS_Agenda->beforePost.attach([this](dataset::DataSet &) { CDS_AgendaBeforePost(); }, this);
    // What the server holds, to tell a changed date from one left alone.
    auto remember = [this](dataset::DataSet &ds) {
        dataAgendaGravada_ = ds.isEmpty() ? QDateTime() : ds.fieldByName(QStringLiteral("DATA_AGENDA")).asDateTime();
    };
    // Taken after opening and again after each post, so CDS_AgendaBeforePost compares with the
    // date last saved, not the one first loaded.
    CDS_Agenda->afterOpen.attach(remember, this);
    CDS_Agenda->afterPost.attach(remember, this);
    connect(CDS_Agenda, &dataset::DataSet::stateChanged, this, [this] { habilitaBotoes(editing()); });
}

void TF_AgendamentoTelemarketing::createControls()
{
    QStyle *style = QApplication::style();
    B_Gravar = addToolButton(QStringLiteral("B_Gravar"), QStringLiteral("&Gravar"),
                             QStringLiteral("Gravar o Agendamento"), framework::glyph(framework::Glyph::Save));
    B_Cancelar = addToolButton(QStringLiteral("B_Cancelar"), QStringLiteral("&Cancelar"),
                               QStringLiteral("Cancelar o Agendamento"),
                               style->standardIcon(QStyle::SP_DialogCancelButton));

    QWidget *area = clientArea();
    edtCodigo = named(new QLineEdit(area), QStringLiteral("edtCodigo"));
    edtCodigo->setReadOnly(true);
    edtCodigo->setFocusPolicy(Qt::NoFocus);
    edtCodigo->setMaximumWidth(90);

    edtCliente = named(new QLineEdit(area), QStringLiteral("edtCliente"));
    // The customer is fixed by the caller: the box and its search button are disabled, and the box
    // is not bound to the data set.
    edtCliente->setEnabled(false);
    edtCliente->setMaximumWidth(90);
    lblCliente = description(QStringLiteral("lblCliente"), area);
    kwPesquisaCliente = searchButton(QStringLiteral("kwPesquisaCliente"), console::sqlBuscaCliente(), edtCliente,
                                     lblCliente, QStringLiteral("Cliente Não Encontrado"), area);
    kwPesquisaCliente->setEnabled(false);

    edtAgente = named(new TkwDBEdit(area), QStringLiteral("edtAgente"));
    edtAgente->setDataBinding(DS_Agenda, QStringLiteral("ID_AGENTE_VENDAS"));
    edtAgente->setMaximumWidth(90);
    lblAgente = description(QStringLiteral("lblAgente"), area);
    kwPesquisaAgente = searchButton(QStringLiteral("kwPesquisaAgente"), console::sqlBuscaAgenteCliente(), edtAgente,
                                    lblAgente, QStringLiteral("Agente Não Encontrado"), area);
    // The customer is read when the search asks for it, not when the form is built, because
    // incluirAgendamento sets codigoCliente only later.
    connect(kwPesquisaAgente, &TkwPesquisa::OnParam, this, [this](TkwPesquisa *button) {
        button->MorvantaOptions->ParamByName(QStringLiteral("CODIGO_CLIENTE")).setAsFloat(codigoCliente);
    });

    edtTipoOcorrencia = named(new TkwDBEdit(area), QStringLiteral("edtTipoOcorrencia"));
    edtTipoOcorrencia->setDataBinding(DS_Agenda, QStringLiteral("ID_TIPO_OCORRENCIA"));
    edtTipoOcorrencia->setMaximumWidth(90);
    lblTipoOcorrencia = description(QStringLiteral("lblTipoOcorrencia"), area);
    kwPesquisaTipoOcorrencia = searchButton(QStringLiteral("kwPesquisaTipoOcorrencia"),
                                            console::sqlBuscaTipoOcorrenciaAgenda(), edtTipoOcorrencia,
                                            lblTipoOcorrencia, QStringLiteral("Tipo Ocorrencia Não Encontrada"), area);
    kwPesquisaTipoOcorrencia->ReturnExit = [this] { edtTipoOcorrenciaExit(); };

    edtDataAgenda = named(new framework::TDBDateTimeEdit(framework::TDBDateTimeEdit::Date, area),
                          QStringLiteral("edtDataAgenda"));
    edtDataAgenda->setDataBinding(DS_Agenda, QStringLiteral("DATA_AGENDA"));
    edtHoraAgenda = named(new framework::TDBDateTimeEdit(framework::TDBDateTimeEdit::Time, area),
                          QStringLiteral("edtHoraAgenda"));
    // Both boxes edit DATA_AGENDA, one its day and the other its time, so the field holds a single
    // moment.
    edtHoraAgenda->setDataBinding(DS_Agenda, QStringLiteral("DATA_AGENDA"));

    cbxContato = named(new framework::TDBComboBox(area), QStringLiteral("cbxContato"));
    cbxContato->setDataBinding(DS_Agenda, QStringLiteral("NOME_CONTATO"));
    cbxTelefone = named(new framework::TDBComboBox(area), QStringLiteral("cbxTelefone"));
    cbxTelefone->setDataBinding(DS_Agenda, QStringLiteral("TELEFONE"));
    for (framework::TDBComboBox *box : {cbxContato, cbxTelefone})
        box->lineEdit()->setValidator(new framework::UpperCaseValidator(box));

    auto *grid = new QGridLayout(area);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setHorizontalSpacing(6);
    // Places one row: caption in column 0, box in 1, button in 2 and name over 3 and 4; a null
    // button or name leaves its cells free.
    auto codeRow = [&](int row, const QString &text, QWidget *box, QWidget *button, QWidget *name) {
        grid->addWidget(fieldCaption(text, area), row, 0);
        grid->addWidget(box, row, 1);
        if (button)
            grid->addWidget(button, row, 2);
        if (name)
            grid->addWidget(name, row, 3, 1, 2);
    };
    codeRow(0, QStringLiteral("Código"), edtCodigo, nullptr, nullptr);
    codeRow(1, QStringLiteral("Cliente"), edtCliente, kwPesquisaCliente, lblCliente);
    codeRow(2, QStringLiteral("Agente"), edtAgente, kwPesquisaAgente, lblAgente);
    codeRow(3, QStringLiteral("Tipo Ocorrência"), edtTipoOcorrencia, kwPesquisaTipoOcorrencia, lblTipoOcorrencia);
    grid->addWidget(fieldCaption(QStringLiteral("Data Agenda"), area), 4, 0);
    grid->addWidget(edtDataAgenda, 4, 1);
    grid->addWidget(edtHoraAgenda, 4, 3, Qt::AlignLeft);
    codeRow(5, QStringLiteral("Contato"), cbxContato, nullptr, nullptr);
    // Adding the box again takes it out of the single cell codeRow gave it and spreads it over
    // columns 1 to 4; the phone box below is treated alike.
    grid->addWidget(cbxContato, 5, 1, 1, 4);
    codeRow(6, QStringLiteral("Telefone"), cbxTelefone, nullptr, nullptr);
    grid->addWidget(cbxTelefone, 6, 1, 1, 4);
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(7, 1);

    setTabOrder(edtAgente, edtTipoOcorrencia);
    setTabOrder(edtTipoOcorrencia, edtDataAgenda);
    setTabOrder(edtDataAgenda, edtHoraAgenda);
    setTabOrder(edtHoraAgenda, cbxContato);
    setTabOrder(cbxContato, cbxTelefone);

    framework::onSignal(B_Gravar, &QToolButton::clicked, this, [this] { B_GravarClick(); });
    framework::onSignal(B_Cancelar, &QToolButton::clicked, this, [this] { B_CancelarClick(); });
}

// While an entry is open the exit button is off, so of these three buttons only saving and
// cancelling are offered.
void TF_AgendamentoTelemarketing::habilitaBotoes(bool habilitar)
{
    B_Gravar->setEnabled(habilitar);
    B_Cancelar->setEnabled(habilitar);
    B_Sair->setEnabled(!habilitar);
}

bool TF_AgendamentoTelemarketing::editing() const
{
    return CDS_Agenda->state() == dataset::DataSetState::Edit || CDS_Agenda->state() == dataset::DataSetState::Insert;
}

void TF_AgendamentoTelemarketing::incluirAgendamento(double vidAgendaCallcenter, double vcodigoCliente,
                                                     const QString &vnomeCliente, double vcodigoRepresentante,
                                                     const QString &vnomeRepresentante)
{
    // Kept first, since the contact and phone lists and the agent search all read codigoCliente.
    codigoCliente = vcodigoCliente;
    codigoRepresentante = vcodigoRepresentante;
    nomeCliente = vnomeCliente;
    nomeRepresentante = vnomeRepresentante;
    CDS_Agenda->close();
    Q_Agenda->paramByName(QStringLiteral("ID_AGENDA_CALLCENTER")).setAsFloat(vidAgendaCallcenter);
    CDS_Agenda->open();
    cbxContato->setItems(data::customerTexts(data::sqlContatosCliente(true), codigoCliente));
    // Has to precede the insert, which takes its phone from the first item of this list.
    loadPhones();

    if (vidAgendaCallcenter == 0) {
        CDS_Agenda->insert();
        // The server's clock is used because the before-post check compares with it too.
        // DATA_AGENDA starts at this moment, which has normally passed by the time of saving, so
        // the agent has to set a later one or pick an occurrence type that suggests it.
        const QDateTime agora = F_Data_Servidor();
        auto set = [this](const char *field, const QVariant &value) {
            CDS_Agenda->fieldByName(QString::fromLatin1(field)).setValue(value);
        };
        set("ID_AGENDA_CALLCENTER", F_Proximo_Sequencial(QStringLiteral("ZELTA_CRM.SQ_AGENDA_CALLCENTER")));
        set("CODIGO_EMPRESA", F_Empresa_Atual());
        set("ID_AGENTE_VENDAS", codigoRepresentante);
        set("CODIGO_CLIENTE", codigoCliente);
        set("RAZAO_SOCIAL_CLIENTE", nomeCliente);
        set("RAZAO_SOCIAL_AGENTE", nomeRepresentante);
        set("DATA_CRIACAO", agora);
        set("DATA_AGENDA", agora);
        // The phone offered first is the one a new schedule takes.
        if (cbxTelefone->count() > 0)
            set("TELEFONE", cbxTelefone->itemText(0));
        habilitaBotoes(true);
    }
    edtCodigo->setText(CDS_Agenda->fieldByName(QStringLiteral("ID_AGENDA_CALLCENTER")).asString());
    // Format 'f' without decimals keeps a long code readable: 1234567 stays 1234567, where the
    // default format would give 1.23457e+06.
    edtCliente->setText(QString::number(codigoCliente, 'f', 0));
    lblCliente->setText(CDS_Agenda->fieldByName(QStringLiteral("RAZAO_SOCIAL_CLIENTE")).asString());
    lblAgente->setText(CDS_Agenda->fieldByName(QStringLiteral("RAZAO_SOCIAL_AGENTE")).asString());
    lblTipoOcorrencia->setText(CDS_Agenda->fieldByName(QStringLiteral("TIPO_OCORRENCIA")).asString());
    framework::showModal(this);
}

// The schedule's own phone first, then the customer's.
void TF_AgendamentoTelemarketing::loadPhones()
{
    QStringList phones;
    // With the data set closed there is no phone to read, and only the customer's are offered.
    const QString own = CDS_Agenda->active() ? CDS_Agenda->fieldByName(QStringLiteral("TELEFONE")).asString()
                                             : QString();
    if (!own.isEmpty())
        phones << own;
    // Repeated phones are skipped by exact text: with B on the schedule and A, B, A from the
    // customer, the list is B, A.
    for (const QString &phone : data::customerTexts(data::sqlTelefonesCliente(true), codigoCliente))
        if (!phones.contains(phone))
            phones << phone;
    cbxTelefone->setItems(phones);
}

// Rebuilds the phone list from the row as it now stands and puts the cursor on the first field
// that a new schedule still lacks.
void TF_AgendamentoTelemarketing::FormShow()
{
    loadPhones();
    edtTipoOcorrencia->setFocus();
}

void TF_AgendamentoTelemarketing::edtTipoOcorrenciaExit()
{
    bool ok = false;
    const double tipo = edtTipoOcorrencia->text().toDouble(&ok);
    // Empty or non-numeric text leaves the date as it is.
    if (!ok)
        return;
    const QDateTime sugerida = data::dataAgendamentoSugerida(tipo, codigoCliente);
    // A row that is only being looked at has to be put in edit before its field is written; the
    // state change then enables saving and cancelling.
    if (CDS_Agenda->state() == dataset::DataSetState::Browse)
        CDS_Agenda->edit();
    // Without a valid suggestion the date is cleared rather than kept, which makes the agent enter
    // one: a null date is refused on saving.
    CDS_Agenda->fieldByName(QStringLiteral("DATA_AGENDA"))
        .setValue(sugerida.isValid() ? QVariant(sugerida) : QVariant());
}

// Does not return: the exception leaves the before-post handler and so stops the post. The checks
// that call it rely on this and have no return of their own.
void TF_AgendamentoTelemarketing::refuse(const QString &message, QWidget *focus)
{
    framework::showWarning(message, QStringLiteral("Atenção"));
    focus->setFocus();
    throw framework::SilentStop();
}

void TF_AgendamentoTelemarketing::CDS_AgendaBeforePost()
{
    const dataset::Field &tipo = CDS_Agenda->fieldByName(QStringLiteral("ID_TIPO_OCORRENCIA"));
    const dataset::Field &data = CDS_Agenda->fieldByName(QStringLiteral("DATA_AGENDA"));
    if (tipo.isNull() || tipo.asFloat() == 0)
        refuse(QStringLiteral("Tipo Ocorrência não informado!"), edtTipoOcorrencia);
    if (data.isNull())
        refuse(QStringLiteral("Data do Agendamento não informada!"), edtDataAgenda);
    const QDateTime agenda = data.asDateTime();
    // A day without an hour is refused as such before it is compared with the clock: a schedule
    // typed for today without a time is missing its time, not late.
    if (agenda.time() == QTime(0, 0))
        refuse(QStringLiteral("É necessário informar o Horário do Agendamento!"), edtDataAgenda);
    const bool isNew = CDS_Agenda->state() == dataset::DataSetState::Insert;
    // An unchanged date is let through even when it has passed, so the contact or phone of an old
    // schedule can still be corrected. Take one saved for 10:00 with the clock at 15:00: a new
    // phone alone is accepted, moving it to 11:00 is refused and moving it to 16:00 is accepted.
    if ((isNew || agenda != dataAgendaGravada_) && F_Data_Servidor() > agenda)
        refuse(QStringLiteral("Data do Agendamento tem que ser maior que a data e hora atual!"), edtDataAgenda);
}

void TF_AgendamentoTelemarketing::B_GravarClick()
{
    // A refused post throws, so the close below is skipped and the form stays open with the entry.
    if (editing())
        CDS_Agenda->post();
    close();
}

void TF_AgendamentoTelemarketing::B_CancelarClick()
{
    // Cancelling before closing matters: FormCloseQuery posts a set still in edit, so the change
    // meant to be dropped would be saved.
    CDS_Agenda->cancel();
    close();
}

// Leaving keeps a change to an existing schedule (checked as "&Gravar" checks it) and drops a new
// schedule that was never saved.
void TF_AgendamentoTelemarketing::FormCloseQuery(bool &canClose)
{
    if (CDS_Agenda->state() == dataset::DataSetState::Insert)
        CDS_Agenda->cancel();
    else if (CDS_Agenda->state() == dataset::DataSetState::Edit)
        CDS_Agenda->post();
    // Not reached when the post above is refused, since the exception leaves first.
    canClose = true;
}
