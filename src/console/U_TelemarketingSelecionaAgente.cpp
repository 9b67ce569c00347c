/*
 * Settles which sales agent an operation goes to for one customer. escolheAgente() builds a dialog
 * on the stack and calls selecionarRepresentante(), which runs the query for that customer and
 * branches on the number of rows. The window opens only for two or more rows; its buttons and keys
 * end in accept() or B_CancelarClick(), and cancelarOperacao carries the latter back to the
 * waiting call. The result leaves through reference parameters, with cancelar telling whether to
 * use it.
 */
#include "console/U_TelemarketingSelecionaAgente.h"

#include "console/ScheduleQueries.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataSource.h"
#include "dataset/Provider.h"
#include "dataset/Query.h"
#include "framework/Handlers.h"
#include "framework/Modal.h"
#include "framework/Prompts.h"
#include "host/U_Global_Library.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

TF_TelemarketingSelecionaAgente::TF_TelemarketingSelecionaAgente(QWidget *parent) : TCF_Single_Form7(parent)
{
    setObjectName(QStringLiteral("F_TelemarketingSelecionaAgente"));
    setWindowTitle(QStringLiteral("Selecionar Agente de Vendas"));
    // The four data objects form a chain, each built on a reference to the one before, so their
    // order of creation is fixed. selecionarRepresentante() fills the combo by hand.
    Q_SelecionaAgente = new dataset::Query(Global_Library->DBXConnection, QStringLiteral("Q_SelecionaAgente"), this);
    Q_SelecionaAgente->setSql(console::sqlSelecionaAgente());
    DSP_SelecionaAgente = new dataset::Provider(*Q_SelecionaAgente, QStringLiteral("DSP_SelecionaAgente"), this);
    CDS_SelecionaAgente = new dataset::ClientDataSet(*DSP_SelecionaAgente, QStringLiteral("CDS_SelecionaAgente"), this);
    DS_SelecionaAgente = new dataset::DataSource(*CDS_SelecionaAgente, QStringLiteral("DS_SelecionaAgente"), this);

    DBLookupComboBox1 = new QComboBox(clientArea());
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setMinimumWidth(320);
    B_Ok = new QPushButton(QStringLiteral("&Ok"), clientArea());
    B_Ok->setObjectName(QStringLiteral("B_Ok"));
    B_Ok->setDefault(true);
    B_Cancelar = new QPushButton(QStringLiteral("&Cancelar"), clientArea());
    B_Cancelar->setObjectName(QStringLiteral("B_Cancelar"));

    auto *grid = new QGridLayout(clientArea());
    grid->setContentsMargins(12, 12, 12, 12);
    grid->addWidget(new QLabel(QStringLiteral("Agente"), clientArea()), 0, 0);
    grid->addWidget(DBLookupComboBox1, 0, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->addWidget(B_Ok, 1, 2);
    grid->addWidget(B_Cancelar, 1, 3);

    framework::onSignal(B_Ok, &QPushButton::clicked, this, [this] { accept(); });
    framework::onSignal(B_Cancelar, &QPushButton::clicked, this, [this] { B_CancelarClick(); });
}

void TF_TelemarketingSelecionaAgente::B_CancelarClick()
{
    // Set before close(), because selecionarRepresentante() reads the flag once showModal()
    // returns.
    cancelarOperacao = true;
    close();
}

// Enter chooses the agent shown; Esc gives up like "&Cancelar".
bool TF_TelemarketingSelecionaAgente::FormKeyPress(QKeyEvent *event)
{
    // Enter on the numeric keypad arrives with KeypadModifier, so that one modifier is let
    // through; a key pressed with Ctrl, Shift or Alt is left unhandled here.
    if (event->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: B_Ok->click(); return true;
    case Qt::Key_Escape: B_Cancelar->click(); return true;
    default: return false;
    }
}

void TF_TelemarketingSelecionaAgente::selecionarRepresentante(double codigoCliente,
                                                              double codigoRepresentanteUltimaVenda,
                                                              double &codigoRepresentanteSelecionado,
                                                              QString &nomeRepresentanteSelecionado, bool &cancelar)
{
    // Closed first so that open() fetches again with the parameters set in between.
    CDS_SelecionaAgente->close();
    Q_SelecionaAgente->paramByName(QStringLiteral("codigo_cliente")).setAsFloat(codigoCliente);
    Q_SelecionaAgente->paramByName(QStringLiteral("codigo_agente_ultima_venda"))
        .setAsFloat(codigoRepresentanteUltimaVenda);
    CDS_SelecionaAgente->open();
    // With exactly one agent this value stands, so a fresh dialog reports false without asking;
    // the other two branches overwrite it.
    cancelar = cancelarOperacao;

    if (CDS_SelecionaAgente->isEmpty()) {
        codigoRepresentanteSelecionado = 0;
        nomeRepresentanteSelecionado.clear();
        framework::showWarning(
            QStringLiteral("Atenção! Não existe nenhum agente de vendas configurado para o cliente selecionado!\r"
                           "Para configurar acesse o Cadastro de Entidades - Clientes - Aba \"Agente de Vendas\""),
            QStringLiteral("Atenção"));
        cancelar = true;
        return;
    }
    if (CDS_SelecionaAgente->recordCount() > 1) {
        DBLookupComboBox1->clear();
        for (CDS_SelecionaAgente->first(); !CDS_SelecionaAgente->eof(); CDS_SelecionaAgente->next())
            DBLookupComboBox1->addItem(
                CDS_SelecionaAgente->fieldByName(QStringLiteral("nome_fantasia")).asString(),
                CDS_SelecionaAgente->fieldByName(QStringLiteral("codigo_representante")).asFloat());
        DBLookupComboBox1->setCurrentIndex(0);
        // Only "&Ok" (or Enter) goes on: closing the window any other way gives up.
        const bool chosen = framework::showModal(this) == QDialog::Accepted;
        cancelar = cancelarOperacao || !chosen;
        // The loop above left the set past its last row, so it must be put back on the chosen one.
        // Items were added in row order, so the combo index doubles as the row position: the third
        // item has index 2. qMax turns the -1 of no selection into 0.
        CDS_SelecionaAgente->moveTo(qMax(0, DBLookupComboBox1->currentIndex()));
    } else {
        CDS_SelecionaAgente->first();
    }
    // Also reached after a cancel, so the outputs then hold an agent all the same and callers must
    // test cancelar first.
    codigoRepresentanteSelecionado = CDS_SelecionaAgente->fieldByName(QStringLiteral("codigo_representante")).asFloat();
    nomeRepresentanteSelecionado = CDS_SelecionaAgente->fieldByName(QStringLiteral("nome_fantasia")).asString();
}

bool escolheAgente(QWidget *parent, double codigoCliente, double codigoAgenteUltimaVenda, double &codigoRepresentante,
                   QString &nomeRepresentante)
{
    // A new dialog per call starts with cancelarOperacao false, so an earlier cancel cannot carry
    // over.
    TF_TelemarketingSelecionaAgente dialog(parent);
    bool cancelar = false;
    dialog.selecionarRepresentante(codigoCliente, codigoAgenteUltimaVenda, codigoRepresentante, nomeRepresentante,
                                   cancelar);
    return !cancelar;
}
