/*
 * Builds the station's message windows and the two helpers that show them modally. EstiloMensagem
 * gives TF_Mensagem and the label-printing question their borderless, always-on-top, red-bordered
 * look, with buttons that never become the Enter default. TF_Mensagem holds two panels: the box
 * panel, with the message, hidden product and weight pairs and Sim / Ok / Não, and the lines
 * panel, with wrapped text and one Ok. MostraMensagem switches to the lines panel, and F5 clicks
 * the Ok of whichever panel is visible. TF_MensagemPadrao is a plainer titled window whose buttons
 * close it with QMessageBox codes; MostraMensagemPadrao shows it with Ok only.
 */
#include "TF_Mensagem.h"

#include "TocadorSom.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

void EstiloMensagem::aplicaJanela(QDialog *dialog)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    dialog->setModal(true);
    dialog->setStyleSheet(QStringLiteral(
        "QDialog { background: white; border: 4px solid #a01010; }"
        "QPushButton { font-size: 16pt; font-weight: bold; min-width: 150px; min-height: 52px; }"));
}

QPushButton *EstiloMensagem::botao(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Without auto-default, a focused button does not become the dialog's default, so Enter does
    // not press it.
    b->setAutoDefault(false);
    return b;
}

TF_Mensagem::TF_Mensagem(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_Mensagem"));
    setWindowTitle(tr("Mensagem"));
    EstiloMensagem::aplicaJanela(this);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    LabelPanel1 = new QLabel(Panel1);
    LabelPanel1->setObjectName(QStringLiteral("LabelPanel1"));
    LabelPanel1->setAlignment(Qt::AlignCenter);
    LabelPanel1->setWordWrap(true);
    QFont big = LabelPanel1->font();
    big.setPointSize(20);
    big.setBold(true);
    LabelPanel1->setFont(big);
    LabelPanel1->setStyleSheet(QStringLiteral("color: #a01010;"));
    auto *grid = new QGridLayout;
    // Makes one caption/value row. Both labels are 16-point bold and created hidden, with the
    // caption right-aligned in grid column 1 and the value in column 2.
    auto pair = [&](QLabel *&caption, QLabel *&value, const char *capName, const char *valName, const QString &text,
                    int row) {
        caption = new QLabel(text, Panel1);
        caption->setObjectName(QString::fromLatin1(capName));
        value = new QLabel(Panel1);
        value->setObjectName(QString::fromLatin1(valName));
        QFont f = caption->font();
        f.setPointSize(16);
        f.setBold(true);
        caption->setFont(f);
        value->setFont(f);
        caption->hide();
        value->hide();
        grid->addWidget(caption, row, 1, Qt::AlignRight);
        grid->addWidget(value, row, 2);
    };
    pair(Label1, LProduto, "Label1", "LProduto", tr("Produto:"), 0);
    pair(Label2, LNumeroCaixa, "Label2", "LNumeroCaixa", tr("Número Caixa:"), 1);
    pair(Label3, LPesoBruto, "Label3", "LPesoBruto", tr("Peso Bruto:"), 2);
    pair(Label4, LTara, "Label4", "LTara", tr("Tara:"), 3);
    pair(Label5, LPesoLiquido, "Label5", "LPesoLiquido", tr("Peso Líquido:"), 4);
    SpeedButton2 = EstiloMensagem::botao(Panel1, "SpeedButton2", tr("&Sim"));
    SpeedButton1 = EstiloMensagem::botao(Panel1, "SpeedButton1", tr("&Ok <F5>"));
    SpeedButton3 = EstiloMensagem::botao(Panel1, "SpeedButton3", tr("&Não"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SpeedButton2);
    buttons->addWidget(SpeedButton1);
    buttons->addWidget(SpeedButton3);
    buttons->addStretch();
    // The value pairs centred under the message.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(3, 1);
    auto *p1 = new QVBoxLayout(Panel1);
    p1->addWidget(LabelPanel1, 1);
    p1->addLayout(grid);
    p1->addSpacing(16);
    p1->addLayout(buttons);

    // The lines panel starts hidden; MostraMensagem hides Panel1 and shows this panel instead.
    pnlMsgLinhas = new QWidget(this);
    pnlMsgLinhas->setObjectName(QStringLiteral("pnlMsgLinhas"));
    lblPnlMsg = new QLabel(pnlMsgLinhas);
    lblPnlMsg->setObjectName(QStringLiteral("lblPnlMsg"));
    lblPnlMsg->setAlignment(Qt::AlignCenter);
    lblPnlMsg->setWordWrap(true);
    QFont lf = lblPnlMsg->font();
    lf.setBold(true);
    lblPnlMsg->setFont(lf);
    btnOkMsg = EstiloMensagem::botao(pnlMsgLinhas, "btnOkMsg", tr("&Ok <F5>"));
    auto *p2 = new QVBoxLayout(pnlMsgLinhas);
    p2->addWidget(lblPnlMsg, 1);
    p2->addWidget(btnOkMsg, 0, Qt::AlignHCenter);
    pnlMsgLinhas->hide();

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(24, 24, 24, 24);
    v->addWidget(Panel1);
    v->addWidget(pnlMsgLinhas);
    resize(800, 420);

    // Sim and Não drop the keyboard focus before closing; Ok and btnOkMsg close directly with
    // accept.
    connect(SpeedButton2, &QPushButton::clicked, this, [this] {
        if (QWidget *w = focusWidget())
            w->clearFocus();
        accept();
    });
    connect(SpeedButton1, &QPushButton::clicked, this, &QDialog::accept);
    connect(SpeedButton3, &QPushButton::clicked, this, [this] {
        if (QWidget *w = focusWidget())
            w->clearFocus();
        reject();
    });
    connect(btnOkMsg, &QPushButton::clicked, this, &QDialog::accept);
}

void TF_Mensagem::setPanel1Caption(const QString &text) { LabelPanel1->setText(text); }
QString TF_Mensagem::panel1Caption() const { return LabelPanel1->text(); }

void TF_Mensagem::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A non-empty box-panel message hides the lines panel and all ten caption/value labels on
    // every show, leaving only the message and the buttons. An empty caption, as MostraMensagem
    // sets, leaves the lines panel visible.
    if (!panel1Caption().trimmed().isEmpty()) {
        pnlMsgLinhas->hide();
        for (QLabel *l : {Label1, Label2, Label3, Label4, Label5, LProduto, LNumeroCaixa, LPesoBruto, LTara,
                          LPesoLiquido})
            l->hide();
    }
    TocadorSom::SomErro();
}

void TF_Mensagem::keyPressEvent(QKeyEvent *event)
{
    // F5 clicks the Ok of the visible panel: SpeedButton1 while Panel1 shows, btnOkMsg otherwise.
    if (event->key() == Qt::Key_F5) {
        if (Panel1->isVisible())
            SpeedButton1->click();
        else
            btnOkMsg->click();
        return;
    }
    // Other keys, Esc among them, keep QDialog's own handling.
    QDialog::keyPressEvent(event);
}

TF_MensagemPadrao::TF_MensagemPadrao(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_MensagemPadrao"));
    setWindowTitle(tr("Mensagem"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setModal(true);
    lblMsg = new QLabel(this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setAlignment(Qt::AlignCenter);
    lblMsg->setWordWrap(true);
    btnOk = EstiloMensagem::botao(this, "btnOk", tr("Ok"));
    // btnOk is the default button, so Enter presses it.
    btnOk->setDefault(true);
    btnSim = EstiloMensagem::botao(this, "btnSim", tr("&Sim"));
    btnNao = EstiloMensagem::botao(this, "btnNao", tr("&Não"));
    setStyleSheet(QStringLiteral("QPushButton { font-size: 14pt; font-weight: bold; min-width: 130px; min-height: 44px; }"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSim);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnNao);
    buttons->addStretch();
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(24, 24, 24, 18);
    v->addWidget(lblMsg, 1);
    v->addLayout(buttons);
    // exec() returns the QMessageBox code of the pressed button: Ok, Yes or No.
    connect(btnOk, &QPushButton::clicked, this, [this] { done(QMessageBox::Ok); });
    connect(btnSim, &QPushButton::clicked, this, [this] { done(QMessageBox::Yes); });
    connect(btnNao, &QPushButton::clicked, this, [this] { done(QMessageBox::No); });
    resize(640, 300);
}

void TF_MensagemPadrao::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (DisparaSomErro)
        TocadorSom::SomErro();
    // Pending events, such as the paint of the window just shown, are processed at once, after the
    // optional error sound.
    QApplication::processEvents();
}

void MostraMensagem(const QString &texto, int tamanhoFonte)
{
    // The form has no parent and is deleted when the function returns, after exec ends.
    auto form = std::make_unique<TF_Mensagem>();
    // An empty caption keeps showEvent from hiding the lines panel that is shown just below.
    form->setPanel1Caption(QString());
    form->Panel1->hide();
    form->pnlMsgLinhas->show();
    form->lblPnlMsg->setText(texto);
    QFont f = form->lblPnlMsg->font();
    // A size of zero or below falls back to 12 points; 18 stays 18.
    f.setPointSize(tamanhoFonte > 0 ? tamanhoFonte : 12);
    form->lblPnlMsg->setFont(f);
    QApplication::processEvents();
    form->exec();
}

void MostraMensagemPadrao(const QString &texto, int tamanhoFonte, bool tocarSom)
{
    auto form = std::make_unique<TF_MensagemPadrao>();
    QFont f = form->lblMsg->font();
    f.setPointSize(tamanhoFonte > 0 ? tamanhoFonte : 12);
    form->lblMsg->setFont(f);
    // The text is trimmed, and only Ok is left visible.
    form->lblMsg->setText(texto.trimmed());
    form->DisparaSomErro = tocarSom;
    form->btnSim->hide();
    form->btnNao->hide();
    form->btnOk->show();
    form->exec();
}
