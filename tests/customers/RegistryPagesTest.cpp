// How the registry check reads the states' answer pages and what it sends to them.
#include "customers/RegistryPages.h"

#include <gtest/gtest.h>

namespace registry = customers::registry;

// Words are matched whole and without regard to case, and a negation anywhere in the text wins,
// even after the enabling word, as in "HABILITADO - NÃO CONTRIBUINTE".
TEST(RegistryPages, TheSituationIsEnabledOnlyWhenItSaysSoWithoutNegation)
{
    const struct {
        const char *situacao;
        bool habilitada;
    } cases[] = {
        {"HABILITADO", true},
        {"NÃO HABILITADO", false},
        {"Não habilitado", false},
        {"HABILITADO - NÃO CONTRIBUINTE", false},
        {"ATIVA", true},
        {"Ativo", true},
        {"Empresa ativa no cadastro", true},
        {"", false},
        {"SUSPENSO", false},
        {"INATIVA", false},      // a word of its own, not "ativa"
        {"DESABILITADO", false}, // likewise
        {"HABILITADO PELO USUÁRIO", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(registry::situacaoHabilitada(QString::fromUtf8(c.situacao)), c.habilitada) << c.situacao;
}

TEST(RegistryPages, TheSituationFollowsTheLastLabelOneOrFourElementsOn)
{
    // The label "Situação Atual:" is element 2. One element on is element 3, "HABILITADO", the
    // answer for SP; four on is element 6, "ATIVA", the answer for MG, PA and AL.
    const QStringList pagina{QStringLiteral("Inscrição Estadual:"),
                             QStringLiteral("123"),
                             QStringLiteral("Situação Atual:"),
                             QStringLiteral("HABILITADO"),
                             QStringLiteral("Data:"),
                             QStringLiteral("01/01/2020"),
                             QStringLiteral("ATIVA")};
    EXPECT_EQ(registry::situacaoDaPagina(QStringLiteral("SP"), pagina), QStringLiteral("HABILITADO"));
    for (const char *uf : {"MG", "PA", "AL"})
        EXPECT_EQ(registry::situacaoDaPagina(QString::fromLatin1(uf), pagina), QStringLiteral("ATIVA")) << uf;

    // Every label counts, the last one found wins; a label at the end of the page names nothing.
    const QStringList duasVezes{QStringLiteral("SITUAÇÃO CADASTRAL"), QStringLiteral("ANTIGA"),
                                QStringLiteral("Situação Cadastral Vigente:"), QStringLiteral("NÃO HABILITADO"),
                                QStringLiteral("Situação Cadastral Atual:")};
    // The labels are elements 0, 2 and 4. They point to "ANTIGA" at 1, to "NÃO HABILITADO" at 3
    // and past the end at 5, so the value at 3 stands.
    EXPECT_EQ(registry::situacaoDaPagina(QStringLiteral("RJ"), duasVezes), QStringLiteral("NÃO HABILITADO"));
    EXPECT_EQ(registry::situacaoDaPagina(QStringLiteral("RJ"), {QStringLiteral("Código da imagem inválido.")}),
              QString());
}

TEST(RegistryPages, PictureCodeStatesAndWhereTheirPictureIs)
{
    for (const char *uf : {"SP", "PR", "RJ", "RS", "RO"})
        EXPECT_TRUE(registry::temCodigoImagem(QString::fromLatin1(uf))) << uf;
    // The state has to match as a whole: a part of a code, an empty text or "SPR", which contains
    // both SP and PR, must not count.
    for (const char *uf : {"MG", "BA", "S", "", "SPR"})
        EXPECT_FALSE(registry::temCodigoImagem(QString::fromLatin1(uf))) << uf;
    EXPECT_EQ(registry::indiceImagem(QStringLiteral("SP")), 3);
    EXPECT_EQ(registry::indiceImagem(QStringLiteral("RO")), 6);
    // RS asks for a picture code but has no picture index, so a caller cannot take the index for
    // granted after temCodigoImagem.
    EXPECT_EQ(registry::indiceImagem(QStringLiteral("RS")), std::nullopt);
}

TEST(RegistryPages, TheTypedTextsReachThePageAsDataNeverAsScript)
{
    const QString script = registry::scriptPreencheFormulario(QStringLiteral("SP"),
                                                              QStringLiteral("12'); alert(1); ('"),
                                                              QStringLiteral("AB\"C\\"));
    // A single quote needs no escape inside a double-quoted value, so the text that looks like
    // script stays within its string.
    EXPECT_TRUE(script.contains(QStringLiteral(R"("valor":"12'); alert(1); ('")"))) << script.toStdString();
    EXPECT_TRUE(script.contains(QStringLiteral(R"("valor":"AB\"C\\")"))) << script.toStdString();
    EXPECT_TRUE(registry::preencheFormulario(QStringLiteral("SP")));
    for (const char *uf : {"DF", "RS", "XX"})
        EXPECT_FALSE(registry::preencheFormulario(QString::fromLatin1(uf))) << uf;
}

TEST(RegistryPages, TheKeptPageIsInTheWorkstationCodePageWithALineEnd)
{
    // Surrounding blanks and the page's own line end are dropped before CR LF is added. The euro
    // sign becomes the single byte 80 of Windows-1252.
    EXPECT_EQ(registry::paginaCapturada(QStringLiteral("  <b>Situação: ATIVA €</b>\n")),
              QByteArray("<b>Situa\xe7\xe3o: ATIVA \x80</b>\r\n"));
    // A character that the code page lacks becomes a question mark instead of failing the
    // conversion.
    EXPECT_EQ(registry::paginaCapturada(QStringLiteral("漢")), QByteArray("?\r\n"));
    // Even a null text yields the line end, so an empty result cannot be used to tell that there
    // was no page.
    EXPECT_EQ(registry::paginaCapturada(QString()), QByteArray("\r\n"));
}
