#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QWidget;

// The station's big messages: borderless, on top of everything, with the error sound.
// Box panel (Panel1): the message with the box's product, number and weights and
// Sim / Ok <F5> / Não; lines panel (pnlMsgLinhas): a word-wrapped text with Ok <F5>.
class TF_Mensagem : public QDialog
{
    Q_OBJECT
public:
    explicit TF_Mensagem(QWidget *parent = nullptr);

    // Panel1's own caption is the message of the box panel.
    void setPanel1Caption(const QString &text);
    QString panel1Caption() const;

    QWidget *Panel1;
    QLabel *LabelPanel1;   // shows Panel1's caption
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5;   // "Produto:" ... "Peso Líquido:"
    QLabel *LProduto, *LNumeroCaixa, *LPesoBruto, *LTara, *LPesoLiquido;
    QPushButton *SpeedButton2;   // &Sim
    QPushButton *SpeedButton1;   // &Ok <F5>
    QPushButton *SpeedButton3;   // &Não
    QWidget *pnlMsgLinhas;
    QLabel *lblPnlMsg;
    QPushButton *btnOkMsg;
    int montagem_pallet = 0;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

// The standard message: a word-wrapped text with Ok (and optional Sim / Não).
class TF_MensagemPadrao : public QDialog
{
    Q_OBJECT
public:
    explicit TF_MensagemPadrao(QWidget *parent = nullptr);

    QLabel *lblMsg;
    QPushButton *btnOk;
    QPushButton *btnSim;
    QPushButton *btnNao;
    bool DisparaSomErro = false;

protected:
    void showEvent(QShowEvent *event) override;
};

// Shows text in big letters (font size in points) with OK and waits until it is closed.
void MostraMensagem(const QString &texto, int tamanhoFonte);
// The standard message with only "Ok"; plays the error sound when asked.
void MostraMensagemPadrao(const QString &texto, int tamanhoFonte, bool tocarSom);

// Shared look of the station's message windows.
namespace EstiloMensagem {
void aplicaJanela(QDialog *dialog);
QPushButton *botao(QWidget *parent, const char *name, const QString &caption);
}
