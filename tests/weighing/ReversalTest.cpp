// Reversal of weighings, returns of raw material and their reversal, on the demo
// plant. A "weighed" state is written as the confirmation writes it (one
// transaction: quarter and unit, automatic quarters, the weighing through the
// numbering routine, the ledger, the consumed unit cancelled).
#include "support/ModuleFixture.h"
#include "support/TestCluster.h"

#include "data/ModuleError.h"
#include "weighing/EstornoEtiquetas.h"
#include "weighing/RetornoMateriaPrima.h"

#include <chrono>
#include <thread>

namespace {

// What a weighing and its reversal touch, as the plant sees it: live weighings,
// units in stock, live quarters, ledger rows, cover-fat pieces and returns.
const char *const kEstado = R"(
SELECT string_agg(x, ' ' ORDER BY x) FROM (
  SELECT 'P' || id_pesagem_desossa || '/' || numero || '/' || coalesce(id_lote_entrada, 0) AS x FROM norda_pec.pesagem_desossa
  UNION ALL SELECT 'L' || id_lote_entrada || '/' || peso FROM norda_pcp.lote_entrada WHERE cancelado = 0
  UNION ALL SELECT 'Q' || id_quarteio FROM norda_pcp.quarteio WHERE data_estorno IS NULL
  UNION ALL SELECT 'C' || sequencial_conta_corrente || operacao FROM norda_ven.conta_corrente_produto
  UNION ALL SELECT 'K' || id_pesagem_desossa FROM norda_pec.pesagem_desossa_capote
  UNION ALL SELECT 'R' || id_entrada_desossa_retorno FROM norda_pec.entrada_desossa_retorno) s)";

// A traceability label of carcass 6, side 1, hindquarter, read in "Leitor e Balança": the
// product quarters automatically and the side has no quarter, so the confirmation makes
// the quarter and its unit, generates the side's automatic quarters and consumes the unit.
const char *const kPesagemQuarteioNovo = R"(
DO $$
DECLARE
    q numeric := nextval('norda_pcp.sq_quarteio');
    u numeric := nextval('norda_pcp.sq_lote_entrada');
BEGIN
    INSERT INTO norda_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, quantidade,
           tipo_embalagem, origem, quarteio, desossa, producao, codigo_empresa, data_producao, tipo_movimento,
           especie_movimento)
    VALUES (u, norda_pcp.pkg_lote_entrada_gera_numero_caixa(1), 1, 60.5, 1, 1, 'QA', 1, 1, 1, 1, CURRENT_DATE, 10, 'QUA');
    INSERT INTO norda_pcp.quarteio (id_quarteio, id_registro_abate, id_carcaca_pesagem, banda, sequencial_produto,
           tipo_peca, peso, forma_pesagem, origem, id_lote_entrada, id_linha_producao)
    VALUES (q, 6, 106, 1, 1, 1, 60.5, 'Q', 'D', u, 1);
    PERFORM norda_pcp.pkg_quarteio_gerar_quarteio_automatico(6, 1, q, 1);
    PERFORM norda_pec.pkg_pesagem_desossa_incluir_pesagem(p_id_ordem_producao => 1021, p_peso => 60.5,
            p_sequencial_produto => 1, p_forma_entrada => 'A', p_id_lote_entrada => u, p_id_registro_abate => 6,
            p_banda => 1, p_etiqueta_rastreabilidade => %1, p_nome_terminal => 'EST1');
    PERFORM norda_pcp.cancela_lote_entrada(u);
END $$;)";

// Stock unit 1 (label 20000001, quarter 1 of carcass 1) weighed by reader, with its
// exit movement tied to the weighing.
QString pesagemUnidade(const QString &forma, const QString &terminal)
{
    return QStringLiteral(R"(
DO $$
DECLARE
    w numeric;
    c numeric;
BEGIN
    w := (norda_pec.pkg_pesagem_desossa_incluir_pesagem(p_id_ordem_producao => 1021, p_peso => 31.2,
          p_sequencial_produto => 1, p_forma_entrada => '%1', p_id_lote_entrada => 1,
          p_etiqueta_rastreabilidade => '20000001', p_nome_terminal => '%2')).id_pesagem_desossa;
    c := norda_pcp.pkg_lote_entrada_incluir_conta_corrente(LOCALTIMESTAMP(0), 'DES', 1, 31.2, 1, 20, '20000001',
         0, w, 0, 1, 1, 1, 1, 1, 0, 0, 'S', NULL);
    UPDATE norda_pec.pesagem_desossa SET sq_conta_corrente_saida = c WHERE id_pesagem_desossa = w;
    PERFORM norda_pcp.cancela_lote_entrada(1);
END $$;)").arg(forma, terminal);
}

} // namespace

class ReversalTest : public ModuleFixture
{
protected:
    QString estado() const { return db->scalar(QString::fromLatin1(kEstado)).toString(); }
    QVariant valor(const QString &sql) const { return db->scalar(sql); }

    EstornoEtiquetas::Resultado estorna(const QString &tipo, const QString &etiqueta, int versao = 1)
    {
        EtiquetaEstorno r;
        EXPECT_TRUE(EstornoEtiquetas::LeEtiqueta(tipo, etiqueta, 1021, r)) << etiqueta.toStdString();
        r.ConfimadoEstorno = true;
        return EstornoEtiquetas::estornarEtiquetas(r, versao);
    }

    // A second station's connection.
    PGconn *outraEstacao()
    {
        PGconn *c = db->connect(TestCluster::operatorRole());
        EXPECT_EQ(PQstatus(c), CONNECTION_OK);
        return c;
    }
    static void exec(PGconn *c, const char *sql)
    {
        PGresult *r = PQexec(c, sql);
        EXPECT_TRUE(PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK)
            << PQerrorMessage(c);
        PQclear(r);
    }
};

TEST_F(ReversalTest, WeighingThatMadeItsQuarterIsUndoneWithItsAutomaticQuarters)
{
    const QString antes = estado();
    db->exec(QString::fromLatin1(kPesagemQuarteioNovo).arg(QStringLiteral("'R000000000000611'")));
    ASSERT_EQ(valor("SELECT count(*) FROM norda_pcp.quarteio WHERE id_registro_abate = 6 AND data_estorno IS NULL").toInt(), 3);
    ASSERT_NE(estado(), antes);

    EXPECT_EQ(estorna("R", "R000000000000611"), EstornoEtiquetas::Resultado::Estornada);
    EXPECT_EQ(estado(), antes);
    // The quarter the weighing made is reversed, and its unit is not free stock.
    EXPECT_EQ(valor("SELECT count(*) FROM norda_pcp.quarteio WHERE id_registro_abate = 6 AND data_estorno IS NOT NULL").toInt(), 3);
    EXPECT_EQ(valor("SELECT count(*) FROM norda_pcp.lote_entrada l JOIN norda_pcp.quarteio q USING (id_lote_entrada)"
                    " WHERE q.id_registro_abate = 6 AND l.cancelado = 0").toInt(), 0);
}

TEST_F(ReversalTest, AutomaticQuartersFollowTheQuarterRowNotTheLabelText)
{
    // Carcass 9 side 2 has automatic quarters of its own; the label's text names it,
    // but the weighing's quarter row is carcass 6 side 1.
    db->exec("DO $$ BEGIN"
             " INSERT INTO norda_pcp.quarteio (id_quarteio, id_registro_abate, banda, sequencial_produto, tipo_peca,"
             "        peso, origem) VALUES (900, 9, 2, 1, 1, 50, 'H');"
             " PERFORM norda_pcp.pkg_quarteio_gerar_quarteio_automatico(9, 2, 900, 1); END $$;");
    const QString antes = estado();
    const QString ativos = QStringLiteral("SELECT count(*) FROM norda_pcp.quarteio WHERE id_registro_abate = 9 AND data_estorno IS NULL");
    const int ativosAntes = valor(ativos).toInt();
    ASSERT_GE(ativosAntes, 3);
    db->exec(QString::fromLatin1(kPesagemQuarteioNovo).arg(QStringLiteral("'R000000000000921'")));
    EXPECT_EQ(estorna("R", "R000000000000921"), EstornoEtiquetas::Resultado::Estornada);
    EXPECT_EQ(estado(), antes);
    EXPECT_EQ(valor(ativos).toInt(), ativosAntes);
}

TEST_F(ReversalTest, EveryWeighingOfTheUnitGoesWithExactlyItsLedgerMovements)
{
    const QString antes = estado();
    db->exec(pesagemUnidade("L", "EST1"));
    // A second weighing of the same unit, by hand, with its own exit movement.
    db->exec(pesagemUnidade("M", "EST1"));
    ASSERT_EQ(valor("SELECT count(*) FROM norda_pec.pesagem_desossa WHERE id_lote_entrada = 1").toInt(), 2);

    EXPECT_EQ(estorna("C", "20000001"), EstornoEtiquetas::Resultado::Estornada);
    EXPECT_EQ(estado(), antes);
    EXPECT_EQ(valor("SELECT count(*) FROM norda_ven.conta_corrente_produto c WHERE c.id_pesagem_desossa IS NOT NULL"
                    " AND NOT EXISTS (SELECT 1 FROM norda_pec.pesagem_desossa p"
                    "                  WHERE p.id_pesagem_desossa = c.id_pesagem_desossa)").toInt(), 0);
    // The unit is back in stock with no cancellation left on it; its quarter stays live.
    EXPECT_EQ(valor("SELECT cancelado || '/' || coalesce(usuario_cancelamento, '-') FROM norda_pcp.lote_entrada"
                    " WHERE id_lote_entrada = 1").toString(), "0/-");
    EXPECT_TRUE(valor("SELECT data_estorno FROM norda_pcp.quarteio WHERE id_quarteio = 1").isNull());
}

TEST_F(ReversalTest, ComposedProductGetsItsStockBack)
{
    // The reception's composed unit 20000103 consumed by a weighing: unit cancelled
    // with an exit movement that names no weighing.
    const char *saldo = "SELECT coalesce(sum(CASE operacao WHEN 'E' THEN c.quantidade ELSE -c.quantidade END), 0)::numeric(14, 3)"
                        "  FROM norda_ven.conta_corrente_produto c JOIN norda_pcp.lote_entrada l USING (id_lote_entrada)"
                        " WHERE l.numero_caixa = '20000103'";
    const QVariant saldoAntes = valor(saldo);
    db->exec("DO $$ DECLARE u numeric := (SELECT id_lote_entrada FROM norda_pcp.lote_entrada WHERE numero_caixa = '20000103');"
             " BEGIN"
             " PERFORM norda_pcp.pkg_lote_entrada_incluir_conta_corrente(LOCALTIMESTAMP(0), 'REC', u, 19.6, 6, 11,"
             "         '20000103', 0, 0, 0, 1, 1, 4, 1, 1, 0, 0, 'S', NULL);"
             " PERFORM norda_pec.pkg_pesagem_desossa_incluir_pesagem(p_id_ordem_producao => 1021, p_peso => 19.6,"
             "         p_sequencial_produto => 6, p_forma_entrada => 'A', p_id_lote_entrada => u,"
             "         p_etiqueta_rastreabilidade => '20000103', p_nome_terminal => 'EST1');"
             " PERFORM norda_pcp.cancela_lote_entrada(u); END $$;");
    ASSERT_NE(valor(saldo).toString(), saldoAntes.toString());

    EXPECT_EQ(estorna("C", "20000103"), EstornoEtiquetas::Resultado::Estornada);
    EXPECT_EQ(valor(saldo).toString(), saldoAntes.toString());
    EXPECT_EQ(valor("SELECT cancelado FROM norda_pcp.lote_entrada WHERE numero_caixa = '20000103'").toInt(), 0);
    EXPECT_EQ(valor("SELECT count(*) FROM norda_pec.pesagem_desossa WHERE etiqueta_rastreabilidade = '20000103'").toInt(), 0);
}

TEST_F(ReversalTest, LastWeighingIsThisStationsOwn)
{
    db->exec(pesagemUnidade("L", "EST1"));
    db->exec("SELECT norda_pec.pkg_pesagem_desossa_incluir_pesagem(p_id_ordem_producao => 1021, p_peso => 12.5,"
             " p_sequencial_produto => 1, p_forma_entrada => 'B', p_nome_terminal => 'EST2')");
    EtiquetaEstorno r;
    ASSERT_TRUE(EstornoEtiquetas::LeUltimaPesagem(1021, 0, "EST1", r));
    EXPECT_EQ(r.numeroCaixa, "20000001");
    EXPECT_EQ(r.pesoPesagem, Weight::fromGrams(31200));
    EXPECT_EQ(r.numero, valor("SELECT numero FROM norda_pec.pesagem_desossa WHERE nome_terminal = 'EST1'").toLongLong());
    EtiquetaEstorno nenhuma;
    EXPECT_FALSE(EstornoEtiquetas::LeUltimaPesagem(1021, 0, "EST9", nenhuma));

    // A scale weighing without a unit: only the weighing goes.
    ASSERT_TRUE(EstornoEtiquetas::LeUltimaPesagem(1021, 0, "EST2", r));
    r.ConfimadoEstorno = true;
    EXPECT_EQ(EstornoEtiquetas::estornarEtiquetas(r, 1), EstornoEtiquetas::Resultado::Estornada);
    EXPECT_EQ(valor("SELECT count(*) FROM norda_pec.pesagem_desossa WHERE nome_terminal = 'EST2'").toInt(), 0);
    EXPECT_EQ(valor("SELECT cancelado FROM norda_pcp.lote_entrada WHERE id_lote_entrada = 1").toInt(), 1);
}

TEST_F(ReversalTest, UnconfirmedRecordReversesNothingAndIsEmptied)
{
    db->exec(pesagemUnidade("L", "EST1"));
    const QString antes = estado();
    EtiquetaEstorno r;
    ASSERT_TRUE(EstornoEtiquetas::LeEtiqueta("C", "20000001", 1021, r));
    EXPECT_EQ(EstornoEtiquetas::estornarEtiquetas(r, 1), EstornoEtiquetas::Resultado::NaoConfirmada);
    EXPECT_EQ(estado(), antes);
    EXPECT_EQ(r.idPesagemDesossa, 0);
    EXPECT_TRUE(r.numeroCaixa.isEmpty());
    // Another order's weighing is not found.
    EXPECT_FALSE(EstornoEtiquetas::LeEtiqueta("C", "20000001", 1022, r));
}

TEST_F(ReversalTest, SecondStationReversingTheSameWeighingWritesNothing)
{
    db->exec(pesagemUnidade("L", "EST1"));
    EtiquetaEstorno r;
    ASSERT_TRUE(EstornoEtiquetas::LeEtiqueta("C", "20000001", 1021, r));
    const qlonglong id = r.idPesagemDesossa;

    // The other station is in the middle of its reversal of the same weighing: it holds
    // the row deleted and commits a moment later. This one waits, then finds nothing.
    PGconn *outra = outraEstacao();
    exec(outra, "BEGIN");
    exec(outra, QStringLiteral("DELETE FROM norda_pec.pesagem_desossa WHERE id_pesagem_desossa = %1").arg(id).toLatin1());
    const QString ledger = "SELECT count(*) FROM norda_ven.conta_corrente_produto";
    const int movimentos = valor(ledger).toInt();
    std::thread fim([outra] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        exec(outra, "COMMIT");
    });
    r.ConfimadoEstorno = true;
    const auto resultado = EstornoEtiquetas::estornarEtiquetas(r, 1);
    fim.join();
    PQfinish(outra);
    EXPECT_EQ(resultado, EstornoEtiquetas::Resultado::NaoEncontrada);
    EXPECT_EQ(valor(ledger).toInt(), movimentos);
    // The unit stays as the other station's reversal left it.
    EXPECT_EQ(valor("SELECT cancelado FROM norda_pcp.lote_entrada WHERE id_lote_entrada = 1").toInt(), 1);
}

TEST_F(ReversalTest, HookRackReversesEveryLabelAndStopsAtOneNotWeighedInTheOrder)
{
    // Units 15 and 16 of rack 01001001001 weighed; 17 was not.
    db->exec("SELECT norda_pec.pkg_pesagem_desossa_incluir_pesagem(p_id_ordem_producao => 1021, p_peso => 12.3,"
             " p_sequencial_produto => 3, p_forma_entrada => 'L', p_id_lote_entrada => 15, p_nome_terminal => 'EST1');"
             "SELECT norda_pcp.cancela_lote_entrada(15);"
             "SELECT norda_pec.pkg_pesagem_desossa_incluir_pesagem(p_id_ordem_producao => 1021, p_peso => 12.7,"
             " p_sequencial_produto => 3, p_forma_entrada => 'L', p_id_lote_entrada => 16, p_nome_terminal => 'EST1');"
             "SELECT norda_pcp.cancela_lote_entrada(16);");
    EXPECT_EQ(EstornoEtiquetas::GancheiraDaEtiqueta("20000016"), "01001001001");
    EtiquetaEstorno r;
    EXPECT_EQ(EstornoEtiquetas::EstornaGancheira("01001001001", 1021, 1, r), "20000017");
    EXPECT_EQ(valor("SELECT count(*) FROM norda_pec.pesagem_desossa WHERE id_lote_entrada IN (15, 16)").toInt(), 0);
    EXPECT_EQ(valor("SELECT sum(cancelado) FROM norda_pcp.lote_entrada WHERE id_lote_entrada IN (15, 16)").toInt(), 0);
}

// ---------------------------------------------------------------- returns

class ReturnTest : public ReversalTest
{
protected:
    // Unit 13 (label 20000013) entered order 1021 with 61.500 kg; 20 kg already went back.
    RetornoMateriaPrima::Entrada entrada(int gramas)
    {
        RetornoMateriaPrima::Entrada e;
        e.idOrdemProducao = 1021;
        e.idLinhaProducao = 1;
        e.pesoLiquido = Weight::fromGrams(gramas);
        e.tara = Weight::fromGrams(1500);
        e.pecas = 2;
        e.nomeTerminal = QStringLiteral("EST1");
        return e;
    }
};

TEST_F(ReturnTest, ReturnThenReversalLeavesTheDatabaseAsBefore)
{
    const QString antes = estado();
    RetornoMateriaPrima retorno;
    ASSERT_EQ(retorno.ValidaEtiquetaRetorno("20000013", 1021), QString());
    const auto g = retorno.Grava(entrada(41500));   // exactly up to the weighing's 61.500
    EXPECT_FALSE(g.numeroCaixa.isEmpty());
    EXPECT_EQ(valor(QStringLiteral("SELECT peso || '/' || quantidade || '/' || tara_total || '/' || tipo_movimento"
                                   "  FROM norda_pcp.lote_entrada WHERE numero_caixa = '%1'").arg(g.numeroCaixa)).toString(),
              "41.500/2/1.500/12");
    EXPECT_EQ(valor(QStringLiteral("SELECT peso_retorno || '/' || id_lote_entrada_lido FROM norda_pec.entrada_desossa_retorno"
                                   " WHERE id_lote_entrada_retorno = %1").arg(g.idLoteEntrada)).toString(), "41.500/13");

    EXPECT_EQ(EstornoRetorno::Estorna(g.idEntradaDesossaRetorno, 1), EstornoRetorno::Resultado::Estornado);
    EXPECT_EQ(estado(), antes);
    // Reversing it again finds nothing and writes nothing.
    EXPECT_EQ(EstornoRetorno::Estorna(g.idEntradaDesossaRetorno, 1), EstornoRetorno::Resultado::NaoEncontrado);
    EXPECT_EQ(estado(), antes);
}

TEST_F(ReturnTest, RefusalsRecordNothing)
{
    const QString antes = estado();
    RetornoMateriaPrima retorno;
    EXPECT_EQ(retorno.ValidaEtiquetaRetorno("20000001", 1021), "\rEtiqueta inválida, ou não Efetuada a Entrada na Desossa!");
    ASSERT_EQ(retorno.ValidaEtiquetaRetorno("20000013", 1021), QString());
    try {
        retorno.Grava(entrada(41501));
        ADD_FAILURE() << "over-return recorded";
    } catch (const ModuleError &e) {
        EXPECT_EQ(e.message(), "Atenção! O Peso da Etiqueta Lida: 61.500 é Menor que o Peso de Retorno: 61.501 ! ");
    }
    // No label number can be made (unknown line): an error, never a unit with an empty number.
    auto semLinha = entrada(1000);
    semLinha.idLinhaProducao = 999;
    EXPECT_THROW(retorno.Grava(semLinha), std::exception);
    EXPECT_EQ(estado(), antes);

    struct Caso { int gramas; int taraGramas; QString etiqueta, produto, texto; };
    const Caso casos[] = {
        {1000, -1, "20000013", "1", "Valor Tara (-0.00) não pode ser menor que zero!"},
        {1000, 0, " ", "1", "É necessário informar o Código de Barras!"},
        {1000, 0, "20000013", "", "É necessário informar o Código do Produto!"},
        {0, 0, "20000013", "1", "Peso Zerado(0)!\rPeso Inválido!!"},
    };
    for (const Caso &c : casos) {
        auto e = entrada(c.gramas);
        e.tara = Weight::fromGrams(c.taraGramas);
        EXPECT_EQ(RetornoMateriaPrima::ValidaEntrada(e, c.etiqueta, c.produto), c.texto);
    }
}

TEST_F(ReturnTest, OverReturnRaceBetweenTwoStations)
{
    // The other station returns 30 kg from unit 13 and commits a moment later; this one
    // returns 30 kg too. 20 + 30 + 30 exceeds 61.500: only one of them may pass.
    RetornoMateriaPrima retorno;
    ASSERT_EQ(retorno.ValidaEtiquetaRetorno("20000013", 1021), QString());
    PGconn *outra = outraEstacao();
    exec(outra, "BEGIN");
    exec(outra, "SELECT 1 FROM norda_pcp.lote_entrada WHERE id_lote_entrada = 13 FOR UPDATE");
    exec(outra, "INSERT INTO norda_pec.entrada_desossa_retorno (id_entrada_desossa_retorno, id_ordem_producao,"
                " id_lote_entrada_lido, peso_retorno) VALUES (nextval('norda_pec.sq_entrada_desossa_retorno'), 1021, 13, 30)");
    std::thread fim([outra] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        exec(outra, "COMMIT");
    });
    QString recusa;
    try {
        retorno.Grava(entrada(30000));
    } catch (const ModuleError &e) {
        recusa = e.message();
    }
    fim.join();
    PQfinish(outra);
    EXPECT_EQ(recusa, "Atenção! O Peso da Etiqueta Lida: 61.500 é Menor que o Peso de Retorno: 80.000 ! ");
    EXPECT_EQ(valor("SELECT sum(peso_retorno)::numeric(14, 3)::text FROM norda_pec.entrada_desossa_retorno"
                    " WHERE id_lote_entrada_lido = 13").toString(), "50.000");
}

TEST_F(ReturnTest, ReturnReversalRefusesUnitsOutOfStockAndRestoresTheCompany)
{
    RetornoMateriaPrima retorno;
    ASSERT_EQ(retorno.ValidaEtiquetaRetorno("20000013", 1021), QString());
    const auto g = retorno.Grava(entrada(5000));
    struct Caso { const char *ajuste; EstornoRetorno::Resultado esperado; };
    const Caso casos[] = {
        {"UPDATE norda_pcp.lote_entrada SET expedido = 1 WHERE id_lote_entrada = %1", EstornoRetorno::Resultado::Expedido},
        {"SELECT norda_pcp.cancela_lote_entrada(%1)", EstornoRetorno::Resultado::Cancelado},
    };
    for (const Caso &c : casos) {
        db->exec(QString::fromLatin1(c.ajuste).arg(g.idLoteEntrada));
        EXPECT_EQ(EstornoRetorno::Estorna(g.idEntradaDesossaRetorno, 2), c.esperado);
        EXPECT_EQ(valor(QStringLiteral("SELECT count(*) FROM norda_pec.entrada_desossa_retorno"
                                       " WHERE id_entrada_desossa_retorno = %1").arg(g.idEntradaDesossaRetorno)).toInt(), 1);
        db->exec(QStringLiteral("UPDATE norda_pcp.lote_entrada SET expedido = 0 WHERE id_lote_entrada = %1").arg(g.idLoteEntrada));
    }
    db->exec(QStringLiteral("UPDATE norda_pcp.lote_entrada SET cancelado = 0 WHERE id_lote_entrada = %1").arg(g.idLoteEntrada));
    EXPECT_EQ(EstornoRetorno::Estorna(g.idEntradaDesossaRetorno, 2), EstornoRetorno::Resultado::Estornado);
    Query empresa(QStringLiteral("SELECT norda.pkg_norda_get_empresa() AS e"));
    empresa.open();
    EXPECT_EQ(empresa.asInteger("E"), 1);
}

TEST_F(ReturnTest, WeighingWhoseUnitHasReturnsWaitsUntilTheReturnsAreReversed)
{
    // Weighing 1 consumed unit 13 (20000013); return 1 sent 20 kg of it back as unit 12.
    const QString retorno1 = valor("SELECT numero_caixa FROM norda_pcp.lote_entrada WHERE id_lote_entrada = 12").toString();
    RetornoMateriaPrima retorno;
    ASSERT_EQ(retorno.ValidaEtiquetaRetorno("20000013", 1021), QString());
    const auto g = retorno.Grava(entrada(5000));
    const QString antes = estado();

    EtiquetaEstorno r;
    ASSERT_TRUE(EstornoEtiquetas::LeEtiqueta("C", "20000013", 1021, r));
    r.ConfimadoEstorno = true;
    EstornoEtiquetas::Desfecho d;
    EXPECT_EQ(EstornoEtiquetas::estornarEtiquetas(r, 1, &d), EstornoEtiquetas::Resultado::ComRetornos);
    EXPECT_EQ(d.recusa, EstornoEtiquetas::textoComRetornos("20000013", retorno1 + ", " + g.numeroCaixa));
    EXPECT_TRUE(d.recusa.contains(g.numeroCaixa)) << d.recusa.toStdString();
    EXPECT_EQ(estado(), antes);
    EXPECT_EQ(valor("SELECT cancelado FROM norda_pcp.lote_entrada WHERE id_lote_entrada = 13").toInt(), 1);

    // Once both returns are reversed, the weighing goes and the unit is back in stock.
    ASSERT_EQ(EstornoRetorno::Estorna(g.idEntradaDesossaRetorno, 1), EstornoRetorno::Resultado::Estornado);
    ASSERT_EQ(EstornoRetorno::Estorna(1, 1), EstornoRetorno::Resultado::Estornado);
    // A return station read the label before the weighing was reversed: its recording,
    // made after the reversal, finds no weighing under the lock and writes nothing.
    ASSERT_EQ(retorno.ValidaEtiquetaRetorno("20000013", 1021), QString());
    EXPECT_EQ(estorna("C", "20000013"), EstornoEtiquetas::Resultado::Estornada);
    EXPECT_EQ(valor("SELECT cancelado FROM norda_pcp.lote_entrada WHERE id_lote_entrada = 13").toInt(), 0);
    const QString depois = estado();
    try {
        retorno.Grava(entrada(1000));
        ADD_FAILURE() << "return recorded for a reversed weighing";
    } catch (const ModuleError &e) {
        EXPECT_EQ(e.message(), "\rEtiqueta inválida, ou não Efetuada a Entrada na Desossa!");
    }
    EXPECT_EQ(estado(), depois);
}

TEST_F(ReturnTest, ReturnCommittedWhileTheReversalWaitsStopsTheReversal)
{
    ASSERT_EQ(EstornoRetorno::Estorna(1, 1), EstornoRetorno::Resultado::Estornado);
    EtiquetaEstorno r;
    ASSERT_TRUE(EstornoEtiquetas::LeEtiqueta("C", "20000013", 1021, r));
    // The other station is recording a return from unit 13: it holds the unit and commits
    // a moment later. The reversal waits for it and then sees the return.
    PGconn *outra = outraEstacao();
    exec(outra, "BEGIN");
    exec(outra, "SELECT 1 FROM norda_pcp.lote_entrada WHERE id_lote_entrada = 13 FOR UPDATE");
    exec(outra, "INSERT INTO norda_pec.entrada_desossa_retorno (id_entrada_desossa_retorno, id_ordem_producao,"
                " id_lote_entrada_lido, peso_retorno) VALUES (nextval('norda_pec.sq_entrada_desossa_retorno'), 1021, 13, 3)");
    std::thread fim([outra] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        exec(outra, "COMMIT");
    });
    r.ConfimadoEstorno = true;
    const auto resultado = EstornoEtiquetas::estornarEtiquetas(r, 1);
    fim.join();
    PQfinish(outra);
    EXPECT_EQ(resultado, EstornoEtiquetas::Resultado::ComRetornos);
    EXPECT_EQ(valor("SELECT count(*) FROM norda_pec.pesagem_desossa WHERE id_lote_entrada = 13").toInt(), 1);
    EXPECT_EQ(valor("SELECT cancelado FROM norda_pcp.lote_entrada WHERE id_lote_entrada = 13").toInt(), 1);
}

class ReturnLabelTest : public ModuleFixture
{
};

TEST_F(ReturnLabelTest, TypedLabelsArePaddedOnlyWithoutAStockLayoutOfTheirLength)
{
    const struct { const char *digitado, *esperado; } casos[] = {
        {"123", "R000000000000123"},
        {"A123", "A000000000000123"},
        {"R55", "R000000000000055"},
        {"20000001", "20000001"},          // 8 characters: a stock label layout exists
        {"20000001001", "20000001001"},    // 11 characters: label number + plant code
        {"PA", "PA"},
        {"R000000000000611", "R000000000000611"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(RetornoMateriaPrima::CompletaEtiqueta(c.digitado), c.esperado) << c.digitado;
}
