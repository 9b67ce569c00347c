/*
 * Edits one CLIENTE record in a modal window: a check box and a time for six weekdays, bound
 * straight to the record's columns. The constructor chains query, provider, client data set and
 * data source, then builds the controls on top of them. setarDiaCompra loads the customer, starts
 * the edit and blocks until the window closes. The two buttons end that edit with post or cancel
 * and leave the outcome in alterado, which setarDiaCompra returns.
 */
#include "console/U_TelemarketingDiaCompra.h"

#include "console/ScheduleQueries.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataSource.h"
#include "dataset/Provider.h"
#include "dataset/Query.h"
#include "dataset/UpdateFlags.h"
#include "framework/DBControls.h"
#include "framework/Handlers.h"
#include "framework/Modal.h"
#include "framework/ToolButton.h"
#include "host/U_Global_Library.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>

TF_TelemarketingDiaCompra::TF_TelemarketingDiaCompra(QWidget *parent) : TCF_Single_Form7(parent)
{
    setObjectName(QStringLiteral("F_TelemarketingDiaCompra"));
    setWindowTitle(QStringLiteral("Dia de Compra do Cliente"));
    Q_Cliente = new dataset::Query(Global_Library->DBXConnection, QStringLiteral("Q_Cliente"), this);
    Q_Cliente->setSql(console::sqlDiaCompra());
    DataSetProviderCliente = new dataset::Provider(*Q_Cliente, QStringLiteral("DataSetProviderCliente"), this);
    DataSetProviderCliente->getTableName = [](dataset::Provider &) { return QStringLiteral("ZELTA_FIN.CLIENTE"); };
    CDS_Cliente = new dataset::ClientDataSet(*DataSetProviderCliente, QStringLiteral("CDS_Cliente"), this);
    // With auto apply on, the post() in B_GravarClick is the one save step this form makes; no
    // separate apply call follows it.
    CDS_Cliente->setAutoApply(true);
    // The key is flagged after opening, when the fields can be looked up by name, and again on
    // later opens because setarDiaCompra reopens the set for its customer.
    CDS_Cliente->afterOpen.attach([](dataset::DataSet &ds) { SetFlagKey(ds, {QStringLiteral("CODIGO_CLIENTE")}); },
                                  this);
    DS_Cliente = new dataset::DataSource(*CDS_Cliente, QStringLiteral("DS_Cliente"), this);

    B_Gravar = addToolButton(QStringLiteral("B_Gravar"), QStringLiteral("&Gravar"), {},
                             framework::glyph(framework::Glyph::Save));
    B_Cancelar = addToolButton(QStringLiteral("B_Cancelar"), QStringLiteral("&Cancelar"),
                               QStringLiteral("Fechar a janela"),
                               QApplication::style()->standardIcon(QStyle::SP_DialogCancelButton));
    B_Sair->setVisible(false); // "&Cancelar" is the way out

    // These suffixes build both object names and column names, so they must match the table. "SEG"
    // gives ckbCompraSEG and edtHorarioSEG, bound to COMPRA_SEG and COMPRA_SEG_HORARIO. Captions
    // follow the same order.
    static const char *const days[] = {"SEG", "TER", "QUA", "QUI", "SEX", "SAB"};
    static const char *const captions[] = {"Segunda - Feira", "Terça - Feira", "Quarta - Feira",
                                           "Quinta - Feira",  "Sexta - Feira", "Sábado"};
    auto *grid = new QGridLayout(clientArea());
    grid->setContentsMargins(16, 12, 16, 12);
    grid->setHorizontalSpacing(12);
    for (int i = 0; i < 6; ++i) {
        const QString day = QString::fromLatin1(days[i]);
        ckbDias[i] = new framework::TDBCheckBox(QString::fromUtf8(captions[i]), QStringLiteral("1"),
                                                QStringLiteral("0"), clientArea());
        ckbDias[i]->setObjectName(QStringLiteral("ckbCompra") + day);
        ckbDias[i]->setDataBinding(DS_Cliente, QStringLiteral("COMPRA_") + day);
        edtHorarios[i] = new framework::TDBDateTimeEdit(framework::TDBDateTimeEdit::Time, clientArea());
        edtHorarios[i]->setObjectName(QStringLiteral("edtHorario") + day);
        edtHorarios[i]->setDataBinding(DS_Cliente, QStringLiteral("COMPRA_") + day + QStringLiteral("_HORARIO"));
        grid->addWidget(ckbDias[i], i, 0);
        grid->addWidget(new QLabel(QStringLiteral("Horário"), clientArea()), i, 1);
        grid->addWidget(edtHorarios[i], i, 2);
    }
    grid->setColumnStretch(3, 1);

    framework::onSignal(B_Gravar, &QToolButton::clicked, this, [this] { B_GravarClick(); });
    framework::onSignal(B_Cancelar, &QToolButton::clicked, this, [this] { B_CancelarClick(); });
}

bool TF_TelemarketingDiaCompra::setarDiaCompra(double codigoCliente)
{
    // The set is closed first so that open() runs the query with the new customer code. edit()
    // comes before the window is shown, so both buttons have a pending edit to post or cancel.
    CDS_Cliente->close();
    Q_Cliente->paramByName(QStringLiteral("CODIGO_CLIENTE")).setAsFloat(codigoCliente);
    CDS_Cliente->open();
    CDS_Cliente->edit();
    framework::showModal(this);
    return alterado;
}

void TF_TelemarketingDiaCompra::B_GravarClick()
{
    // Post comes before the flag: if it throws, alterado is not set here and the window stays open
    // with the edit.
    CDS_Cliente->post();
    alterado = true;
    close();
}

void TF_TelemarketingDiaCompra::B_CancelarClick()
{
    CDS_Cliente->cancel();
    alterado = false;
    close();
}
