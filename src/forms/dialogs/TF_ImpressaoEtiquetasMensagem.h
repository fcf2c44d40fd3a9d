#pragma once

#include <QDialog>

class QAction;
class QLabel;
class QPushButton;
class QWidget;

// The label-printing question: Sim (resultado 6), Não or Esc (7), OK (1).
class TF_ImpressaoEtiquetasMensagem : public QDialog
{
    Q_OBJECT
public:
    explicit TF_ImpressaoEtiquetasMensagem(QWidget *parent = nullptr);

    // Panel1's own caption carries the message.
    void setPanel1Caption(const QString &text);
    QString panel1Caption() const;

    QWidget *Panel1;
    QLabel *LabelPanel1;
    QLabel *Label1;
    QPushButton *SpeedButton2;   // &Sim
    QPushButton *SpeedButton3;   // &Não
    QPushButton *SpeedButton1;   // &OK
    QAction *Nao1;               // hidden "&Não" with the Esc shortcut
    int resultado = 0;
    int montagem_pallet = 0;

protected:
    void showEvent(QShowEvent *event) override;
};
