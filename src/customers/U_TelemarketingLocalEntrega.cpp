/*
 * Builds the entry form for a single delivery place, with every edit bound to the data source its
 * opener passes in. The constructor does all the work: it makes the edits, sets up the CEP and UF
 * searches on them and lays them out. Typing goes to the current row of that source, so the opener
 * must have placed it on the right row, new or existing.
 */
#include "customers/U_TelemarketingLocalEntrega.h"

#include "customers/AddressSearches.h"
#include "customers/FormLayout.h"
#include "framework/kwDBEdit.h"
#include "framework/kwPesquisa.h"

#include <QVBoxLayout>

TF_TelemarketingLocalEntrega::TF_TelemarketingLocalEntrega(dataset::DataSource &DTS_LocalEntrega, QWidget *parent)
    : TCF_DetailGrid7(parent)
{
    setObjectName(QStringLiteral("F_TelemarketingLocalEntrega"));
    setWindowTitle(QStringLiteral("Local de Entrega"));
    // Starting another record is shut off here, in button and menu alike; new places come from the
    // details window.
    B_Novo->setVisible(false);
    B_Novo->setEnabled(false);
    Novo1->setEnabled(false);

    auto *fields = new QWidget(clientArea());
    // Captures by reference, which is fine because it is called only inside this constructor.
    auto edit = [&](const QString &name, const QString &field) {
        auto *e = new TkwDBEdit(fields);
        // The name is more than a label: the details window refers to "edtEndereco" by it for the
        // first field.
        e->setObjectName(name);
        // Keeps the address of the caller's source, which therefore has to outlive the binding.
        e->setDataBinding(&DTS_LocalEntrega, field);
        return e;
    };
    edtEndereco = edit(QStringLiteral("edtEndereco"), QStringLiteral("ENDERECO"));
    edtBairro = edit(QStringLiteral("edtBairro"), QStringLiteral("BAIRRO"));
    edtCidade = edit(QStringLiteral("edtCidade"), QStringLiteral("CIDADE"));
    edtUF = edit(QStringLiteral("edtUF"), QStringLiteral("UF"));
    kwPesquisaUF = customers::searchButton(QStringLiteral("kwPesquisaUF"), fields);
    edtTelefone = edit(QStringLiteral("edtTelefone"), QStringLiteral("TELEFONE"));
    edtCep = edit(QStringLiteral("edtCep"), QStringLiteral("CEP"));
    kwPesquisaCep = customers::searchButton(QStringLiteral("kwPesquisaCep"), fields);
    edtCnpj = edit(QStringLiteral("edtCnpj"), QStringLiteral("CNPJ_COBRANCA"));
    edtInscricaoEstadual = edit(QStringLiteral("edtInscricaoEstadual"), QStringLiteral("INSCRICAO_ESTADUAL"));
    edtItinerario = edit(QStringLiteral("edtItinerario"), QStringLiteral("ITINERARIO"));
    edtNumeroMatricula = edit(QStringLiteral("edtNumeroMatricula"), QStringLiteral("NUMERO_MATRICULA"));
    customers::configuraPesquisaCep(*kwPesquisaCep, *edtCep, QStringLiteral("CEP Não Encontrado"));
    customers::configuraPesquisaUF(*kwPesquisaUF, *edtUF);

    customers::FormLayout form(fields);
    form.row(QStringLiteral("Endereço"), {edtEndereco});
    form.row(QStringLiteral("Bairro"), {edtBairro});
    form.row(QStringLiteral("Cidade"), {edtCidade});
    form.row(QStringLiteral("UF"), {customers::withButton(edtUF, kwPesquisaUF, 40)});
    form.row(QStringLiteral("Telefone"), {customers::fixedWidth(edtTelefone, 140)});
    form.row(QStringLiteral("CEP"), {customers::withButton(edtCep, kwPesquisaCep, 80)});
    form.row(QStringLiteral("CNPJ"), {customers::fixedWidth(edtCnpj, 140)});
    form.row(QStringLiteral("Inscrição Estadual"), {customers::fixedWidth(edtInscricaoEstadual, 140)});
    form.row(QStringLiteral("Itinerário"), {edtItinerario});
    form.row(QStringLiteral("Número Matrícula"), {customers::fixedWidth(edtNumeroMatricula, 140)});
    auto *column = new QVBoxLayout(clientArea());
    column->addWidget(fields);
    column->addStretch(1);
    resize(460, 380);
}
