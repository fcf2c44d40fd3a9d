#pragma once

#include "TF_PesquisaGlobal5.h"

#include <QIdentityProxyModel>
#include <QSet>
#include <QVariantList>

class QCheckBox;

// What a report asks the multi-selection search for.
struct TParametrosPesquisa
{
    QString Sql;
    int ResultField = 1;        // 1-based column returned for each chosen row
    int DefaultField = 1;       // 1-based search column preselected
    int DefaultOperator = 1;    // 1-based comparison preselected
    QString nomeCampoAtivo;     // column telling active rows from inactive ones; empty when none
    TPesquisaStyle Style = pgWordSearch;
    bool utilizaMultiplasSelecao = true;
};

// The grid's rows with a tick box on the first shown column. Ticks belong to the
// row's result value, so they stay through searches, sorting and the active filter.
class TMarcacaoPesquisa : public QIdentityProxyModel
{
    Q_OBJECT
public:
    explicit TMarcacaoPesquisa(QObject *parent = nullptr) : QIdentityProxyModel(parent) {}

    void configura(const Query *query, int resultField, bool ativa);
    void setColunaMarca(int column) { m_coluna = column; }
    bool ativa() const { return m_ativa; }

    bool marcada(int row) const;
    void marca(int row, bool marcada);
    void limpa();
    // The result values ticked, in the order they were ticked.
    QVariantList valores() const { return m_valores; }

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QVariant valor(int row) const;
    static QString chave(const QVariant &valor);

    const Query *m_query = nullptr;
    int m_resultField = 1;
    int m_coluna = 0;
    bool m_ativa = false;
    QVariantList m_valores;
    QSet<QString> m_chaves;
};

// The search dialog of the report forms: several rows may be ticked, and when the
// result has an active column, "Ativos" and "Inativos" choose which rows are listed.
class TF_PesquisaGlobal5Report : public TF_PesquisaGlobal5
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget *parent = nullptr);

    // The result column of the ticked rows (of the current row when none is ticked,
    // or without multiple selection); empty when cancelled.
    QVariantList Open(const TParametrosPesquisa &parametros);

    void B_LocalizaClick() override;
    void SelecionarTodos();
    void DesmarcarTodos();
    void InverterSelecao();

    QWidget *PanelAtivo;
    QCheckBox *chkAtivos;
    QCheckBox *chkInativos;
    QToolButton *B_SelecionarTodos;
    QToolButton *B_DesmarcarTodos;
    QToolButton *B_InverterSelecao;
    TMarcacaoPesquisa marcacao;

protected:
    bool FormKeyPress(QKeyEvent *event, QWidget *target) override;

private:
    void aplicaFiltroAtivo();
    void mostraMarcacao(bool multipla);

    QString m_campoAtivo;   // the active column as the result names it; empty when it has none
};

extern TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report;
