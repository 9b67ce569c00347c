/*
 * Builds scripts to be evaluated inside a state's registry page and interprets the texts they
 * bring back. A table keyed by state code describes each form as ordered steps;
 * scriptPreencheFormulario turns the steps into JSON and hands them to one fixed script, which
 * finds all the elements before it acts on the first. The texts gathered by scriptLeResultado are
 * in the form situacaoDaPagina takes, and situacaoHabilitada judges the situation found there. The
 * functions keep no state between calls beyond constant tables.
 */
#include "customers/RegistryPages.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringEncoder>

#include <map>
#include <vector>

namespace customers::registry {

namespace {

// One action on the consultation form: a field takes the registration, the picture code or a
// fixed text; an element is clicked; a form is submitted through its own submit method.
struct Passo {
    // Inscricao, Codigo and Texto write a value into the element, Clica and Envia act on it. A new
    // kind needs its own case in scriptPreencheFormulario, or it is sent as "valor" with no value.
    enum Tipo { Inscricao, Codigo, Texto, Clica, Envia };
    Tipo tipo;
    // The script splits this at the dots and starts from document: "forms.item(0).IE" is
    // document.forms, then its item 0, then the element IE.
    const char *caminho; // from the document: names, or item(n) of a collection
    const char *texto = "";
};

using Formulario = std::vector<Passo>;

// The forms of the states' pages. DF, RS and states not listed fill nothing.
const std::map<QString, Formulario> &formularios()
{
    using P = Passo;
    // Shared by the states whose pages carry the same form. The second path must lead to a control
    // named submit, not to the form's submit method, because the script accepts elements only.
    static const Formulario pesquisarEmpresa{{P::Inscricao, "frm_PesquisarEmpresa.txt_IE"},
                                             {P::Clica, "frm_PesquisarEmpresa.submit"}};
    // Built on first use and matched by exact key, so the state code must be in capitals. Steps
    // run in the order listed: GO clicks the registration box before filling it, and SP sets
    // pfe.servico before the registration.
    static const std::map<QString, Formulario> porEstado{
        {QStringLiteral("AC"), {{P::Inscricao, "forms.item(0).IE"}, {P::Clica, "forms.item(0).b2"}}},
        {QStringLiteral("AL"), pesquisarEmpresa},
        {QStringLiteral("AP"), {{P::Inscricao, "forms.item(0).IE"}, {P::Clica, "forms.item(0).b1"}}},
        {QStringLiteral("AM"), {{P::Inscricao, "forms.item(1).cca"}, {P::Clica, "forms.item(1).b3"}}},
        {QStringLiteral("BA"), pesquisarEmpresa},
        {QStringLiteral("CE"), {{P::Inscricao, "ie.IE"}, {P::Clica, "ie.b1"}}},
        {QStringLiteral("ES"), {{P::Inscricao, "frm_consulta.txt_ie"}, {P::Envia, "frm_consulta"}}},
        {QStringLiteral("GO"),
         {{P::Clica, "formConsultaCadastro.txtCCE"},
          {P::Inscricao, "formConsultaCadastro.txtCCE"},
          {P::Clica, "formConsultaCadastro.btCCE"}}},
        {QStringLiteral("MA"), {{P::Inscricao, "forms.item(2).ie"}, {P::Envia, "forms.item(2)"}}},
        {QStringLiteral("MT"), {{P::Inscricao, "forms.item(2).ie"}, {P::Clica, "forms.item(2).BtnIE"}}},
        {QStringLiteral("MS"), {{P::Inscricao, "cadastro.inscricao"}, {P::Clica, "cadastro.bconsulta"}}},
        {QStringLiteral("MG"), pesquisarEmpresa},
        {QStringLiteral("PA"), pesquisarEmpresa},
        {QStringLiteral("PB"), {{P::Inscricao, "frmIE.IE"}, {P::Clica, "frmIE.B2"}}},
        {QStringLiteral("PR"),
         {{P::Inscricao, "form1.eCadicms"}, {P::Codigo, "form1.eNumImage"}, {P::Clica, "form1.b1"}}},
        {QStringLiteral("PE"), {{P::Inscricao, "forms.item(2).IE"}, {P::Clica, "forms.item(2).ConsultaIE"}}},
        {QStringLiteral("PI"), pesquisarEmpresa},
        {QStringLiteral("RJ"),
         {{P::Inscricao, "f_index.ie"}, {P::Codigo, "f_index.cod_img"}, {P::Clica, "f_index.b2"}}},
        {QStringLiteral("RN"), {{P::Inscricao, "forms.item(1).IE"}, {P::Clica, "forms.item(1).B2"}}},
        {QStringLiteral("RO"),
         {{P::Inscricao, "forms.item(0).NuDevedor"},
          {P::Codigo, "forms.item(0).chave"},
          {P::Clica, "forms.item(0).B1"}}},
        {QStringLiteral("RR"), {{P::Inscricao, "forms.item(0).IE"}, {P::Clica, "forms.item(0).b2"}}},
        {QStringLiteral("SC"), pesquisarEmpresa},
        {QStringLiteral("SP"),
         {{P::Texto, "pfe.servico", "ie"}, {P::Inscricao, "pfe.ie"}, {P::Codigo, "pfe.key"}, {P::Envia, "pfe"}}},
        {QStringLiteral("SE"), {{P::Inscricao, "form.cdPessoaContribuinte"}, {P::Clica, "form.enviarIe"}}},
        {QStringLiteral("TO"), {{P::Inscricao, "forms.item(0).ie"}, {P::Clica, "forms.item(0).b2"}}},
    };
    return porEstado;
}

// Finds an element by its path and checks it can take the action, then acts on every step: a page
// whose layout changed is left untouched and named by the first path it lacks.
const char *const ScriptFormulario = R"JS((function (passos) {
  function elemento(caminho) {
    var o = document;
    var partes = caminho.split('.');
    for (var i = 0; i < partes.length && o; ++i) {
      var item = /^item\((\d+)\)$/.exec(partes[i]);
      o = item ? (typeof o.item === 'function' ? o.item(Number(item[1])) : null) : o[partes[i]];
    }
    return o && o.nodeType === 1 ? o : null;
  }
  var achados = [];
  for (var i = 0; i < passos.length; ++i) {
    var e = elemento(passos[i].caminho);
    var serve = e && (passos[i].acao === 'envia' ? e.tagName === 'FORM'
                     : passos[i].acao === 'clica' ? typeof e.click === 'function' : 'value' in e);
    if (!serve)
      return passos[i].caminho;
    achados.push(e);
  }
  for (var i = 0; i < passos.length; ++i) {
    if (passos[i].acao === 'valor') achados[i].value = passos[i].valor;
    else if (passos[i].acao === 'clica') achados[i].click();
    else HTMLFormElement.prototype.submit.call(achados[i]);
  }
  return '';
}))JS";

} // namespace

bool temCodigoImagem(const QString &uf)
{
    static const QStringList estados{QStringLiteral("SP"), QStringLiteral("PR"), QStringLiteral("RJ"),
                                     QStringLiteral("RS"), QStringLiteral("RO")};
    return estados.contains(uf);
}

// RS has a picture code but no index here, so a caller must be ready for nullopt even where
// temCodigoImagem is true.
std::optional<int> indiceImagem(const QString &uf)
{
    static const std::map<QString, int> indices{{QStringLiteral("SP"), 3},
                                                {QStringLiteral("RJ"), 2},
                                                {QStringLiteral("PR"), 2},
                                                {QStringLiteral("RO"), 6}};
    const auto it = indices.find(uf);
    return it == indices.end() ? std::nullopt : std::optional<int>(it->second);
}

// Asks the same table that scriptPreencheFormulario uses. Where this is false, that script gets an
// empty list of steps, touches nothing and still returns "", so the empty answer alone does not
// prove a submission.
bool preencheFormulario(const QString &uf) { return formularios().count(uf) > 0; }

// Appends the steps as the argument of a call to the fixed script. For AC and registration 123 the
// argument is
// [{"acao":"valor","caminho":"forms.item(0).IE","valor":"123"},{"acao":"clica","caminho":"forms.item(0).b2"}].
QString scriptPreencheFormulario(const QString &uf, const QString &inscricao, const QString &codigo)
{
    QJsonArray passos;
    const auto it = formularios().find(uf);
    if (it != formularios().end()) {
        for (const Passo &p : it->second) {
            QJsonObject passo{{QStringLiteral("caminho"), QString::fromLatin1(p.caminho)}};
            switch (p.tipo) {
            case Passo::Inscricao: passo[QStringLiteral("valor")] = inscricao; break;
            case Passo::Codigo: passo[QStringLiteral("valor")] = codigo; break;
            case Passo::Texto: passo[QStringLiteral("valor")] = QString::fromLatin1(p.texto); break;
            case Passo::Clica: passo[QStringLiteral("acao")] = QStringLiteral("clica"); break;
            case Passo::Envia: passo[QStringLiteral("acao")] = QStringLiteral("envia"); break;
            }
            // Only the click and submit cases set "acao" above; the three kinds that write a value
            // share this default.
            if (!passo.contains(QStringLiteral("acao")))
                passo[QStringLiteral("acao")] = QStringLiteral("valor");
            passos.append(passo);
        }
    }
    // The typed texts reach the page as JSON data, never as script.
    return QString::fromLatin1(ScriptFormulario) + u'(' +
           QString::fromUtf8(QJsonDocument(passos).toJson(QJsonDocument::Compact)) + u')';
}

// The FONT elements come in document order, which situacaoDaPagina relies on when it counts from a
// label to its value. A page without a body gives an empty html instead of an error.
QString scriptLeResultado()
{
    return QStringLiteral("(function () {"
                          "  var fontes = document.getElementsByTagName('FONT'), textos = [];"
                          "  for (var i = 0; i < fontes.length; ++i) textos.push(fontes[i].innerText.trim());"
                          "  return {fonts: textos, html: document.body ? document.body.innerHTML : ''};"
                          "})()");
}

// Draws the image already loaded in the page onto a canvas of its natural size and exports that. A
// missing or unfinished image gives "", and so does one from another origin, for which toDataURL
// throws.
QString scriptLeImagem(int indice)
{
    return QStringLiteral("(function (n) {"
                          "  var img = document.images.item(n);"
                          "  if (!img || !img.complete || !img.naturalWidth) return '';"
                          "  var c = document.createElement('canvas');"
                          "  c.width = img.naturalWidth; c.height = img.naturalHeight;"
                          "  c.getContext('2d').drawImage(img, 0, 0);"
                          "  try { return c.toDataURL('image/png'); } catch (e) { return ''; }"
                          "})(%1)")
        .arg(indice);
}

// Does nothing when the form or its field "ac" is absent. The submit method is taken from the
// prototype because a control named submit would hide the form's own.
QString scriptRetornoRJ()
{
    return QStringLiteral("(function () {"
                          "  var f = document.f_result;"
                          "  if (f && f.ac) { f.ac.value = 'retorno'; HTMLFormElement.prototype.submit.call(f); }"
                          "})()");
}

QString situacaoDaPagina(const QString &uf, const QStringList &fontes)
{
    // Apart from surrounding blanks the labels must match exactly, with their case and the colon
    // where there is one.
    static const QStringList rotulos{QStringLiteral("Situação Cadastral Vigente:"), QStringLiteral("Situação Atual:"),
                                     QStringLiteral("SITUAÇÃO CADASTRAL"), QStringLiteral("Situação Cadastral Atual:")};
    static const QStringList adiante{QStringLiteral("MG"), QStringLiteral("PA"), QStringLiteral("AL")};
    // With a label at index 7, the situation is text 8 for most states but text 11 for MG.
    const int deslocamento = adiante.contains(uf) ? 4 : 1;
    QString situacao;
    // The loop does not stop at a match, so a later label overrides an earlier one. A label too
    // near the end to have its value is passed over, and the earlier match, if there is one,
    // stands.
    for (int i = 0; i < fontes.size(); ++i)
        if (rotulos.contains(fontes.at(i).trimmed()) && i + deslocamento < fontes.size())
            situacao = fontes.at(i + deslocamento);
    return situacao;
}

// The Unicode option makes \w cover accented letters, so a word is not taken to end beside one.
bool situacaoHabilitada(const QString &situacao)
{
    // Whole words: "INATIVA" and "DESABILITADO" are not enabled.
    static const QRegularExpression habilitado(QStringLiteral("(?<!\\w)(habilitado|ativo|ativa)(?!\\w)"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    const QString texto = situacao.toLower();
    // "não" is sought anywhere in the text, so "NÃO HABILITADO" is refused although "habilitado"
    // stands there as a word. An empty situation, as when no label was found, is refused too.
    return texto.contains(habilitado) && !texto.contains(QStringLiteral("não"));
}

QByteArray paginaCapturada(const QString &html)
{
    // Which named code pages are supported depends on how Qt was built, so the encoder can turn
    // out invalid. The Latin-1 fallback keeps accented Portuguese letters but loses characters
    // such as the euro sign, which Windows-1252 has.
    QStringEncoder ansi("windows-1252");
    QByteArray bytes;
    if (ansi.isValid()) {
        bytes = ansi.encode(html.trimmed());
        bytes.replace('\x1a', '?'); // what the code page cannot hold
    } else {
        bytes = html.trimmed().toLatin1();
    }
    // Added after trimming and encoding, so even an empty page gives these two bytes.
    return bytes + "\r\n";
}

} // namespace customers::registry
