// Pictures of every page of the call screen, for a person to look at (build/screenshots).
#include "AttendanceFixture.h"

#include "../data/TestData.h"
#include "customers/SalesCharts.h"
#include "framework/Screenshot.h"

#include <QCheckBox>
#include <QTabWidget>
#include <QTest>

namespace attest {
namespace {

class AttendanceScreens : public AttendanceTest {
protected:
    void save(const QString &name)
    {
        QTest::qWait(50);
        EXPECT_FALSE(framework::saveScreenshot(screen.get(), QStringLiteral("atendimento_") + name).isEmpty()) << name.toStdString();
    }
};

TEST_F(AttendanceScreens, EveryPage)
{
    TF_TelemarketingAtendimento &s = openInsert(clienteComCompras);
    s.setWindowState(Qt::WindowNoState);
    s.resize(1366, 740);
    s.ckbTodosProdutos->click();
    save(QStringLiteral("consulta"));

    s.PageControl1->setCurrentWidget(s.TabPerfil);
    const char *const profilePages[] = {"creditos", "titulos", "cadastro", "bloqueios", "ocorrencias"};
    for (int page = 0; page < s.PageControlPerfil->count(); ++page) {
        s.PageControlPerfil->setCurrentIndex(page);
        save(QStringLiteral("perfil_") + QLatin1String(profilePages[page]));
    }
    // The charts at the height of a maximised window on a common screen: twenty products need it.
    s.resize(1366, 1000);
    s.PageControlHistorico->setCurrentWidget(s.TabGraficos);
    const char *const charts[] = {"grafico_valor", "grafico_peso", "grafico_produtos"};
    for (int page = 0; page < s.Graficos->count(); ++page) {
        s.Graficos->setCurrentIndex(page);
        save(QLatin1String(charts[page]));
    }

    s.resize(1366, 740);
    s.PageControl1->setCurrentWidget(s.TabResumo);
    save(QStringLiteral("resumo"));
}

// An order reopened for change: the header locked on the order's choices, its products ordered.
TEST_F(AttendanceScreens, EditMode)
{
    const double order = dmtest::addOrder(rows, clienteComCompras,
                                          {{QStringLiteral("sequencial_tabela_preco"), 1},
                                           {QStringLiteral("sequencial_condicao_pagamento"), 5},
                                           {QStringLiteral("sequencial_categoria_pedido"), 1}});
    for (const auto &[product, quantity, price] :
         {std::tuple{10.0, 4, 14.9}, std::tuple{104.0, 2, 31.5}, std::tuple{7.0, 12, 9.8}})
        dmtest::addItem(rows, order, product,
                        {{QStringLiteral("quantidade"), quantity}, {QStringLiteral("valor_unitario"), price}});
    TF_TelemarketingAtendimento &s = openEdit(order);
    s.setWindowState(Qt::WindowNoState);
    s.resize(1366, 740);
    s.ckbTodosProdutos->click();
    save(QStringLiteral("edicao"));
    s.PageControl1->setCurrentWidget(s.TabResumo);
    save(QStringLiteral("edicao_resumo"));
}

} // namespace
} // namespace attest
