/*
 * Turns the rows of a list query into a Qt item model for the order grid, either flat or grouped
 * by DESC_QUEBRA. It also provides a header that paints band captions above the column captions
 * and a footer that paints the column sums. The model copies every row into m_linhas and keeps
 * each group as a list of positions in m_linhas; a flat model has one untitled group. A hash maps
 * each query row number to its position, and that row number is the stable key used for colouring,
 * lookups and keeping the selection across sorts. The sort chosen by clicking a title is
 * remembered and reapplied by each carrega.
 */
#include "GradePesagemDesossa.h"

#include "data/Query.h"

#include "data/FormatoNumerico.h"

#include <QLocale>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QTreeView>
#include <algorithm>

PesagemDesossaModel::PesagemDesossaModel(QObject *parent) : QAbstractItemModel(parent)
{
    // Starts flat with its one untitled group, so a flat model has a group 0 even before the first
    // load.
    m_grupos.append({QString(), {}});
}

const QVector<ColunaGrade> &PesagemDesossaModel::colunas()
{
    // Built once. The order of this list fixes every column number. A field the query lacks still
    // gets its column, filled with null values.
    static const QVector<ColunaGrade> cols = {
        // The grouping column of kind "I" lines: the group captions start here.
        {QStringLiteral("DESC_QUEBRA"), QString(), 0, false},
        {QStringLiteral("ID_TABELA_PCP"), tr("O. P."), 0, false},
        {QStringLiteral("DESCRICAO_LOCAL"), tr("Procedência"), 0, false},
        {QStringLiteral("DESCRICAO_TABELA_PCP"), tr("Descrição OP"), 0, false},
        {QStringLiteral("CODIGO_PRODUTO"), tr("Produto"), 0, false},
        {QStringLiteral("DESCRICAO_PRODUTO"), tr("Descrição"), 0, false},
        {QStringLiteral("QUANTIDADE"), tr("Programada"), 1, true},
        {QStringLiteral("PESADAS"), tr("Realizada"), 1, true},
        {QStringLiteral("CODIGO_UNIDADE_MEDIDA"), tr("Und."), 1, false},
        {QStringLiteral("DATA_ABATE"), tr("Data Abate"), 2, false},
        {QStringLiteral("PLACA"), tr("Placa"), 2, false},
        {QStringLiteral("SITUACAO_TABELA_PCP"), tr("Situação"), 2, false},
        {QStringLiteral("SITUACAO_OP"), tr("Situação"), 2, false},
        {QStringLiteral("SITUACAO"), QString(), 2, false},
    };
    return cols;
}

int PesagemDesossaModel::coluna(const QString &campo)
{
    // Case-insensitive linear search; for example "placa" returns 10.
    const auto &cols = colunas();
    for (int i = 0; i < cols.size(); ++i)
        if (cols[i].campo.compare(campo, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QStringList PesagemDesossaModel::bandas()
{
    // Indexed by ColunaGrade::banda: bands 0 and 2 have no caption, band 1 is "Quantidade".
    return {QString(), tr("Quantidade"), QString()};
}

QColor PesagemDesossaModel::corDelphi(int bgr)
{
    // Reads the int as red, green and blue bytes from low to high: 0x0000FF gives (255,0,0) and
    // 0xFF0000 gives (0,0,255).
    return QColor(bgr & 0xff, (bgr >> 8) & 0xff, (bgr >> 16) & 0xff);
}

QString PesagemDesossaModel::formataQuantidade(double value)
{
    // Rounds to a whole number before formatting with FormatoNumerico's locale, so no decimals are
    // ever shown; 1234.6 becomes 1235 before grouping.
    return FormatoNumerico::locale().toString(qRound64(value));
}

void PesagemDesossaModel::carrega(const Query &query, bool agrupado, int utilizaRendimento)
{
    // The whole rebuild sits inside one reset, so views drop every index, persistent ones
    // included.
    beginResetModel();
    m_linhas.clear();
    m_grupos.clear();
    m_agrupado = agrupado;
    m_utilizaRendimento = utilizaRendimento;
    const auto &cols = colunas();
    QVector<int> campos;
    // Each field's position is looked up once per load; -1 marks a field the query does not have.
    for (const ColunaGrade &c : cols)
        campos << query.fieldIndex(c.campo);
    QHash<QString, int> grupoPorTitulo;
    for (int r = 0; r < query.recordCount(); ++r) {
        // r, the record number in the query, stays the row's identity through every later sort.
        Linha linha{r, {}};
        for (int c = 0; c < cols.size(); ++c)
            linha.valores << (campos[c] >= 0 ? query.valueAt(r, campos[c]) : QVariant());
        // A flat load gives every row an empty title, so all rows land in one group. A grouped
        // load makes one group per distinct DESC_QUEBRA, in order of first appearance: titles A,
        // B, A give group A with rows 0 and 2 and group B with row 1.
        const QString titulo = agrupado ? linha.valores[coluna(QStringLiteral("DESC_QUEBRA"))].toString() : QString();
        auto it = grupoPorTitulo.find(titulo);
        if (it == grupoPorTitulo.end()) {
            it = grupoPorTitulo.insert(titulo, m_grupos.size());
            m_grupos.append({titulo, {}});
        }
        m_grupos[*it].linhas << m_linhas.size();
        m_linhas << linha;
    }
    // An empty flat query still gets group 0, which ordena and the flat lookups use.
    if (!agrupado && m_grupos.isEmpty())
        m_grupos.append({QString(), {}});
    indexaLinhas();
    // Reapplies the operator's last title-click order to the freshly loaded rows.
    if (m_colunaOrdem >= 0)
        ordena(m_colunaOrdem, m_ordem);
    endResetModel();
}

void PesagemDesossaModel::limpa()
{
    beginResetModel();
    m_linhas.clear();
    m_grupos.clear();
    m_porLinhaQuery.clear();
    // Keeps the current mode. A flat model gets its untitled group back.
    if (!m_agrupado)
        m_grupos.append({QString(), {}});
    endResetModel();
}

QStringList PesagemDesossaModel::grupos() const
{
    QStringList out;
    // A flat model reports no groups, since its single group has no title.
    if (m_agrupado)
        for (const Grupo &g : m_grupos)
            out << g.titulo;
    return out;
}

// Internal id: 0 for top-level items, group number + 1 for the rows inside a group.
QModelIndex PesagemDesossaModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column < 0 || column >= colunas().size() || row < 0)
        return {};
    // At the top level a grouped model lists its groups and a flat model lists its rows.
    if (!parent.isValid()) {
        const int n = m_agrupado ? m_grupos.size() : m_linhas.size();
        return row < n ? createIndex(row, column, quintptr(0)) : QModelIndex();
    }
    // Only top-level rows of a grouped model (internal id 0) have children.
    if (!m_agrupado || parent.internalId() != 0 || parent.row() >= m_grupos.size())
        return {};
    if (row >= m_grupos[parent.row()].linhas.size())
        return {};
    // Group g's rows get internal id g+1, which keeps them distinct from the top-level id 0.
    return createIndex(row, column, quintptr(parent.row() + 1));
}

QModelIndex PesagemDesossaModel::parent(const QModelIndex &child) const
{
    if (!child.isValid() || child.internalId() == 0)
        return {};
    // Recovers the group from the internal id: id 3 gives group row 2, column 0.
    return createIndex(int(child.internalId() - 1), 0, quintptr(0));
}

int PesagemDesossaModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return m_agrupado ? m_grupos.size() : m_linhas.size();
    // Only column 0 of a group row reports children, as tree views expect.
    if (m_agrupado && parent.internalId() == 0 && parent.column() == 0)
        return m_grupos[parent.row()].linhas.size();
    return 0;
}

int PesagemDesossaModel::columnCount(const QModelIndex &) const
{
    return colunas().size();
}

int PesagemDesossaModel::linhaQuery(const QModelIndex &index) const
{
    if (!index.isValid())
        return -1;
    if (!m_agrupado)
        return index.row() < m_linhas.size() ? m_linhas[index.row()].linhaQuery : -1;
    // A top-level index of a grouped model is a group caption, which has no query row.
    if (index.internalId() == 0)
        return -1;
    const Grupo &g = m_grupos[int(index.internalId() - 1)];
    return m_linhas[g.linhas[index.row()]].linhaQuery;
}

QModelIndex PesagemDesossaModel::indiceDaLinha(int linhaQuery) const
{
    for (int gi = 0; gi < m_grupos.size(); ++gi) {
        const Grupo &g = m_grupos[gi];
        for (int i = 0; i < g.linhas.size(); ++i) {
            if (m_linhas[g.linhas[i]].linhaQuery != linhaQuery)
                continue;
            // In a flat model g.linhas[i] equals the row's position in m_linhas, which carrega and
            // ordena both keep true, so it is also the top-level row. This is a linear scan over
            // every group.
            return m_agrupado ? index(i, 0, index(gi, 0)) : index(g.linhas[i], 0);
        }
    }
    return {};
}

QVariant PesagemDesossaModel::valor(int linhaQuery, const QString &campo) const
{
    const int c = coluna(campo);
    // Goes through the hash, so the row is still found by its query number after sorting.
    const auto it = m_porLinhaQuery.constFind(linhaQuery);
    if (c < 0 || it == m_porLinhaQuery.constEnd())
        return {};
    return m_linhas[*it].valores[c];
}

const PesagemDesossaModel::Linha *PesagemDesossaModel::linhaDo(const QModelIndex &index) const
{
    // Expects an index of a data row: flat rows map straight to m_linhas, grouped rows go through
    // their group's list.
    if (!m_agrupado)
        return &m_linhas[index.row()];
    return &m_linhas[m_grupos[int(index.internalId() - 1)].linhas[index.row()]];
}

int PesagemDesossaModel::primeiraLinhaQuery() const
{
    // The first row of the first non-empty group, in the current sort order.
    for (const Grupo &g : m_grupos)
        if (!g.linhas.isEmpty())
            return m_linhas[g.linhas.first()].linhaQuery;
    return -1;
}

void PesagemDesossaModel::indexaLinhas()
{
    // Must be rebuilt whenever rows are added or reordered in m_linhas.
    m_porLinhaQuery.clear();
    for (int i = 0; i < m_linhas.size(); ++i)
        m_porLinhaQuery.insert(m_linhas[i].linhaQuery, i);
}

double PesagemDesossaModel::soma(const QString &campo) const
{
    // Quantities are kilograms or pieces with at most three decimals: summed exactly in
    // thousandths, so the rounded footer never flips on binary noise.
    const int c = coluna(campo);
    Weight total;
    for (const Linha &l : m_linhas) {
        const QVariant &v = l.valores[c];
        // Null values are skipped rather than added as zero.
        if (v.isNull())
            continue;
        // Decimal values are read from their text, so they never pass through a double; any other
        // type is converted from double.
        total += v.metaType() == QMetaType::fromType<Decimal>() ? Weight::fromNumericText(v.toString())
                                                                : Weight::fromKg(v.toDouble());
    }
    return total.toKg();
}

QString PesagemDesossaModel::textoRodape(int coluna) const
{
    // Only QUANTIDADE and PESADAS are quantity columns, so only they get a footer sum.
    if (coluna < 0 || coluna >= colunas().size() || !colunas()[coluna].quantidade)
        return {};
    return formataQuantidade(soma(colunas()[coluna].campo));
}

QString PesagemDesossaModel::texto(const Linha &linha, int coluna) const
{
    const QVariant &v = linha.valores[coluna];
    if (v.isNull())
        return {};
    // Quantity columns always show a rounded whole number, whatever their stored type.
    if (colunas()[coluna].quantidade)
        return formataQuantidade(v.toDouble());
    if (v.metaType().id() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.metaType().id() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.metaType().id() == QMetaType::Double) {
        const double d = v.toDouble();
        // A whole double drops its decimals, so 12.0 shows as "12"; 12.5 falls through to
        // toString.
        if (d == double(qRound64(d)))
            return QString::number(qRound64(d));
    }
    return v.toString();
}

QColor PesagemDesossaModel::corTexto(int linhaQuery) const
{
    const QString situacao = valor(linhaQuery, QStringLiteral("SITUACAO")).toString();
    const QString situacaoPcp = valor(linhaQuery, QStringLiteral("SITUACAO_TABELA_PCP")).toString();
    // Situation "A" is grey. "P" is black when rendimento is in use or the planning situation is
    // "Programada", and green when it is "Iniciada". Anything else returns an invalid colour,
    // which means the grid default.
    if (situacao == QLatin1String("A"))
        return corEncerrada();
    if (situacao == QLatin1String("P")) {
        if (m_utilizaRendimento != 0 || situacaoPcp == QLatin1String("Programada"))
            return corPendente();
        if (situacaoPcp == QLatin1String("Iniciada"))
            return corIniciada();
    }
    return {};
}

QVariant PesagemDesossaModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int linha = linhaQuery(index);
    if (linha < 0) {   // group row: spans the grid, whichever column comes first
        if (role == Qt::BackgroundRole)
            return QColor(228, 232, 240);
        // A group row shows "O. P.: " followed by its title, in bold on a light blue-grey
        // background.
        if (role == Qt::DisplayRole)
            return tr("O. P.") + QStringLiteral(": ") + m_grupos[index.row()].titulo;
        if (role == Qt::FontRole) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    }
    const Linha *l = linhaDo(index);
    switch (role) {
    case Qt::DisplayRole:
        // Inside a group the grouping column is only the group's indent.
        return m_agrupado && index.column() == coluna(QStringLiteral("DESC_QUEBRA")) ? QString() : texto(*l, index.column());
    case Qt::EditRole:
        return l->valores[index.column()];
    case Qt::ForegroundRole: {
        const QColor c = corTexto(linha);
        // An invalid colour is returned as an empty QVariant so the view keeps its palette.
        return c.isValid() ? QVariant(c) : QVariant();
    }
    case Qt::TextAlignmentRole:
        return colunas()[index.column()].quantidade ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    case Qt::UserRole:
        // UserRole returns the query row number behind the index.
        return linha;
    }
    return {};
}

QVariant PesagemDesossaModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= colunas().size())
        return {};
    if (role == Qt::DisplayRole)
        return colunas()[section].titulo;
    if (role == Qt::UserRole)
        return colunas()[section].banda;
    return {};
}

Qt::ItemFlags PesagemDesossaModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void PesagemDesossaModel::ordena(int column, Qt::SortOrder order)
{
    const auto menor = [&](int a, int b) {
        const QVariant &va = m_linhas[a].valores[column], &vb = m_linhas[b].valores[column];
        // Values that QVariant cannot order count as equal; stable_sort then keeps their current
        // order. A descending sort simply inverts the test.
        const int cmp = QVariant::compare(va, vb) == QPartialOrdering::Less ? -1
                        : QVariant::compare(va, vb) == QPartialOrdering::Greater ? 1 : 0;
        return order == Qt::AscendingOrder ? cmp < 0 : cmp > 0;
    };
    for (Grupo &g : m_grupos)
        std::stable_sort(g.linhas.begin(), g.linhas.end(), menor);
    // A flat model rewrites m_linhas itself in sorted order, so a top-level row equals its
    // m_linhas position again. A grouped model only reorders the lists inside each group.
    if (!m_agrupado && !m_grupos.isEmpty()) {
        QVector<Linha> ordenadas;
        for (int i : m_grupos[0].linhas)
            ordenadas << m_linhas[i];
        m_linhas = ordenadas;
        for (int i = 0; i < m_linhas.size(); ++i)
            m_grupos[0].linhas[i] = i;
        // The hash is refreshed because row positions changed.
        indexaLinhas();
    }
}

void PesagemDesossaModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= colunas().size())
        return;
    // Kept for the next load: a refresh shows the rows in the order the operator chose.
    m_colunaOrdem = column;
    m_ordem = order;
    emit layoutAboutToBeChanged();
    // Persistent indexes, such as the selection and the current row, are recorded by query row
    // before sorting. Afterwards each is moved to where that row now sits, in the same column.
    const QModelIndexList antes = persistentIndexList();
    QVector<int> linhasAntes;
    for (const QModelIndex &i : antes)
        linhasAntes << linhaQuery(i);
    ordena(column, order);
    for (int i = 0; i < antes.size(); ++i) {
        // Group rows are skipped, since groups never move.
        if (linhasAntes[i] < 0)
            continue;
        const QModelIndex novo = indiceDaLinha(linhasAntes[i]);
        changePersistentIndex(antes[i], novo.sibling(novo.row(), antes[i].column()));
    }
    emit layoutChanged();
}

// ---------------------------------------------------------------- header

CabecalhoBandas::CabecalhoBandas(QWidget *parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setDefaultAlignment(Qt::AlignCenter);
}

int CabecalhoBandas::alturaBanda() const
{
    // The band row is one text line plus 8 pixels of padding.
    return fontMetrics().height() + 8;
}

QSize CabecalhoBandas::sizeHint() const
{
    QSize s = QHeaderView::sizeHint();
    // The header grows by the band row on top of its normal height.
    s.setHeight(s.height() + alturaBanda());
    return s;
}

void CabecalhoBandas::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    // Each column caption is drawn in the space below the band row.
    QHeaderView::paintSection(painter, rect.adjusted(0, alturaBanda(), 0, 0), logicalIndex);
}

void CabecalhoBandas::paintEvent(QPaintEvent *event)
{
    QHeaderView::paintEvent(event);
    if (!model())
        return;
    QPainter p(viewport());
    // Runs of visible sections that share a band get one caption cell.
    int inicio = -1, fim = -1, banda = -1;
    const auto desenha = [&] {
        if (inicio < 0)
            return;
        QStyleOptionHeader opt;
        initStyleOption(&opt);
        opt.rect = QRect(inicio, 0, fim - inicio, alturaBanda());
        opt.text = PesagemDesossaModel::bandas().value(banda);
        opt.textAlignment = Qt::AlignCenter;
        opt.position = QStyleOptionHeader::Middle;
        style()->drawControl(QStyle::CE_Header, &opt, &p, this);
    };
    for (int v = 0; v < count(); ++v) {
        const int logical = logicalIndex(v);
        if (isSectionHidden(logical))
            continue;
        // Visual order is followed, so moving columns can split or join runs: bands 0,0,1,1,1,2
        // give three cells. Hidden sections are skipped without ending a run.
        const int b = model()->headerData(logical, Qt::Horizontal, Qt::UserRole).toInt();
        const int x = sectionViewportPosition(logical);
        if (b != banda) {
            desenha();
            inicio = x;
            banda = b;
        }
        // A run ends at the right edge of the last section that joined it.
        fim = x + sectionSize(logical);
    }
    desenha();
}

// ---------------------------------------------------------------- footer

RodapeGrade::RodapeGrade(QTreeView *grade, PesagemDesossaModel *model, QWidget *parent)
    : QWidget(parent), m_grade(grade), m_model(model)
{
    // The sums are repainted whenever column geometry, the scroll position or the model's rows can
    // change.
    connect(grade->header(), &QHeaderView::sectionResized, this, qOverload<>(&QWidget::update));
    connect(grade->header(), &QHeaderView::sectionMoved, this, qOverload<>(&QWidget::update));
    connect(grade->horizontalScrollBar(), &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
    connect(model, &QAbstractItemModel::modelReset, this, qOverload<>(&QWidget::update));
    connect(model, &QAbstractItemModel::layoutChanged, this, qOverload<>(&QWidget::update));
}

QSize RodapeGrade::sizeHint() const
{
    // The width is only a hint; the height matches the header's band row.
    return QSize(100, fontMetrics().height() + 8);
}

void RodapeGrade::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().button());
    p.setPen(palette().mid().color());
    p.drawLine(0, 0, width(), 0);
    p.setPen(palette().buttonText().color());
    QHeaderView *h = m_grade->header();
    // dx is the footer's horizontal offset from the grid's viewport. Section positions are
    // relative to the viewport, so adding dx lines the sums up under their columns.
    const int dx = m_grade->viewport()->mapTo(window(), QPoint(0, 0)).x() - mapTo(window(), QPoint(0, 0)).x();
    for (int c = 0; c < m_model->columnCount(); ++c) {
        if (h->isSectionHidden(c))
            continue;
        const QString t = m_model->textoRodape(c);
        if (t.isEmpty())
            continue;
        // A 2-pixel inset and 6 pixels less width keep the right-aligned sum inside the cell.
        const QRect r(dx + h->sectionViewportPosition(c) + 2, 0, h->sectionSize(c) - 6, height());
        p.drawText(r, Qt::AlignRight | Qt::AlignVCenter, t);
    }
}
