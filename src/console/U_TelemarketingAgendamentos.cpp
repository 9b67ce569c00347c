/*
 * Fills a grid with future schedules for one choice of company and agent. The constructor links
 * query, provider, client data set and data source, binds the grid to the last of them and reads
 * nothing yet. The method abre sets both parameters, opens the set and reports whether rows came
 * back; showing the form is left to its caller. The set then stays open to feed the grid until the
 * form closes.
 */
#include "console/U_TelemarketingAgendamentos.h"

#include "console/ScheduleQueries.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataSource.h"
#include "dataset/Provider.h"
#include "dataset/Query.h"
#include "framework/BandedGridView.h"
#include "framework/GridColumns.h"
#include "host/U_Global_Library.h"

#include <QVBoxLayout>

TF_TelemarketingAgendamentos::TF_TelemarketingAgendamentos(QWidget *parent) : TCF_Single_Form7(parent)
{
    setObjectName(QStringLiteral("F_TelemarketingAgendamentos"));
    setWindowTitle(QStringLiteral("Telemarketing Agendamentos Futuros"));
    resize(980, 520);
    Q_Agentamentos = new dataset::Query(Global_Library->DBXConnection, QStringLiteral("Q_Agentamentos"), this);
    Q_Agentamentos->setSql(console::sqlAgendamentosFuturos());
    DSP_Agentamentos = new dataset::Provider(*Q_Agentamentos, QStringLiteral("DSP_Agentamentos"), this);
    CDS_Agentamentos = new dataset::ClientDataSet(*DSP_Agentamentos, QStringLiteral("CDS_Agentamentos"), this);
    DS_Agentamentos = new dataset::DataSource(*CDS_Agentamentos, QStringLiteral("DS_Agentamentos"), this);
    // The list is for reading, so the grid must not start an edit of the data set by itself.
    DS_Agentamentos->setAutoEdit(false);

    cxGrid1DBBandedTableView1 = new framework::BandedGridView(clientArea());
    cxGrid1DBBandedTableView1->setObjectName(QStringLiteral("cxGrid1DBBandedTableView1"));
    cxGrid1DBBandedTableView1->setDataSource(*DS_Agentamentos);
    framework::BandedGridView &grid = *cxGrid1DBBandedTableView1;
    const int band = grid.addBand(QStringLiteral("Agendamento"));
    // Both customer name columns are added here; abre chooses between them each time by
    // visibility, so the grid is built once.
    framework::addBandColumns(grid, band,
                              {{"DATA_AGENDA", "Data", 80},
                               {"HORA_AGENDA", "Hora", 60},
                               {"CODIGO_CLIENTE", "Cliente", 60},
                               {"NOME_FANTASIA_CLIENTE", "Nome Fantasia", 220},
                               {"RAZAO_SOCIAL_CLIENTE", "Razão Social", 220},
                               {"CGC", "CNPJ", 115},
                               {"TELEFONE", "Telefone", 105},
                               {"NOME_CONTATO", "Contato", 130}});
    grid.setStyleSheetName(QStringLiteral("Default2"));
    auto *column = new QVBoxLayout(clientArea());
    column->setContentsMargins(4, 4, 4, 4);
    column->addWidget(cxGrid1DBBandedTableView1);
}

bool TF_TelemarketingAgendamentos::abre(double codigoEmpresa, double codigoRepresentante, console::NameColumn nomes)
{
    // Closed first, so that a repeated call reads again with the new parameters instead of keeping
    // the rows of the last choice.
    CDS_Agentamentos->close();
    Q_Agentamentos->paramByName(QStringLiteral("codigo_empresa")).setAsFloat(codigoEmpresa);
    Q_Agentamentos->paramByName(QStringLiteral("codigo_representante")).setAsFloat(codigoRepresentante);
    CDS_Agentamentos->open();
    // NomeFantasia shows the first name column and hides the second; RazaoSocial does the reverse.
    cxGrid1DBBandedTableView1->setColumnVisible(QStringLiteral("NOME_FANTASIA_CLIENTE"),
                                                nomes == console::NameColumn::NomeFantasia);
    cxGrid1DBBandedTableView1->setColumnVisible(QStringLiteral("RAZAO_SOCIAL_CLIENTE"),
                                                nomes == console::NameColumn::RazaoSocial);
    return !CDS_Agentamentos->isEmpty();
}

void TF_TelemarketingAgendamentos::FormClose() { CDS_Agentamentos->close(); }
