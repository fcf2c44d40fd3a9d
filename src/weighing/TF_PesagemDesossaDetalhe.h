#pragma once

#include <QDate>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QVariant>

class TF_PesagemDesossa;

// The weighing station for one order of the session list. It takes its order,
// line, day, place, terminal and parameters from the list that opens it.
class TF_PesagemDesossaDetalhe : public QDialog
{
    Q_OBJECT
public:
    explicit TF_PesagemDesossaDetalhe(TF_PesagemDesossa *lista, QWidget *parent = nullptr);

    // What the list handed over when the station was opened.
    struct Contexto
    {
        QVariant idOrdemProducao;
        QVariant idTabelaPcp;
        QVariant codigoEmpresa;
        QVariant idLinhaProducao;
        QVariant idProcesso;
        QDate dataDesossa;
        qlonglong localProducao = 0;
        QString nomeTerminal;
        QString aliasTerminal;
        int numeroDecimais = 2;
    };
    const Contexto &contexto() const { return m_contexto; }
    TF_PesagemDesossa *lista() const { return m_lista; }

private:
    TF_PesagemDesossa *m_lista;
    Contexto m_contexto;
};

extern QPointer<TF_PesagemDesossaDetalhe> F_PesagemDesossaDetalhe;
