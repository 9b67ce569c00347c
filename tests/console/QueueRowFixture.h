#pragma once

// The console with helpers to pick and prepare the queue row a test acts on.
#include "ConsoleFixture.h"

#include "dataset/ClientDataSet.h"
#include "db/Connection.h"
#include "framework/Modal.h"
#include "framework/Prompts.h"
#include "support/TestDatabase.h"

#include <vector>

namespace contest {

inline QVariant adminValue(const QString &sql, const db::Params &params = {})
{
    return tmtest::admin().scalar(sql, params);
}

// The first customer of the demo company (from `from` on) whose agents are `agents`, in order.
inline double customerWithAgents(const QString &agents, double from = 0)
{
    return adminValue(QStringLiteral(
                          "SELECT codigo_cliente FROM zelta_fin.cliente_representante"
                          " WHERE data_exclusao IS NULL AND codigo_cliente >= :F"
                          " GROUP BY codigo_cliente"
                          " HAVING array_agg(codigo_representante ORDER BY codigo_representante) = :A::numeric[]"
                          " ORDER BY codigo_cliente LIMIT 1"),
                      {{QStringLiteral("A"), agents}, {QStringLiteral("F"), from}})
        .toDouble();
}

class QueueRowTest : public ConsoleTest {
protected:
    // Customers of plainCustomers whose only agent is the user's, so that no agent is asked for.
    static std::vector<double> ownCustomers(int count)
    {
        std::vector<double> own;
        for (double customer : plainCustomers(100))
            if (int(own.size()) < count && customer == customerWithAgents(QStringLiteral("{1}"), customer))
                own.push_back(customer);
        return own;
    }
    // Focuses the customer's row in today's list.
    void focus(double customer)
    {
        ASSERT_TRUE(console_->CDS_Telemarketing->locate(QStringLiteral("CODIGO_CLIENTE"), customer));
    }
    double addSchedule(double customer, const QDateTime &when, double agent = 1)
    {
        const double id = tmtest::AddedRows::newKey();
        rows_.insert(QStringLiteral("zelta_crm.agenda_callcenter"), QStringLiteral("id_agenda_callcenter"),
                     {{QStringLiteral("id_agenda_callcenter"), id},
                      {QStringLiteral("codigo_empresa"), 1},
                      {QStringLiteral("codigo_cliente"), customer},
                      {QStringLiteral("id_agente_vendas"), agent},
                      {QStringLiteral("id_tipo_ocorrencia"), 3},
                      {QStringLiteral("data_agenda"), when},
                      {QStringLiteral("nome_contato"), QStringLiteral("JOAO")},
                      {QStringLiteral("data_criacao"), when.addDays(-2)}});
        return id;
    }
    // Schedules the module wrote for the customer, removed after the test.
    std::vector<double> newSchedules(double customer)
    {
        std::vector<double> ids;
        db::Cursor c =
            tmtest::admin().select(QStringLiteral("SELECT id_agenda_callcenter FROM zelta_crm.agenda_callcenter"
                                                  " WHERE codigo_cliente = :C AND data_criacao >= :D ORDER BY 1"),
                                   {{QStringLiteral("C"), customer}, {QStringLiteral("D"), now().addSecs(-60)}});
        while (c.next())
            ids.push_back(c.value(0).toDouble());
        for (double id : ids)
            rows_.change(QStringLiteral("SELECT 1"),
                         QStringLiteral("DELETE FROM zelta_crm.agenda_callcenter"
                                        " WHERE id_agenda_callcenter = :ID"),
                         {{QStringLiteral("ID"), id}});
        return ids;
    }

    framework::ScriptedPrompts prompts;
    framework::ScriptedModals modals;
};

} // namespace contest
