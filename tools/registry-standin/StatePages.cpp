/*
 * Builds the HTML pages and the picture with which a local server imitates the states' registry
 * sites. They rest on one table of form layouts keyed by upper-case state code: the consultation
 * page writes its form from the state's entry, and the answer page reads the submitted query
 * through the same entry. A state's behaviour changes either the form shown or the situation
 * reported. The picture code links the rest: it is drawn into the PNG and compared with what the
 * form sends back. A state without an entry yields an empty array, which the caller has to treat
 * as not found.
 */
#include "StatePages.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include <map>

namespace {

// A state's consultation form: its place among the page's forms, its name (when the state's page
// names it), its fields in order (the first takes the registration, a field named in `codeField`
// the picture code) and the name of its button (none: the page submits the form by script).
struct FormLayout {
    // Counted from 0, so it is also the number of filler forms that formHtml writes ahead of this
    // one.
    int index = 0;
    QString name;
    QStringList fields;
    QString button;
    // Must also be listed in `fields`: formHtml makes inputs from that list only, while answerPage
    // demands this value whenever the name is set.
    QString codeField;
    // Counted from 0; -1 means the page has no picture at all.
    int pictureIndex = -1; // among the page's images
};

// The table is built on the first call and never changes afterwards, so references into it stay
// valid while the program runs. Lookups are case-sensitive and need the upper-case code.
const std::map<QString, FormLayout> &layouts()
{
    const FormLayout pesquisarEmpresa{
        0, QStringLiteral("frm_PesquisarEmpresa"), {QStringLiteral("txt_IE")}, QStringLiteral("submit"), {}, -1};
    // Values follow the member order of FormLayout. The button comes just before the code field
    // and both are strings, so swapping them would still compile.
    static const std::map<QString, FormLayout> byState{
        {QStringLiteral("AC"), {0, {}, {QStringLiteral("IE")}, QStringLiteral("b2"), {}, -1}},
        {QStringLiteral("AL"), pesquisarEmpresa},
        {QStringLiteral("AP"), {0, {}, {QStringLiteral("IE")}, QStringLiteral("b1"), {}, -1}},
        {QStringLiteral("AM"), {1, {}, {QStringLiteral("cca")}, QStringLiteral("b3"), {}, -1}},
        {QStringLiteral("BA"), pesquisarEmpresa},
        {QStringLiteral("CE"), {0, QStringLiteral("ie"), {QStringLiteral("IE")}, QStringLiteral("b1"), {}, -1}},
        {QStringLiteral("DF"),
         {0, QStringLiteral("consulta"), {QStringLiteral("cf_df")}, QStringLiteral("consultar"), {}, -1}},
        {QStringLiteral("ES"), {0, QStringLiteral("frm_consulta"), {QStringLiteral("txt_ie")}, {}, {}, -1}},
        {QStringLiteral("GO"),
         {0, QStringLiteral("formConsultaCadastro"), {QStringLiteral("txtCCE")}, QStringLiteral("btCCE"), {}, -1}},
        {QStringLiteral("MA"), {2, {}, {QStringLiteral("ie")}, {}, {}, -1}},
        {QStringLiteral("MT"), {2, {}, {QStringLiteral("ie")}, QStringLiteral("BtnIE"), {}, -1}},
        {QStringLiteral("MS"),
         {0, QStringLiteral("cadastro"), {QStringLiteral("inscricao")}, QStringLiteral("bconsulta"), {}, -1}},
        {QStringLiteral("MG"), pesquisarEmpresa},
        {QStringLiteral("PA"), pesquisarEmpresa},
        {QStringLiteral("PB"), {0, QStringLiteral("frmIE"), {QStringLiteral("IE")}, QStringLiteral("B2"), {}, -1}},
        {QStringLiteral("PR"),
         {0,
          QStringLiteral("form1"),
          {QStringLiteral("eCadicms"), QStringLiteral("eNumImage")},
          QStringLiteral("b1"),
          QStringLiteral("eNumImage"),
          2}},
        {QStringLiteral("PE"), {2, {}, {QStringLiteral("IE")}, QStringLiteral("ConsultaIE"), {}, -1}},
        {QStringLiteral("PI"), pesquisarEmpresa},
        {QStringLiteral("RJ"),
         {0,
          QStringLiteral("f_index"),
          {QStringLiteral("ie"), QStringLiteral("cod_img")},
          QStringLiteral("b2"),
          QStringLiteral("cod_img"),
          2}},
        {QStringLiteral("RN"), {1, {}, {QStringLiteral("IE")}, QStringLiteral("B2"), {}, -1}},
        {QStringLiteral("RS"),
         {0, QStringLiteral("consulta"), {QStringLiteral("ie")}, QStringLiteral("consultar"), {}, -1}},
        {QStringLiteral("RO"),
         {0,
          {},
          {QStringLiteral("NuDevedor"), QStringLiteral("chave")},
          QStringLiteral("B1"),
          QStringLiteral("chave"),
          6}},
        {QStringLiteral("RR"), {0, {}, {QStringLiteral("IE")}, QStringLiteral("b2"), {}, -1}},
        {QStringLiteral("SC"), pesquisarEmpresa},
        {QStringLiteral("SP"),
         {0, QStringLiteral("pfe"), {QStringLiteral("ie"), QStringLiteral("key")}, {}, QStringLiteral("key"), 3}},
        {QStringLiteral("SE"),
         {0, QStringLiteral("form"), {QStringLiteral("cdPessoaContribuinte")}, QStringLiteral("enviarIe"), {}, -1}},
        {QStringLiteral("TO"), {0, {}, {QStringLiteral("ie")}, QStringLiteral("b2"), {}, -1}},
    };
    return byState;
}

// A redesigned page: the same service behind a form the module does not know.
const FormLayout Redesigned{
    0, QStringLiteral("consultaContribuinte"), {QStringLiteral("inscricaoEstadual")}, QStringLiteral("pesquisar"), {},
    -1};

QString escaped(const QString &text) { return text.toHtmlEscaped(); }

// A small grey square, for the pages' decorative images.
const QString Decoration = QStringLiteral(
    "<img alt=\"\" width=\"16\" height=\"16\" "
    "src=\"data:image/gif;base64,R0lGODlhAQABAIAAAMzMzP///yH5BAAAAAAALAAAAAABAAEAAAICRAEAOw==\">");

// The title is escaped here but the body goes in as it is, so callers must escape any outside text
// in it. Passing both to one arg call fills them in a single pass, and a "%1" inside the title or
// body is left alone.
QByteArray page(const QString &title, const QString &body)
{
    return (QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>%1</title>"
                           "<style>body{font-family:sans-serif;margin:16px}fieldset{width:420px}"
                           "label{display:block;margin-top:6px}</style></head><body>%2</body></html>")
                .arg(escaped(title), body))
        .toUtf8();
}

// The state and the layout come separately, so a redesigned form still submits to that state's own
// address.
QString formHtml(const QString &uf, const FormLayout &layout)
{
    QString html;
    // With index 2, as for MA, the forms busca0 and busca1 come first and the state's form is the
    // third on the page.
    for (int i = 0; i < layout.index; ++i) // the site's other forms come first
        html += QStringLiteral(
                    "<form action=\"#\"><input type=\"text\" name=\"busca%1\" placeholder=\"Buscar no site\"></form>")
                    .arg(i);
    html += QStringLiteral("<fieldset><legend>Consulta Pública ao Cadastro - %1</legend>").arg(uf);
    // The form uses GET, so its fields reach answerPage in the query. A layout without a name gets
    // no name attribute, and such a form can be found only by its place.
    html += QStringLiteral("<form method=\"get\" action=\"/sintegra/%1/consulta\"%2>")
                .arg(uf.toLower(), layout.name.isEmpty() ? QString() : QStringLiteral(" name=\"%1\"").arg(layout.name));
    // Sent empty unless the page's user fills it in; answerPage accepts SP only with the value
    // "ie".
    if (uf == u"SP")
        html += QStringLiteral("<input type=\"hidden\" name=\"servico\" value=\"\">");
    for (const QString &field : layout.fields) {
        // Layouts without a picture code have an empty codeField, which equals no field name, so
        // their inputs all get the registration label.
        const bool code = field == layout.codeField;
        html += QStringLiteral("<label>%1 <input type=\"text\" name=\"%2\"></label>")
                    .arg(code ? QStringLiteral("Código da imagem:") : QStringLiteral("Inscrição Estadual:"), field);
    }
    if (!layout.button.isEmpty())
        html += QStringLiteral("<input type=\"submit\" name=\"%1\" value=\"Consultar\">").arg(layout.button);
    html += QStringLiteral("</form></fieldset>");
    return html;
}

QString imagesHtml(const FormLayout &layout)
{
    QString html;
    // For PR, with index 2, two decorations precede the picture, making it the third image. With
    // -1 the loop does not run and the result is empty.
    for (int i = 0; i < layout.pictureIndex; ++i)
        html += Decoration;
    if (layout.pictureIndex >= 0)
        html += QStringLiteral("<p><img id=\"codigo\" src=\"/sintegra/imagem\" width=\"150\" height=\"50\"></p>");
    return html;
}

} // namespace

StatePages::StatePages(QString pictureCode) : pictureCode_(std::move(pictureCode)) {}

QByteArray StatePages::consultationPage(const QString &uf) const
{
    const auto found = layouts().find(uf);
    if (found == layouts().end())
        return {};
    // Only the form is replaced by a redesign; the images still come from the state's own entry.
    // Both operands are constants of the same type, so the reference binds to one of them without
    // a copy.
    const FormLayout &layout = behaviour(uf) == Behaviour::ChangedLayout ? Redesigned : found->second;
    return page(QStringLiteral("Sintegra %1").arg(uf), QStringLiteral("<h3>Secretaria da Fazenda - %1</h3>").arg(uf) +
                                                           imagesHtml(found->second) + formHtml(uf, layout));
}

QByteArray StatePages::answerPage(const QString &uf, const QUrlQuery &form) const
{
    const auto found = layouts().find(uf);
    if (found == layouts().end())
        return {};
    // Uses the table entry even for a state with a redesigned page, so the redesigned form's field
    // name is not read here.
    const FormLayout &layout = found->second;
    // Needs at least one field, which each entry has. Decoding turns "12%2F3" into "12/3", and a
    // missing field gives an empty string.
    const QString registration = form.queryItemValue(layout.fields.constFirst(), QUrl::FullyDecoded);
    // Case is ignored, so "k7m2p" matches "K7M2P". This check runs before the SP one, so a wrong
    // code is reported first.
    if (!layout.codeField.isEmpty() &&
        form.queryItemValue(layout.codeField, QUrl::FullyDecoded).compare(pictureCode_, Qt::CaseInsensitive) != 0)
        return page(QStringLiteral("Sintegra %1").arg(uf),
                    QStringLiteral("<p><font color=\"red\">Código da imagem inválido. Tente novamente.</font></p>"));
    if (uf == u"SP" && form.queryItemValue(QStringLiteral("servico")) != u"ie")
        return page(QStringLiteral("Sintegra SP"), QStringLiteral("<p><font>Serviço não informado.</font></p>"));

    // "NÃO HABILITADO" contains "HABILITADO", so a reader of the page must compare the whole text
    // and not search for the shorter word.
    const QString situation = behaviour(uf) == Behaviour::NotEnabled ? QStringLiteral("NÃO HABILITADO")
                                                                     : QStringLiteral("HABILITADO");
    // Three states put the date and its label between the situation's label and the situation.
    const bool furtherOn = uf == u"MG" || uf == u"PA" || uf == u"AL";
    QString body = QStringLiteral("<h3>Consulta Pública ao Cadastro - %1</h3><table>").arg(uf);
    // The registration comes from the query, hence the escaping. arg works on each new piece
    // before it is appended, so a "%1" typed by the user is not replaced later.
    body += QStringLiteral("<tr><td><font>Inscrição Estadual:</font></td><td><font>%1</font></td></tr>")
                .arg(escaped(registration));
    body += QStringLiteral("<tr><td><font>Razão Social:</font></td><td><font>CONTRIBUINTE %1</font></td></tr>")
                .arg(escaped(registration));
    body += QStringLiteral("<tr><td><font>%1</font></td>")
                .arg(furtherOn ? QStringLiteral("Situação Cadastral Atual:")
                               : QStringLiteral("Situação Cadastral Vigente:"));
    // Here the situation is the fourth cell after its label; for the other states it is the first.
    if (furtherOn)
        body += QStringLiteral(
            "<td><font></font></td><td><font>Data desta situação:</font></td><td><font>02/01/2020</font></td>");
    body += QStringLiteral("<td><font><b>%1</b></font></td></tr></table>").arg(situation);
    // The form's target is the address that the server answers with returnPage.
    if (uf == u"RJ")
        body += QStringLiteral("<form name=\"f_result\" method=\"get\" action=\"/sintegra/rj/retorno\">"
                               "<input type=\"hidden\" name=\"ac\" value=\"\"></form>");
    return page(QStringLiteral("Sintegra %1 - Resultado").arg(uf), body);
}

QByteArray StatePages::returnPage() const
{
    return page(QStringLiteral("Sintegra RJ"), QStringLiteral("<p>Consulta encerrada.</p>"));
}

QByteArray StatePages::picture() const
{
    // Same size as the width and height that imagesHtml gives the picture.
    QImage image(150, 50, QImage::Format_RGB32);
    image.fill(QColor(236, 240, 230));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The fixed seed repeats the same lines on every call, so the picture does not vary between
    // requests.
    QRandomGenerator noise(7);
    painter.setPen(QPen(QColor(160, 170, 190), 1));
    for (int i = 0; i < 12; ++i)
        painter.drawLine(noise.bounded(150), noise.bounded(50), noise.bounded(150), noise.bounded(50));
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(30);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(40, 60, 110));
    // Characters start at x = 10, 36, 62, 88 and 114 for a code of five, with baselines
    // alternating between 40 and 32. A sixth would start at 140, only 10 pixels from the right
    // edge.
    for (int i = 0; i < pictureCode_.size(); ++i)
        painter.drawText(QPointF(10 + i * 26, 36 + (i % 2 ? -4 : 4)), QString(pictureCode_.at(i)));
    // Painting has to finish before the image is encoded below.
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}
