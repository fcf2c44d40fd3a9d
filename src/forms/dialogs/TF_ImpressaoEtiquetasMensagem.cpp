/*
 * Builds the label-printing question and reports which button closed it through resultado. Sim
 * stores 6 and accepts, Não or Esc stores 7 and rejects, and OK stores 1 and accepts. The window
 * takes the shared borderless, on-top look from EstiloMensagem, and each show plays the error
 * sound.
 */
#include "TF_ImpressaoEtiquetasMensagem.h"

#include "TF_Mensagem.h"
#include "TocadorSom.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TF_ImpressaoEtiquetasMensagem::TF_ImpressaoEtiquetasMensagem(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("F_ImpressaoEtiquetasMensagem"));
    setWindowTitle(tr("Mensagem"));
    EstiloMensagem::aplicaJanela(this);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAutoFillBackground(true);
    // Panel1 fills its background with the palette's button colour, so the message block stands
    // apart from the white window that aplicaJanela sets.
    QPalette pal = Panel1->palette();
    pal.setColor(QPalette::Window, palette().color(QPalette::Button));
    Panel1->setPalette(pal);
    Label1 = new QLabel(Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    LabelPanel1 = new QLabel(Panel1);
    LabelPanel1->setObjectName(QStringLiteral("LabelPanel1"));
    LabelPanel1->setAlignment(Qt::AlignCenter);
    LabelPanel1->setWordWrap(true);
    // Both labels share the 20-point bold font. LabelPanel1 gets the panel's spare height (stretch
    // 1) below Label1.
    QFont f = LabelPanel1->font();
    f.setPointSize(20);
    f.setBold(true);
    LabelPanel1->setFont(f);
    Label1->setFont(f);
    Panel1->setStyleSheet(QStringLiteral("QLabel { color: #8b0000; }"));
    SpeedButton2 = EstiloMensagem::botao(Panel1, "SpeedButton2", tr("&Sim"));
    SpeedButton3 = EstiloMensagem::botao(Panel1, "SpeedButton3", tr("&Não"));
    SpeedButton1 = EstiloMensagem::botao(Panel1, "SpeedButton1", tr("&OK"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SpeedButton2);
    buttons->addWidget(SpeedButton3);
    buttons->addWidget(SpeedButton1);
    buttons->addStretch();
    auto *p = new QVBoxLayout(Panel1);
    p->addWidget(Label1);
    p->addWidget(LabelPanel1, 1);
    p->addLayout(buttons);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(12, 12, 12, 12);
    v->addWidget(Panel1);
    resize(760, 360);

    Nao1 = new QAction(tr("&Não"), this);
    Nao1->setObjectName(QStringLiteral("Nao1"));
    // Esc reaches this action as a shortcut and clicks Não, so closing by Esc takes the same path
    // and leaves resultado at 7.
    Nao1->setShortcut(QKeySequence(Qt::Key_Escape));
    addAction(Nao1);
    connect(Nao1, &QAction::triggered, SpeedButton3, &QPushButton::click);
    // Sim and Não clear the keyboard focus before closing; OK below closes without doing so.
    connect(SpeedButton2, &QPushButton::clicked, this, [this] {
        if (QWidget *w = focusWidget())
            w->clearFocus();
        resultado = 6;
        accept();
    });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] {
        if (QWidget *w = focusWidget())
            w->clearFocus();
        resultado = 7;
        reject();
    });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] {
        resultado = 1;
        accept();
    });
}

void TF_ImpressaoEtiquetasMensagem::setPanel1Caption(const QString &text) { LabelPanel1->setText(text); }
QString TF_ImpressaoEtiquetasMensagem::panel1Caption() const { return LabelPanel1->text(); }

void TF_ImpressaoEtiquetasMensagem::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The sound plays after the base show handling, on every show of the window.
    TocadorSom::SomErro();
}
