/*
 * Sets up the search buttons for postal code (CEP) and state, and fills in a customer's address
 * from a CEP. The two configura functions only set the button's options, while
 * preencheEnderecoPorCep() takes the answer of consultaCEP() and writes it into the record being
 * edited. Both searches and the lookup use the shared Global_Library connection, which must exist
 * first.
 */
#include "customers/AddressSearches.h"

#include "dataset/ClientDataSet.h"
#include "db/Connection.h"
#include "framework/kwPesquisa.h"
#include "host/U_Global_Library.h"

namespace customers {

void configuraPesquisaCep(TkwPesquisa &button, QLineEdit &cepEdit, const QString &msgNotFound)
{
    TMorvanta &options = *button.MorvantaOptions;
    options.Connection = &Global_Library->DBXConnection;
    options.setSQL({QStringLiteral("SELECT CEP.CEP \"CEP\", CEP.LOGRADOURO \"Logradouro\", C.DESCRICAO \"Cidade\", "
                                   "C.UF \"Estado\""),
                    QStringLiteral("FROM ZELTA_FIN.CEP, ZELTA_FIN.CIDADE C"),
                    QStringLiteral("WHERE CEP.CODIGO_CIDADE = C.ID_CIDADE")});
    options.Operator = framework::TOperador::Iniciado;
    options.Default = 3;
    options.Result = 1;
    options.MsgNotFound = msgNotFound;
    options.setReturn(&cepEdit);
}

void configuraPesquisaUF(TkwPesquisa &button, QLineEdit &ufEdit)
{
    TMorvanta &options = *button.MorvantaOptions;
    options.Connection = &Global_Library->DBXConnection;
    options.setSQL({QStringLiteral("SELECT E.UF \"UF\", E.NOME \"Nome\" FROM ZELTA_MAT.ESTADO E")});
    options.Operator = framework::TOperador::Iniciado;
    options.Default = 2;
    options.Result = 1;
    options.MsgNotFound = QStringLiteral("UF Não Encontrada");
    options.setReturn(&ufEdit);
}

std::optional<EnderecoCep> consultaCEP(const QString &cep)
{
    // The column order of the SELECT fixes the value() indexes below: 0 street, 1 city, 2 state. A
    // CEP whose city code matches no CIDADE row yields nothing, like an unknown one.
    db::Cursor found = Global_Library->DBXConnection.select(
        QStringLiteral("SELECT cep.logradouro, c.descricao, c.uf FROM zelta_fin.cep, zelta_fin.cidade c "
                       "WHERE c.id_cidade = cep.codigo_cidade AND cep.cep = :cep"),
        {{QStringLiteral("cep"), cep}});
    if (!found.next())
        return std::nullopt;
    return EnderecoCep{found.value(0).toString(), found.value(1).toString(), found.value(2).toString()};
}

// Returns true only when the address was replaced; the false paths leave the record's fields as
// they were.
bool preencheEnderecoPorCep(dataset::ClientDataSet &cliente, const CamposEndereco &campos, const QString &cepCarregado)
{
    if (cliente.state() != dataset::DataSetState::Edit)
        return false;
    const QString cep = cliente.fieldByName(campos.cep()).asString();
    // An unchanged CEP must not overwrite address fields edited since the record was loaded.
    if (cep == cepCarregado)
        return false;
    const std::optional<EnderecoCep> found = consultaCEP(cep);
    if (!found)
        return false;
    cliente.fieldByName(campos.endereco()).setValue(found->logradouro);
    cliente.fieldByName(campos.cidade()).setValue(found->cidade);
    cliente.fieldByName(campos.uf()).setValue(found->uf);
    // The lookup brings no number or district, and the old ones belong to the previous address.
    cliente.fieldByName(campos.numero()).clear();
    cliente.fieldByName(campos.bairro()).clear();
    return true;
}

} // namespace customers
