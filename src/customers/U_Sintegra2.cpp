/*
 * Checks one registration by showing the same dialog modally twice while an off-screen web view
 * does the work. ConsultarIE starts the page load and shows the dialog until the agent confirms
 * the code or, where there is none, until the page has loaded. ProcessaConsulta then fills the
 * form, and a second showing lasts until the answer has been read. Three flags tell the single
 * load handler which page it is receiving. Failures go through falha, which closes the showing,
 * and naoConsultado turns that into -1.
 */
#include "customers/U_Sintegra2.h"

#include "customers/RegistryPages.h"
#include "framework/Modal.h"
#include "framework/Prompts.h"
#include "framework/UpperCaseValidator.h"
#include "host/ModuleSettings.h"
#include "host/U_Global_Library.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace registry = customers::registry;

TF_Sintegra::TF_Sintegra(QWidget *parent) : QDialog(parent), vHTMLFile(QStringLiteral("result.html"))
{
    setObjectName(QStringLiteral("F_Sintegra"));
    setWindowTitle(QStringLiteral("Consulta Sintegra"));

    lblProcessando = new QLabel(QStringLiteral("Aguarde, processando consulta..."), this);
    lblProcessando->setObjectName(QStringLiteral("lblProcessando"));
    QFont destaque = lblProcessando->font();
    destaque.setBold(true);
    lblProcessando->setFont(destaque);

    P_Key = new QFrame(this);
    P_Key->setObjectName(QStringLiteral("P_Key"));
    lblDigite = new QLabel(QStringLiteral("Digite o código \nda imagem ao lado"), P_Key);
    lblDigite->setObjectName(QStringLiteral("lblDigite"));
    Edit16 = new QLineEdit(P_Key);
    Edit16->setObjectName(QStringLiteral("Edit16"));
    Edit16->setValidator(new framework::UpperCaseValidator(Edit16));
    b_ok = new QPushButton(QStringLiteral("OK"), P_Key);
    b_ok->setObjectName(QStringLiteral("b_ok"));
    b_ok->setDefault(true);
    connect(b_ok, &QPushButton::clicked, this, &QDialog::accept);
    lblAguardeImagem = new QLabel(QStringLiteral("Aguarde a imagem ser carregada..."), P_Key);
    lblAguardeImagem->setObjectName(QStringLiteral("lblAguardeImagem"));
    Image1 = new QLabel(P_Key);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(150, 50);
    Image1->setFrameShape(QFrame::Box);

    auto *entrada = new QVBoxLayout;
    entrada->addWidget(lblDigite);
    entrada->addWidget(Edit16);
    entrada->addWidget(b_ok);
    auto *imagem = new QVBoxLayout;
    imagem->addWidget(lblAguardeImagem);
    imagem->addWidget(Image1);
    imagem->addStretch();
    auto *chave = new QHBoxLayout(P_Key);
    chave->setContentsMargins(0, 0, 0, 0);
    chave->addLayout(entrada);
    chave->addSpacing(12);
    chave->addLayout(imagem);
    auto *coluna = new QVBoxLayout(this);
    coluna->addWidget(lblProcessando);
    coluna->addWidget(P_Key);

    // The pages are loaded and read out of the agent's sight, with nothing kept on disk. The
    // profile comes after the browser among the window's children, so that it goes after its page.
    WebBrowser1 = new QWebEngineView(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    WebBrowser1->setPage(new QWebEnginePage(new QWebEngineProfile(this), WebBrowser1));
    // The view is in no layout, so this geometry holds: it spans -2000 to -1000 across and -2000
    // to -1300 down, wholly outside the dialog, yet the page still has 1000 by 700 to lay itself
    // out.
    WebBrowser1->setGeometry(-2000, -2000, 1000, 700);
    connect(WebBrowser1, &QWebEngineView::loadFinished, this, &TF_Sintegra::WebBrowser1DocumentComplete);

    // One timer serves both waits, for the first page and for the answer. The message divides the
    // interval by 1000 to get seconds back, so 30000 is reported as 30.
    espera_ = new QTimer(this);
    espera_->setSingleShot(true);
    connect(espera_, &QTimer::timeout, this, [this] {
        falha(QStringLiteral(
                  "A página do Sintegra do Estado %1 não respondeu em %2 segundos. Tente novamente mais tarde.")
                  .arg(vEstado)
                  .arg(espera_->interval() / 1000));
    });
}

// Runs on the second showing too, which empties the typed code. ProcessaConsulta must therefore
// read Edit16 before that showing begins.
void TF_Sintegra::showEvent(QShowEvent *event)
{
    Edit16->clear();
    QDialog::showEvent(event);
}

int TF_Sintegra::ConsultarIE(const QString &pEstado, const QString &pInscricaoEstadual, QByteArray &pHTMLStream,
                             QString &pResultadoPesquisa)
{
    // Clears what an earlier call may have left, since an exception from Carrega leaves
    // carregando_ set.
    carregando_ = autoConfirma_ = processando_ = false;
    falha_.clear();
    vEstado = pEstado;
    vInscricaoEstadual = pInscricaoEstadual;
    const bool comCodigo = registry::temCodigoImagem(vEstado);
    P_Key->setVisible(comCodigo);
    if (comCodigo) {
        // Typing and OK stay locked until Imagem has a picture to show, so the form cannot be
        // submitted before its page is there.
        Edit16->setEnabled(false);
        b_ok->setEnabled(false);
        lblAguardeImagem->show();
        Image1->clear();
    } else {
        // With no code to type nobody presses OK, so the load event itself accepts the first
        // showing.
        autoConfirma_ = true;
    }
    // Carrega only starts the load; the result arrives in the event loop of the showing. When it
    // returns false the dialog is not shown at all.
    if (!Carrega() || framework::showModal(this) != QDialog::Accepted)
        return naoConsultado();

    ProcessaConsulta();
    P_Key->hide();
    if (framework::showModal(this) != QDialog::Accepted)
        return naoConsultado();
    // The caller's arguments are written only here, after both showings were accepted, so a result
    // of -1 leaves them as they were.
    pResultadoPesquisa = vResultadoPesquisa;
    pHTMLStream = vHTMLStream;
    vResult = vSituacaoPesquisa ? 0 : 1;
    return vResult;
}

// Asks for the state's page; false (with the reason kept) when there is none to ask for.
bool TF_Sintegra::Carrega()
{
    carregando_ = true;
    db::Cursor estado = Global_Library->DBXConnection.select(QStringLiteral(
                                                                 "SELECT * FROM ZELTA_MAT.ESTADO WHERE UF = :UF"),
                                                             {{QStringLiteral("UF"), vEstado}});
    if (!estado.next()) {
        falha_ = QStringLiteral("O Estado \"%1\" não está cadastrado: não há página do Sintegra para consultar.")
                     .arg(vEstado);
        return false;
    }
    const QString site = estado.value(QStringLiteral("SITE_SINTEGRA")).toString().trimmed();
    // This refusal leaves by exception, so ConsultarIE returns no value and naoConsultado does not
    // run; the other two refusals keep a reason in falha_ and return false.
    if (site.isEmpty()) {
        framework::showInformation(QStringLiteral("Site não cadastrado para o Estado") + vEstado);
        throw framework::SilentStop();
    }
    // Only a web page is opened, whatever the address holds.
    const QUrl endereco(site);
    // An address typed without its http or https prefix has an empty scheme and is refused here as
    // well.
    if (!endereco.isValid() || (endereco.scheme() != u"http" && endereco.scheme() != u"https")) {
        falha_ = QStringLiteral("O endereço do Sintegra do Estado %1 não é uma página web: %2").arg(vEstado, site);
        return false;
    }
    WebBrowser1->load(endereco);
    aguardaPagina();
    return true;
}

// Fills the state's form with the registration and the typed code, and submits it.
void TF_Sintegra::ProcessaConsulta()
{
    // Set before the script runs, so that the load caused by submitting the form is taken as the
    // answer.
    processando_ = true;
    aguardaPagina();
    if (!registry::preencheFormulario(vEstado))
        return; // nothing to submit: no answer will come
    // The script gives back an empty string when the form was filled, or the name of the field it
    // could not find. Any other type counts as a failed script. Success needs no action here,
    // because the answer arrives as a new load event.
    WebBrowser1->page()->runJavaScript(
        registry::scriptPreencheFormulario(vEstado, vInscricaoEstadual, Edit16->text()), [this](const QVariant &falta) {
            if (falta.typeId() != QMetaType::QString)
                falha(QStringLiteral("Não foi possível preencher a página do Sintegra do Estado %1.").arg(vEstado));
            else if (!falta.toString().isEmpty())
                falha(
                    QStringLiteral("A página do Sintegra do Estado %1 mudou e não pode ser consultada: o campo \"%2\" "
                                   "não foi encontrado.")
                        .arg(vEstado, falta.toString()));
        });
}

void TF_Sintegra::WebBrowser1DocumentComplete(bool ok)
{
    if (!ok && (carregando_ || processando_)) {
        falha(QStringLiteral("Não foi possível abrir a página do Sintegra do Estado %1 (%2).")
                  .arg(vEstado, WebBrowser1->url().toString()));
        return;
    }
    // accept() only asks the modal loop to end. The rest of this handler still runs first, so
    // carregando_ is cleared and the timer stopped before ConsultarIE goes on to set processando_.
    if (autoConfirma_) {
        autoConfirma_ = false;
        accept();
    }
    if (carregando_) {
        carregando_ = false;
        espera_->stop();
        if (registry::temCodigoImagem(vEstado))
            Imagem();
    }
    // The flag is cleared before reading, so later load events from the same page do not start a
    // second reading.
    if (processando_) {
        processando_ = false;
        espera_->stop();
        WebBrowser1->page()->runJavaScript(registry::scriptLeResultado(),
                                           [this](const QVariant &pagina) { ValidaResultado(pagina); });
    }
}

// Shows the picture code the page shows, and lets the agent type it.
void TF_Sintegra::Imagem()
{
    const auto habilitaCodigo = [this] {
        lblAguardeImagem->hide();
        // Enabling comes before setFocus because a disabled field cannot take the focus.
        Edit16->setEnabled(true);
        b_ok->setEnabled(true);
        Edit16->setFocus();
    };
    const std::optional<int> indice = registry::indiceImagem(vEstado);
    if (!indice) {
        habilitaCodigo();
        return;
    }
    WebBrowser1->page()->runJavaScript(registry::scriptLeImagem(*indice), [this,
                                                                           habilitaCodigo](const QVariant &endereco) {
        const QString dados = endereco.toString();
        const qsizetype virgula = dados.indexOf(u',');
        QImage imagem;
        // The picture is expected as a data URL. In "data:image/png;base64,AAAA" the comma is at
        // index 21 and decoding starts at 22. A result that is not text becomes an empty string,
        // has no comma and ends in the failure.
        if (virgula < 0 || !imagem.loadFromData(QByteArray::fromBase64(dados.mid(virgula + 1).toLatin1()))) {
            falha(
                QStringLiteral("A página do Sintegra do Estado %1 mudou e não pode ser consultada: a imagem do código "
                               "não foi encontrada.")
                    .arg(vEstado));
            return;
        }
        // Fits the picture inside 150 by 50 without distortion: one of 300 by 50 is shown as 150
        // by 25.
        Image1->setPixmap(
            QPixmap::fromImage(imagem).scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        habilitaCodigo();
    });
}

void TF_Sintegra::ValidaResultado(const QVariant &pagina)
{
    const QVariantMap lida = pagina.toMap();
    vResultadoPesquisa = registry::situacaoDaPagina(vEstado, lida.value(QStringLiteral("fonts")).toStringList());
    // An answer without a situation (a mistyped picture code, say) tells nothing of the
    // registration: it is not a finding that the customer is not enabled.
    if (vResultadoPesquisa.trimmed().isEmpty()) {
        falha(QStringLiteral("O Sintegra do Estado %1 não informou a situação da inscrição %2. Confira o código da "
                             "imagem, se houver, e consulte novamente.")
                  .arg(vEstado, vInscricaoEstadual));
        return;
    }
    vSituacaoPesquisa = registry::situacaoHabilitada(vResultadoPesquisa);
    vHTMLStream = registry::paginaCapturada(lida.value(QStringLiteral("html")).toString());
    vHTMLFile = QStringLiteral("result.html");
    // The result of this script is not awaited, and a load it may cause is ignored because
    // processando_ is already false.
    if (vEstado == u"RJ")
        WebBrowser1->page()->runJavaScript(registry::scriptRetornoRJ());
    accept();
}

// A page has as long as any outside service to arrive.
void TF_Sintegra::aguardaPagina() { espera_->start(host::httpTimeoutSeconds() * 1000); }

// Ends the showing under way: the consultation was not made, for the reason given.
void TF_Sintegra::falha(const QString &motivo)
{
    // The first reason wins; a later timeout or script error cannot replace it or reject again.
    if (!falha_.isEmpty())
        return;
    falha_ = motivo;
    reject();
}

int TF_Sintegra::naoConsultado()
{
    // The flags go down before the browser is stopped, so that a load event caused by stopping is
    // not taken for a page failure. When the agent simply closed the dialog falha_ is empty and no
    // warning appears.
    carregando_ = autoConfirma_ = processando_ = false;
    espera_->stop();
    WebBrowser1->stop();
    if (!falha_.isEmpty())
        framework::showWarning(falha_);
    vResult = -1;
    return vResult;
}
