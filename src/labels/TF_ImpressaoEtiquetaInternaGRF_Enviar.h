#pragma once

#include "forms/base/TF_Global_Form5.h"

class EnvioGrf;
class QPlainTextEdit;
class QStandardItemModel;
class QTableView;
class QToolButton;

// "Selecionar Arquivos": the files of the chosen packages, all checked; "&Enviar" sends the
// checked ones to the port and shows how each went. Files sent are unchecked, files that
// failed stay checked for another try.
class TF_ImpressaoEtiquetaInternaGRF_Enviar : public TF_Single_Form5
{
    Q_OBJECT
public:
    TF_ImpressaoEtiquetaInternaGRF_Enviar(EnvioGrf &envio, const QString &porta, QWidget *parent = nullptr);

    QString sPorta;
    QToolButton *btnConfirmar;
    QTableView *DBGrid1;
    QPlainTextEdit *Memo1;

    void btnConfirmarClick();

private:
    void mostraArquivos();
    EnvioGrf &m_envio;
    QStandardItemModel *m_arquivos;
    bool m_mostrando = false;
};
