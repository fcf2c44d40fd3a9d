/*
 * Test fixture helpers that open the list window on a database session with company 1 set, pick a
 * line in its combo box, find production orders in its Q_PesagemDesossa query by
 * ID_ORDEM_PRODUCAO, and open a detail station window owned by the list. abreLista must run before
 * any helper that reads lista. pacoteBalanca builds a scale frame, which enviaBalanca writes to a
 * pseudo-terminal before waiting up to 5000 ms for the station to count it.
 */
#include "ListaSupport.h"
#include "devices/DeviceTestSupport.h"

#include "weighing/TF_PesagemDesossaDetalhe.h"

#include <QComboBox>
#include <QTest>

void ListaFixture::SetUp()
{
    ModuleFixture::SetUp();
    PGresult *r = PQexec(conn, "SELECT norda.pkg_norda_set_empresa(1)");
    ASSERT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQerrorMessage(conn);
    PQclear(r);
}

void ListaFixture::TearDown()
{
    lista.reset();
    ControleParadaProducao::setFactory(nullptr);
    ModuleFixture::TearDown();
}

ListaTeste *ListaFixture::abreLista()
{
    lista = std::make_unique<ListaTeste>();
    lista->show();
    QApplication::setActiveWindow(lista.get());
    QTest::qWait(20);
    return lista.get();
}

void ListaFixture::escolheLinha(qlonglong idLinha)
{
    QComboBox *c = lista->DBLookupComboBox2;
    // findData gives -1 for an id the combo does not offer; the ASSERT then returns from this
    // helper only.
    const int i = c->findData(idLinha);
    ASSERT_GE(i, 0) << "line " << idLinha << " not offered";
    c->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, which Qt sends only on user interaction, so it is
    // emitted here to run the form's handler.
    emit c->activated(i);
    QCoreApplication::processEvents();   // the toolbar lays its buttons out again
}

int ListaFixture::linhaDaOrdem(qlonglong idOrdemProducao) const
{
    const Query &q = lista->Q_PesagemDesossa;
    if (!q.isOpen())
        return -1;
    const int c = q.fieldIndex(QStringLiteral("ID_ORDEM_PRODUCAO"));
    // Linear scan that returns the first matching row, or -1 if the query is closed or has no
    // match.
    for (int r = 0; r < q.recordCount(); ++r)
        if (q.valueAt(r, c).toLongLong() == idOrdemProducao)
            return r;
    return -1;
}

QStringList ListaFixture::ordensListadas() const
{
    QStringList out;
    const Query &q = lista->Q_PesagemDesossa;
    if (!q.isOpen())
        return out;
    const int c = q.fieldIndex(QStringLiteral("ID_ORDEM_PRODUCAO"));
    for (int r = 0; r < q.recordCount(); ++r)
        out << QString::number(q.valueAt(r, c).toLongLong());
    return out;
}

QVariant ListaFixture::valorDaOrdem(qlonglong idOrdemProducao, const QString &campo) const
{
    const int r = linhaDaOrdem(idOrdemProducao);
    if (r < 0)
        return {};
    const Query &q = lista->Q_PesagemDesossa;
    return q.valueAt(r, q.fieldIndex(campo));
}

void ListaFixture::selecionaOrdem(qlonglong idOrdemProducao)
{
    const int r = linhaDaOrdem(idOrdemProducao);
    ASSERT_GE(r, 0) << "order " << idOrdemProducao << " not listed";
    lista->selecionaOrdem(r);
}

std::unique_ptr<TF_PesagemDesossaDetalhe> ListaFixture::abreEstacao(int modo)
{
    auto estacao = std::make_unique<TF_PesagemDesossaDetalhe>(lista.get());
    estacao->show();
    QApplication::setActiveWindow(estacao.get());
    QTest::qWait(30);
    estacao->setFormaEntrada(modo);
    QCoreApplication::processEvents();
    // Cleared after the window settles so vistos records only what later steps cause.
    watcher.vistos.clear();
    return estacao;
}

QByteArray pacoteBalanca(char estado, int gramas)
{
    // Example: estado 'S' and 1250 grams give STX, "S001250", ETX; the weight is zero-padded to
    // six digits.
    return QStringLiteral("\x02%1%2\x03").arg(QLatin1Char(estado)).arg(gramas, 6, 10, QLatin1Char('0')).toLatin1();
}

void enviaBalanca(TF_PesagemDesossaDetalhe &estacao, Pty &balanca, const QByteArray &pacote)
{
    // Taken before writing, so the wait succeeds only once this packet has been processed.
    const int antes = estacao.leiturasProcessadas();
    balanca.escreve(pacote);
    ASSERT_TRUE(EsperaAte([&] { return estacao.leiturasProcessadas() > antes; }, 5000));
    QCoreApplication::processEvents();
}
