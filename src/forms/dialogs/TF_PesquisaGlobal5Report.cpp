#include "TF_PesquisaGlobal5Report.h"

#include "data/ErrorGuard.h"
#include "forms/base/SqlText.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QCheckBox>
#include <QKeyEvent>
#include <QTableView>
#include <QToolButton>

TF_PesquisaGlobal5Report *F_PesquisaGlobal5Report = nullptr;

namespace {
// The active filter sits in a subquery of its own, so that a search keeps its one
// WHERE line after "/* Clausula WHERE */".
const QString ativoMarker = QStringLiteral("/* Clausula ATIVO */");
} // namespace

// ---------------------------------------------------------------- ticks

void TMarcacaoPesquisa::configura(const Query *query, int resultField, bool ativa)
{
    // The reset makes attached views drop any check state they hold; ticks from an earlier run are
    // cleared here.
    beginResetModel();
    m_query = query;
    m_resultField = resultField;
    m_ativa = ativa;
    m_valores.clear();
    m_chaves.clear();
    endResetModel();
}

QVariant TMarcacaoPesquisa::valor(int row) const
{
    // Out-of-range rows and a missing query give null, which marca ignores and marcada reports as
    // unticked; m_resultField is 1-based, so ResultField 1 reads column 0.
    if (!m_query || row < 0 || row >= m_query->recordCount())
        return QVariant();
    return m_query->valueAt(row, m_resultField - 1);
}

QString TMarcacaoPesquisa::chave(const QVariant &valor)
{
    // The key is the value's text, so 42 becomes "v:42"; null never reaches here from marca or
    // marcada, because both reject it first.
    return valor.isNull() ? QString() : QStringLiteral("v:") + valor.toString();
}

bool TMarcacaoPesquisa::marcada(int row) const
{
    const QVariant v = valor(row);
    return !v.isNull() && m_chaves.contains(chave(v));
}

void TMarcacaoPesquisa::marca(int row, bool marcada)
{
    const QVariant v = valor(row);
    if (!m_ativa || v.isNull())
        return;
    const QString k = chave(v);
    // Asking for the state a row already has does nothing, so m_valores never holds the same key
    // twice and keeps the order in which values were ticked.
    if (marcada == m_chaves.contains(k))
        return;
    if (marcada) {
        m_chaves.insert(k);
        m_valores.append(v);
    } else {
        m_chaves.remove(k);
        // Since a key enters m_valores at most once, removing the first match removes its only
        // entry.
        for (int i = 0; i < m_valores.size(); ++i) {
            if (chave(m_valores[i]) == k) {
                m_valores.removeAt(i);
                break;
            }
        }
    }
    // Only the tick column's cell of that row is announced, with the check-state role alone.
    const QModelIndex i = index(row, m_coluna);
    emit dataChanged(i, i, {Qt::CheckStateRole});
}

void TMarcacaoPesquisa::limpa()
{
    m_valores.clear();
    m_chaves.clear();
    // Ticks of values not in the current result are dropped too, then the whole tick column of the
    // listed rows is repainted.
    if (rowCount() > 0)
        emit dataChanged(index(0, m_coluna), index(rowCount() - 1, m_coluna), {Qt::CheckStateRole});
}

QVariant TMarcacaoPesquisa::data(const QModelIndex &index, int role) const
{
    if (role == Qt::CheckStateRole && m_ativa && index.column() == m_coluna)
        return marcada(index.row()) ? Qt::Checked : Qt::Unchecked;
    return QIdentityProxyModel::data(index, role);
}

bool TMarcacaoPesquisa::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::CheckStateRole || !m_ativa || index.column() != m_coluna)
        return QIdentityProxyModel::setData(index, value, role);
    // A click on the view's check box arrives here; any other role or column falls through to the
    // source model.
    marca(index.row(), value.toInt() == Qt::Checked);
    return true;
}

Qt::ItemFlags TMarcacaoPesquisa::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QIdentityProxyModel::flags(index);
    if (m_ativa && index.column() == m_coluna)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

// ---------------------------------------------------------------- dialog

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget *parent) : TF_PesquisaGlobal5(parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));
    // The grid shows the proxy, not the model, so every tick goes through TMarcacaoPesquisa.
    marcacao.setSourceModel(&model);
    DBGrid1->setModel(&marcacao);

    B_SelecionarTodos = addToolButton(QStringLiteral("B_SelecionarTodos"), tr("Selecionar Todos"), tr("Selecionar Todos"));
    B_DesmarcarTodos = addToolButton(QStringLiteral("B_DesmarcarTodos"), tr("Desmarcar Todos"), tr("Desmarcar Todos"));
    B_InverterSelecao = addToolButton(QStringLiteral("B_InverterSelecao"), tr("Inverter Seleção"), tr("Inverter Seleção"));
    onClick(B_SelecionarTodos, [this] { SelecionarTodos(); });
    onClick(B_DesmarcarTodos, [this] { DesmarcarTodos(); });
    onClick(B_InverterSelecao, [this] { InverterSelecao(); });

    PanelAtivo = new QWidget(clientArea());
    PanelAtivo->setObjectName(QStringLiteral("PanelAtivo"));
    chkAtivos = new QCheckBox(tr("Ativos"), PanelAtivo);
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    chkAtivos->setChecked(true);
    chkInativos = new QCheckBox(tr("Inativos"), PanelAtivo);
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    auto *h = new QHBoxLayout(PanelAtivo);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(chkAtivos);
    h->addWidget(chkInativos);
    h->addStretch(1);
    // Position 1 puts the Ativos and Inativos row right under the first item of the client layout,
    // when that layout is a box layout.
    if (auto *v = qobject_cast<QBoxLayout *>(clientArea()->layout()))
        v->insertWidget(1, PanelAtivo);
    // The panel stays hidden until Open finds the active column in the result.
    PanelAtivo->hide();
    for (QCheckBox *c : {chkAtivos, chkInativos})
        connect(c, &QCheckBox::toggled, this, [this] { ErrorGuard::guard([this] { aplicaFiltroAtivo(); }); });
}

QVariantList TF_PesquisaGlobal5Report::Open(const TParametrosPesquisa &parametros)
{
    QStringList linhas{QStringLiteral("SELECT * FROM (")};
    linhas << parametros.Sql.split(QLatin1Char('\n'));
    linhas << QStringLiteral(") ATIVO") << ativoMarker;
    montaConsulta(linhas, QString());
    // The tick column is set later in mostraMarcacao, once the reopened query shows which columns
    // are hidden.
    marcacao.configura(&Query, parametros.ResultField, parametros.utilizaMultiplasSelecao);
    // From here on, the query is closed on every way out of Open, the cancel return included.
    FechaConsulta fecha{this};
    reabre();

    // The active filter only when the result has the column it names.
    const int coluna = parametros.nomeCampoAtivo.trimmed().isEmpty()
                           ? -1
                           : Query.fieldIndex(parametros.nomeCampoAtivo.trimmed());
    // The name is stored as the result spells it, so the quoted identifier in the filter matches
    // the column.
    m_campoAtivo = coluna >= 0 ? Query.fieldName(coluna) : QString();
    PanelAtivo->setVisible(!m_campoAtivo.isEmpty());
    if (!m_campoAtivo.isEmpty())
        aplicaFiltroAtivo();
    mostraMarcacao(parametros.utilizaMultiplasSelecao);
    configuraEstilo(parametros.Style, parametros.DefaultField, parametros.DefaultOperator);

    if (exec() != Accepted)
        return {};
    if (marcacao.ativa() && !marcacao.valores().isEmpty())
        return marcacao.valores();
    const QVariant atual = valorLinhaAtual(parametros.ResultField);
    // With no rows and nothing current, the result is an empty list; otherwise it is a one-item
    // list holding the current row's value.
    return atual.isNull() && Query.recordCount() == 0 ? QVariantList() : QVariantList{atual};
}

void TF_PesquisaGlobal5Report::mostraMarcacao(bool multipla)
{
    for (QToolButton *b : {B_SelecionarTodos, B_DesmarcarTodos, B_InverterSelecao})
        setToolButtonVisible(b, multipla);
    // The tick box goes on the first column shown.
    int coluna = 0;
    // For example, with columns 0 and 1 hidden the ticks go on column 2; if every column is
    // hidden, coluna ends at columnCount.
    while (coluna < model.columnCount() && DBGrid1->isColumnHidden(coluna))
        ++coluna;
    marcacao.setColunaMarca(coluna);
}

void TF_PesquisaGlobal5Report::aplicaFiltroAtivo()
{
    // Statements without the ATIVO marker, such as those left by the base class's Open, are left
    // untouched.
    if (m_campoAtivo.isEmpty() || !Query.sql().contains(ativoMarker))
        return;
    QStringList &sql = Query.sql();
    const int marca = lastLineWith(sql, ativoMarker);
    // Only a WHERE line right after the marker belongs to this filter, so the previous filter is
    // removed before the new one goes in.
    if (marca + 1 < sql.size() && sql[marca + 1].startsWith(QLatin1String("WHERE ")))
        sql.removeAt(marca + 1);
    // Active: 1 (or a yes letter); anything else, null included, is inactive.
    const QString ativo = QStringLiteral("upper(trim(%1::text)) IN ('1', 'S', 'T', 'TRUE', 'A')")
                              .arg(identificadorSql(m_campoAtivo));
    QString condicao;
    // Both boxes ticked leave condicao empty, so no WHERE is added and every row is listed.
    if (chkAtivos->isChecked() && !chkInativos->isChecked())
        condicao = ativo;
    else if (!chkAtivos->isChecked() && chkInativos->isChecked())
        condicao = QStringLiteral("NOT coalesce(%1, false)").arg(ativo);
    else if (!chkAtivos->isChecked() && !chkInativos->isChecked())
        condicao = QStringLiteral("false");
    if (!condicao.isEmpty())
        sql.insert(marca + 1, QStringLiteral("WHERE ") + condicao);
    // The query is closed first, so that reabre runs the changed statement.
    Query.close();
    reabre();
}

void TF_PesquisaGlobal5Report::B_LocalizaClick()
{
    if (!marcacao.ativa()) {
        TF_PesquisaGlobal5::B_LocalizaClick();
        return;
    }
    // Choosing several rows: the one row found is ticked and the dialog stays.
    localiza();
    // If localiza finds exactly one row, that row (row 0) is ticked.
    if (Query.recordCount() == 1)
        marcacao.marca(0, true);
}

void TF_PesquisaGlobal5Report::SelecionarTodos()
{
    // Only the rows listed now are ticked; rows hidden by a search or the filter are left as they
    // were.
    for (int r = 0; r < marcacao.rowCount(); ++r)
        marcacao.marca(r, true);
}

void TF_PesquisaGlobal5Report::DesmarcarTodos()
{
    // Every tick, also those of rows a search or the filter has hidden.
    marcacao.limpa();
}

void TF_PesquisaGlobal5Report::InverterSelecao()
{
    // Each listed row flips its own state; ticks of values not listed stay as they are.
    for (int r = 0; r < marcacao.rowCount(); ++r)
        marcacao.marca(r, !marcacao.marcada(r));
}

bool TF_PesquisaGlobal5Report::FormKeyPress(QKeyEvent *event, QWidget *target)
{
    // Space ticks the current row, whichever column the cursor is on.
    if (event->key() == Qt::Key_Space && target == DBGrid1 && marcacao.ativa()) {
        const QModelIndex atual = DBGrid1->currentIndex();
        if (atual.isValid())
            marcacao.marca(atual.row(), !marcacao.marcada(atual.row()));
        // Space is consumed even when the grid has no current cell.
        return true;
    }
    return TF_PesquisaGlobal5::FormKeyPress(event, target);
}
