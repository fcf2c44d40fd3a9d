#pragma once

#include <QAbstractItemModel>
#include <QColor>
#include <QHash>
#include <QHeaderView>
#include <QVariant>
#include <QVector>
#include <QWidget>

class Query;
class QTreeView;

// One column of the order grid: field, caption, band and how it is shown.
struct ColunaGrade
{
    QString campo;
    QString titulo;
    int banda;          // 0 first band, 1 "Quantidade", 2 last band
    bool quantidade;    // shown as "##,###,##0" and summed in the footer
};

// The orders of the session list, read from the list query. Flat, or grouped
// under their planning row (DESC_QUEBRA) with one parent row per group.
class PesagemDesossaModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit PesagemDesossaModel(QObject *parent = nullptr);

    static const QVector<ColunaGrade> &colunas();
    static int coluna(const QString &campo);   // -1 when unknown
    static QStringList bandas();

    // Copies the rows of an open query. utilizaRendimento picks the colour rule.
    void carrega(const Query &query, bool agrupado, int utilizaRendimento);
    void limpa();

    bool agrupado() const { return m_agrupado; }
    int linhas() const { return m_linhas.size(); }
    QStringList grupos() const;
    // The query row behind an index; -1 for a group row.
    int linhaQuery(const QModelIndex &index) const;
    QModelIndex indiceDaLinha(int linhaQuery) const;
    // The query row shown first (-1 when there is none).
    int primeiraLinhaQuery() const;
    double soma(const QString &campo) const;
    QString textoRodape(int coluna) const;
    QVariant valor(int linhaQuery, const QString &campo) const;
    // Text colour of a row that is not focused; invalid for the grid's default.
    QColor corTexto(int linhaQuery) const;

    static QString formataQuantidade(double value);
    static QColor corDelphi(int bgr);
    // Text colours of the rows by situation, also used by the list's legend.
    static QColor corPendente() { return QColor(Qt::black); }
    static QColor corIniciada() { return QColor(0, 128, 0); }
    static QColor corEncerrada() { return QColor(128, 128, 128); }

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // The title-click order in force (-1: the list query's own order).
    int colunaOrdem() const { return m_colunaOrdem; }
    Qt::SortOrder ordem() const { return m_ordem; }

private:
    struct Linha { int linhaQuery; QVector<QVariant> valores; };
    struct Grupo { QString titulo; QVector<int> linhas; };   // indexes into m_linhas

    QString texto(const Linha &linha, int coluna) const;
    const Linha *linhaDo(const QModelIndex &index) const;
    void indexaLinhas();
    void ordena(int column, Qt::SortOrder order);

    QVector<Linha> m_linhas;
    QVector<Grupo> m_grupos;     // one group holding every row when flat
    QHash<int, int> m_porLinhaQuery;   // query row -> index into m_linhas
    bool m_agrupado = false;
    int m_utilizaRendimento = 0;
    int m_colunaOrdem = -1;
    Qt::SortOrder m_ordem = Qt::AscendingOrder;
};

// The grid's header: a row of band captions above the column captions.
class CabecalhoBandas : public QHeaderView
{
    Q_OBJECT
public:
    explicit CabecalhoBandas(QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    int alturaBanda() const;
};

// The grid's footer: the sums of the quantity columns under their columns.
class RodapeGrade : public QWidget
{
    Q_OBJECT
public:
    RodapeGrade(QTreeView *grade, PesagemDesossaModel *model, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTreeView *m_grade;
    PesagemDesossaModel *m_model;
};
