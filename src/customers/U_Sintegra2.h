#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QWebEngineView;

// Checks one state registration on the state's registry (Sintegra) page: a browser outside the
// visible area loads the page, fills its form and reads the situation from the answer, while the
// dialog says to wait; for states whose page shows a picture code the dialog shows the picture and
// the agent types the code. Made by the caller for one consultation.
class TF_Sintegra : public QDialog {
    Q_OBJECT
public:
    explicit TF_Sintegra(QWidget *parent = nullptr);

    // -1: not consulted (the agent closed the dialog, or the page failed or took longer than the
    // module's outside-service timeout: the agent was told why);
    // 0: consulted and enabled; 1: consulted and not enabled. On 0 and 1 the situation text and
    // the captured page are given back. A state without a registry address is refused with a
    // message and a silent stop.
    int ConsultarIE(const QString &pEstado, const QString &pInscricaoEstadual, QByteArray &pHTMLStream,
                    QString &pResultadoPesquisa);

    QLabel *lblProcessando = nullptr;
    QFrame *P_Key = nullptr;
    QLabel *lblDigite = nullptr;
    QLabel *lblAguardeImagem = nullptr;
    QLabel *Image1 = nullptr;
    QLineEdit *Edit16 = nullptr;
    QPushButton *b_ok = nullptr;
    QWebEngineView *WebBrowser1 = nullptr;

    QString vEstado;
    QString vInscricaoEstadual;
    QString vResultadoPesquisa;
    bool vSituacaoPesquisa = false;
    QByteArray vHTMLStream;
    QString vHTMLFile;
    int vResult = -1;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool Carrega();
    void ProcessaConsulta();
    void WebBrowser1DocumentComplete(bool ok);
    void Imagem();
    void ValidaResultado(const QVariant &pagina);

    void aguardaPagina();
    void falha(const QString &motivo);
    int naoConsultado();

    // One-shot steps of the page events.
    bool carregando_ = false;
    bool autoConfirma_ = false;
    bool processando_ = false;
    QTimer *espera_ = nullptr;
    QString falha_; // why the consultation could not be made
};
