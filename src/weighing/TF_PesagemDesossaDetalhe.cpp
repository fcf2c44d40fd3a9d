#include "TF_PesagemDesossaDetalhe.h"

#include "TF_PesagemDesossa.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QVBoxLayout>

QPointer<TF_PesagemDesossaDetalhe> F_PesagemDesossaDetalhe;

TF_PesagemDesossaDetalhe::TF_PesagemDesossaDetalhe(TF_PesagemDesossa *lista, QWidget *parent)
    : QDialog(parent), m_lista(lista)
{
    setObjectName(QStringLiteral("F_PesagemDesossaDetalhe"));
    setWindowTitle(tr("Detalhes Entrada Produção"));
    if (lista) {
        m_contexto.idOrdemProducao = lista->ordem(QStringLiteral("ID_ORDEM_PRODUCAO"));
        m_contexto.idTabelaPcp = lista->ordem(QStringLiteral("ID_TABELA_PCP"));
        m_contexto.codigoEmpresa = lista->ordem(QStringLiteral("CODIGO_EMPRESA"));
        m_contexto.idLinhaProducao = lista->linha(QStringLiteral("ID_LINHA_PRODUCAO"));
        if (!lista->cmbProcessos->isHidden())
            m_contexto.idProcesso = lista->cmbProcessos->currentData();
        m_contexto.dataDesossa = lista->AdrockDateTimeEdit1->date();
        m_contexto.localProducao = lista->LocalProducao;
        m_contexto.nomeTerminal = lista->NomeTerminal;
        m_contexto.aliasTerminal = lista->AliasTerminal;
        m_contexto.numeroDecimais = lista->numero_decimais;
    }
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(this);
    label->setObjectName(QStringLiteral("lblOrdem"));
    label->setText(tr("O. P. %1 - Ordem %2").arg(m_contexto.idTabelaPcp.toString(),
                                                 m_contexto.idOrdemProducao.toString()));
    layout->addWidget(label);
}
