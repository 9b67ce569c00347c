#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// What the registry check knows of the states' taxpayer-registry (Sintegra) pages: which states
// protect their page with a picture code, how each state's consultation form is filled and
// submitted, and how the situation is read from the answer page. The pages belong to the states;
// only the element names below are relied upon.
namespace customers::registry {

// States whose page shows a picture code that the agent types.
bool temCodigoImagem(const QString &uf);
// Index of the picture code among the page's images; nothing where none is read.
std::optional<int> indiceImagem(const QString &uf);

// A script for the page's document that fills the state's form with the registration and the
// picture code and submits it. It evaluates to "" once submitted (or when the state has no form
// to fill), or to the path of the first element the page lacks, before anything is touched.
QString scriptPreencheFormulario(const QString &uf, const QString &inscricao, const QString &codigo);
// True when the state's form is filled and submitted (the answer page then follows).
bool preencheFormulario(const QString &uf);

// A script that evaluates to {fonts: [trimmed text of every FONT element], html: the body's inner
// HTML}: what the answer page is read and kept from.
QString scriptLeResultado();
// A script that evaluates to the picture code as a PNG data address ("" when it cannot be read).
QString scriptLeImagem(int indice);
// On an answer page of RJ, asks the page for its return form, as the state's site expects.
QString scriptRetornoRJ();

// The situation on the answer page: the text that follows the last situation label among the
// FONT texts (four elements further for MG, PA and AL); empty when no label is found.
QString situacaoDaPagina(const QString &uf, const QStringList &fontes);
// An enabled situation: it names "habilitado", "ativo" or "ativa" as a word and does not say "não".
bool situacaoHabilitada(const QString &situacao);

// The page as it is kept: the trimmed HTML in the workstation's code page (Windows-1252, what
// cannot be written there as "?"), ending with a carriage return and line feed.
QByteArray paginaCapturada(const QString &html);

} // namespace customers::registry
