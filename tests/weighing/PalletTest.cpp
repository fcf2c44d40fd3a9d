// Pallets at the station, on the demo plant: codes, shares, the rail and
// lot-grouped records with their merge and split, the ordinary pallet fed label
// by label, refusals that leave nothing, and two stations on one lot-grouped list.
#include "ListaSupport.h"
#include "devices/DeviceTestSupport.h"
#include "support/TestCluster.h"

#include "data/Database.h"
#include "data/ErrorGuard.h"
#include "data/TDataModule_Library.h"
#include "weighing/GanchosModulo.h"
#include "weighing/RegistrosPallet.h"
#include "weighing/SelecaoOrdemLeitura.h"
#include "weighing/TF_PesagemDesossaDetalhe.h"

#include <QButtonGroup>
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <thread>

namespace {

Weight kg(const char *t) { return *Weight::parse(QString::fromLatin1(t)); }

} // namespace

TEST(PalletRegras, CodesAreReadOrRefusedWithoutConversionErrors)
{
    struct Caso { const char *codigo; qlonglong pallet; };   // 0: refused
    const Caso pallets[] = {
        {"P1", 1}, {" P42 ", 42}, {"P000123", 123}, {"P", 0}, {"PABC", 0}, {"P12X", 0}, {"P-1", 0},
        {"P1.5", 0}, {"P0", 0}, {"P99999999999999999999", 0}, {"p1", 0},
    };
    for (const Caso &c : pallets) {
        const auto id = RegistrosPallet::idPalletDoCodigo(QString::fromLatin1(c.codigo));
        EXPECT_EQ(id.value_or(0), c.pallet) << c.codigo;
    }
    struct Agrupado { const char *codigo; const char *tipo; qlonglong chave; const char *produto; };
    const Agrupado agrupados[] = {
        {"OP00000010200001001", "OP", 102, "1001"}, {"RP00000000100001001", "RP", 1, "1001"},
        {"OP12", nullptr, 0, nullptr}, {"OP0000001020000100", nullptr, 0, nullptr},
        {"OP000000102000010011", nullptr, 0, nullptr}, {"OP0000001A200001001", nullptr, 0, nullptr},
        {"RP000000001ABCD1001", nullptr, 0, nullptr}, {"XP00000010200001001", nullptr, 0, nullptr},
        {"OP00000000000001001", nullptr, 0, nullptr},
    };
    for (const Agrupado &a : agrupados) {
        const auto k = RegistrosPallet::chaveAgrupada(QString::fromLatin1(a.codigo));
        if (!a.tipo) {
            EXPECT_FALSE(k) << a.codigo;
            continue;
        }
        ASSERT_TRUE(k) << a.codigo;
        EXPECT_EQ(k->tipo, QString::fromLatin1(a.tipo));
        EXPECT_EQ(k->idChave, a.chave);
        EXPECT_EQ(k->codigoProduto, QString::fromLatin1(a.produto));
    }
}

TEST(PalletRegras, SharesAreExactAndAddUpToTheScale)
{
    const auto p = RegistrosPallet::partilha({kg("10"), kg("20"), kg("30")}, kg("59"));
    ASSERT_EQ(p.size(), 3);
    EXPECT_EQ(p[0], kg("9.833"));
    EXPECT_EQ(p[1], kg("19.667"));
    EXPECT_EQ(p[2], kg("29.5"));
    struct Caso { QVector<Weight> pesos; const char *total; };
    const Caso casos[] = {
        {{kg("1"), kg("1"), kg("1")}, "10"},
        {{kg("0.001"), kg("999.999")}, "1000.001"},
        {{kg("33.333"), kg("33.333"), kg("33.334"), kg("0.001")}, "0.007"},
        {{kg("12.5")}, "11.999"},
        {{kg("0"), kg("7")}, "6.5"},
    };
    for (const Caso &c : casos) {
        const auto r = RegistrosPallet::partilha(c.pesos, kg(c.total));
        ASSERT_EQ(r.size(), c.pesos.size());
        Weight soma;
        for (Weight w : r)
            soma += w;
        EXPECT_EQ(soma, kg(c.total)) << c.total;
    }
    EXPECT_TRUE(RegistrosPallet::partilha({kg("0"), kg("0")}, kg("5")).isEmpty());
    EXPECT_TRUE(RegistrosPallet::partilha({}, kg("5")).isEmpty());
}

class PalletTest : public ListaFixture
{
protected:
    void SetUp() override
    {
        ListaFixture::SetUp();
        GanchosModulo::instala();
        ErrorGuard::setHandler([this](const std::exception &e) { erros << QString::fromUtf8(e.what()); });
        db->exec(QStringLiteral("UPDATE norda_pcp.parametros SET utiliza_controle_paradas = 0, limite_peso_minimo = 0,"
                                " limite_peso_maximo = 100000;"
                                "UPDATE norda_pcp.ordem_producao SET data_abate = NULL WHERE id_tabela_pcp = 102;"));
        abreLista();
    }
    void TearDown() override
    {
        EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
        estacao.reset();
        GanchosModulo::remove();
        ListaFixture::TearDown();
    }
    Database &banco() { return TDataModule_Library::instance()->Database1; }

    static RegistrosPallet::Contexto contexto(const QString &terminal = QStringLiteral("T1"))
    {
        RegistrosPallet::Contexto c;
        c.modelo.idOrdemProducao = 1021;
        c.modelo.idTabelaPcp = 102;
        c.modelo.formaEntrada = QStringLiteral("A");
        c.modelo.nomeTerminal = terminal;
        c.chave = {1, 1021, 1};
        c.situacao.formaEntrada = 3;
        c.situacao.idOrdemSessao = 1021;
        c.situacao.idTabelaPcpSessao = 102;
        return c;
    }
    RegistrosPallet::Conteudo agrupado(Database &b, const char *codigo)
    {
        return RegistrosPallet::leAgrupado(b, *RegistrosPallet::chaveAgrupada(QString::fromLatin1(codigo)), 0, 1, 1);
    }
    QString linhas(const QString &where) const
    {
        return db->scalar(QStringLiteral("SELECT string_agg(etiqueta_rastreabilidade || '=' || peso || '/' || id_ordem_producao,"
                                         " ' ' ORDER BY numero) FROM norda_pec.pesagem_desossa WHERE %1").arg(where)).toString();
    }
    int pesagens() const { return db->scalar("SELECT count(*) FROM norda_pec.pesagem_desossa").toInt(); }
    QString saldoProduto1() const
    {
        return db->scalar("SELECT sum(CASE operacao WHEN 'E' THEN quantidade ELSE -quantidade END)"
                          " FROM norda_ven.conta_corrente_produto WHERE sequencial_produto = 1").toString();
    }

    // The station on order 1021 with a keyboard reader, its labels spooled to a file in pasta.
    TF_PesagemDesossaDetalhe &abreEstacaoTeclado(const QTemporaryDir &pasta)
    {
        const QString etiquetas = pasta.filePath(QStringLiteral("etiquetas.prn"));
        QFile(etiquetas).open(QIODevice::WriteOnly);
        db->exec(QStringLiteral("UPDATE norda_pcp.parametro_balanca SET estacao = '%1', tipo_leitor = 'L', porta_leitor = NULL,"
                                " porta_impressora_1 = '%2' WHERE id_parametro_balanca = 1;").arg(lista->NomeTerminal, etiquetas));
        selecionaOrdem(1021);
        estacao = std::make_unique<TF_PesagemDesossaDetalhe>(lista.get());
        estacao->show();
        QCoreApplication::processEvents();
        return *estacao;
    }

    // The same in mode "Leitor", chosen as the operator does.
    TF_PesagemDesossaDetalhe &abreEstacaoLeitor(const QTemporaryDir &pasta)
    {
        abreEstacaoTeclado(pasta);
        QAbstractButton *leitor = estacao->grupoFormaEntrada->button(2);
        QTest::mouseClick(leitor, Qt::LeftButton, {}, QPoint(8, leitor->height() / 2));
        QCoreApplication::processEvents();
        return *estacao;
    }

    // The station on an order in a mode, its scale on a pseudo-terminal and its labels
    // spooled to a file; the reader types into the label field, or is the serial reader
    // on its own pseudo-terminal.
    TF_PesagemDesossaDetalhe &abre(int modo, qlonglong idOrdem = 1021, bool leitorSerial = false)
    {
        QFile(pasta.filePath(QStringLiteral("etiquetas.prn"))).open(QIODevice::WriteOnly);
        db->exec(QStringLiteral("UPDATE norda_pcp.parametro_balanca SET estacao = '%1', tipo_leitor = '%2', porta_leitor = %3,"
                                " porta_impressora_1 = '%4' WHERE id_parametro_balanca = 1;"
                                "DELETE FROM norda_pcp.parametro_balanca_item WHERE id_parametro_balanca_item <> 1;"
                                "UPDATE norda_pcp.parametro_balanca_item SET porta = '%5' WHERE id_parametro_balanca_item = 1;")
                     .arg(lista->NomeTerminal, leitorSerial ? QStringLiteral("S") : QStringLiteral("L"),
                          leitorSerial ? QLatin1Char('\'') + leitor.path() + QLatin1Char('\'') : QStringLiteral("NULL"),
                          pasta.filePath(QStringLiteral("etiquetas.prn")), balanca.path()));
        selecionaOrdem(idOrdem);
        estacao = abreEstacao(modo);
        return *estacao;
    }
    // A code from the keyboard reader, as the reading receives it.
    void le(const char *codigo)
    {
        ErrorGuard::guard([&] { estacao->ganchos().LeituraCodigoBarras(*estacao, QString::fromLatin1(codigo)); });
        QCoreApplication::processEvents();
    }
    void enviaBalanca(const QByteArray &p) { ::enviaBalanca(*estacao, balanca, p); }
    QString mensagens() const { return watcher.textos().join(QLatin1Char('|')); }
    qlonglong ordemAtual() const { return estacao->cmbOrdemProducao->currentData().toLongLong(); }

    QStringList erros;
    AmbienteDispositivos ambiente;
    QTemporaryDir pasta;
    Pty leitor;
    Pty balanca;
    std::unique_ptr<TF_PesagemDesossaDetalhe> estacao;
};

TEST_F(PalletTest, RailPalletSharesTheLoadRecordsEveryLabelAndIsDismantled)
{
    const auto c = RegistrosPallet::lePallet(banco(), 4, 0, 1, 1);
    ASSERT_EQ(c.itens.size(), 2);
    EXPECT_TRUE(c.tendal());
    EXPECT_FALSE(c.recusa);
    const auto r = RegistrosPallet::gravaTendal(banco(), c.itens, kg("236.123"), contexto());
    ASSERT_EQ(r.gravadas.size(), 2);
    // 118.4 / 240 and 121.6 / 240 of the scale's weight, the second taking the remainder.
    EXPECT_EQ(linhas("id_lote_entrada IN (41, 42)"), QStringLiteral("20000041=116.487/1021 20000042=119.636/1021"));
    EXPECT_EQ(db->scalar("SELECT sum(peso) FROM norda_pec.pesagem_desossa WHERE id_lote_entrada IN (41, 42)").toString(),
              QStringLiteral("236.123"));
    EXPECT_EQ(db->scalar("SELECT string_agg(cancelado::text, '' ORDER BY id_lote_entrada) FROM norda_pcp.lote_entrada"
                         " WHERE id_lote_entrada IN (41, 42)").toString(), QStringLiteral("11"));
    EXPECT_TRUE(db->scalar("SELECT data_desmontagem IS NOT NULL FROM norda_pcp.pallet WHERE id_pallet = 4").toBool());
    // Weighed units are no longer on the pallet's contents.
    EXPECT_TRUE(RegistrosPallet::lePallet(banco(), 4, 0, 1, 1).itens.isEmpty());
    EXPECT_FALSE(banco().inTransaction());
}

// The list is read, then things change before the load is recorded: whatever is refused
// half-way, the pallet leaves no row and its units and pallet stay as they were.
TEST_F(PalletTest, RailPalletRefusedHalfWayLeavesNothing)
{
    struct Caso { const char *nome; const char *sql; const char *texto; };
    const Caso casos[] = {
        {"blocked", "UPDATE norda_pcp.lote_entrada SET bloqueado = 1 WHERE id_lote_entrada = 42", "bloqueado"},
        {"expired", "UPDATE norda_pcp.linha_producao SET bloqueia_materia_prima_vencida = 1 WHERE id_linha_producao = 1;"
                    "UPDATE norda_pcp.lote_entrada SET data_validade = CURRENT_DATE - 1 WHERE id_lote_entrada = 42",
         "data validade vencida"},
        {"taken", "SELECT set_config('pkg_lote_entrada.v_setando_expedido_cancelado', '1', false);"
                  "UPDATE norda_pcp.lote_entrada SET cancelado = 1 WHERE id_lote_entrada = 42", "Etiqueta"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        db->exec(QStringLiteral("UPDATE norda_pcp.lote_entrada SET bloqueado = 0, cancelado = 0, data_validade = CURRENT_DATE + 9"
                                " WHERE id_lote_entrada IN (41, 42);"
                                "UPDATE norda_pcp.linha_producao SET bloqueia_materia_prima_vencida = 0"));
        const auto c = RegistrosPallet::lePallet(banco(), 4, 0, 1, 1);
        ASSERT_EQ(c.itens.size(), 2);
        db->exec(QString::fromLatin1(caso.sql));
        const int antes = pesagens();
        try {
            RegistrosPallet::gravaTendal(banco(), c.itens, kg("240"), contexto());
            ADD_FAILURE() << "recorded";
        } catch (const RecusaPallet &r) {
            EXPECT_TRUE(r.recusa.texto.contains(QString::fromUtf8(caso.texto))) << r.recusa.texto.toStdString();
        }
        EXPECT_EQ(pesagens(), antes);
        EXPECT_EQ(db->scalar("SELECT cancelado FROM norda_pcp.lote_entrada WHERE id_lote_entrada = 41").toInt(), 0);
        EXPECT_TRUE(db->scalar("SELECT data_desmontagem IS NULL FROM norda_pcp.pallet WHERE id_pallet = 4").toBool());
        EXPECT_FALSE(banco().inTransaction());
    }
}

TEST_F(PalletTest, PalletContentsLeaveOutUnitsNotInStockAndRefuseBlockedOnes)
{
    db->exec("SELECT set_config('pkg_lote_entrada.v_setando_expedido_cancelado', '1', false);"
             "UPDATE norda_pcp.lote_entrada SET expedido = 1 WHERE id_lote_entrada = 19;"
             "UPDATE norda_pcp.lote_entrada SET id_pallet = 4 WHERE id_lote_entrada = 20;");
    auto c = RegistrosPallet::lePallet(banco(), 4, 0, 1, 1);
    // The rail count is taken over the same set as the contents: one unit of another line spoils it.
    EXPECT_EQ(c.itens.size(), 3);
    EXPECT_EQ(c.qtdeTendal, 2);
    EXPECT_FALSE(c.tendal());
    c = RegistrosPallet::lePallet(banco(), 1, 0, 1, 1);
    ASSERT_EQ(c.itens.size(), 1);
    EXPECT_EQ(c.itens[0].idEtiqueta, 18);
    db->exec("UPDATE norda_pcp.lote_entrada SET bloqueado = 1 WHERE id_lote_entrada = 42");
    c = RegistrosPallet::lePallet(banco(), 4, 0, 1, 1);
    ASSERT_TRUE(c.recusa);
    EXPECT_TRUE(c.recusa->texto.contains(QStringLiteral("dentro deste Pallet"))) << c.recusa->texto.toStdString();
    // A pallet whose units weigh nothing is refused, not divided by.
    db->exec("UPDATE norda_pcp.lote_entrada SET bloqueado = 0, peso = 0 WHERE id_lote_entrada IN (41, 42)");
    c = RegistrosPallet::lePallet(banco(), 4, 0, 1, 1);
    EXPECT_THROW(RegistrosPallet::gravaTendal(banco(), c.itens, kg("10"), contexto()), RecusaPallet);
    EXPECT_EQ(pesagens(), db->scalar("SELECT count(*) FROM norda_pec.pesagem_desossa").toInt());
    EXPECT_EQ(db->scalar("SELECT count(*) FROM norda_pec.pesagem_desossa WHERE id_lote_entrada IN (41, 42)").toInt(), 0);
}

TEST_F(PalletTest, LotGroupedMergeAndSplitKeepsTheRestInStockAndTheLedgerBalanced)
{
    const QString saldo = saldoProduto1();
    const auto c = agrupado(banco(), "OP00000010200001001");
    ASSERT_EQ(c.itens.size(), 3);
    EXPECT_EQ(c.itens[0].pesoTotalPallet, kg("30"));
    const auto r = RegistrosPallet::gravaAgrupado(banco(), c.itens, QStringLiteral("OP"), kg("25"), contexto());
    ASSERT_EQ(r.gravadas.size(), 1);
    ASSERT_FALSE(r.etiquetaNova.isEmpty());
    ASSERT_FALSE(r.etiquetaResto.isEmpty());
    // The three labels are gone; one of 25 kg was consumed by the weighing, one of 5 kg stays.
    EXPECT_EQ(db->scalar("SELECT count(*) FROM norda_pcp.lote_entrada WHERE id_lote_entrada IN (23, 24, 25)").toInt(), 0);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT concat_ws('|', peso, cancelado, id_tabela_pcp, id_pallet) FROM norda_pcp.lote_entrada"
                                        " WHERE numero_caixa = '%1'").arg(r.etiquetaNova)).toString(),
              QStringLiteral("25.000|1|102|3"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT concat_ws('|', peso, cancelado) FROM norda_pcp.lote_entrada"
                                        " WHERE numero_caixa = '%1'").arg(r.etiquetaResto)).toString(),
              QStringLiteral("5.000|0"));
    EXPECT_EQ(linhas(QStringLiteral("id_pesagem_desossa = %1").arg(r.gravadas[0].idPesagemDesossa)),
              r.etiquetaNova + QStringLiteral("=25.000/1021"));
    EXPECT_TRUE(db->scalar("SELECT data_desmontagem IS NOT NULL FROM norda_pcp.pallet WHERE id_pallet = 3").toBool());
    // The merged labels' entries are offset and the new labels have theirs: the balance is as before.
    EXPECT_EQ(saldoProduto1(), saldo);
    EXPECT_TRUE(db->scalar(QStringLiteral("SELECT sum(quantidade) = 30 FROM norda_ven.conta_corrente_produto WHERE historico IN ('%1', '%2')")
                               .arg(r.etiquetaNova, r.etiquetaResto)).toBool());
}

TEST_F(PalletTest, LotGroupedLabelOfExactlyTheWeightIsConsumedWithoutMerging)
{
    const auto c = agrupado(banco(), "OP00000010200001001");
    const auto r = RegistrosPallet::gravaAgrupado(banco(), c.itens, QString(), kg("10"), contexto());
    EXPECT_TRUE(r.etiquetaNova.isEmpty());
    EXPECT_EQ(r.etiquetas, QStringList{QStringLiteral("20000023")});
    EXPECT_EQ(db->scalar("SELECT string_agg(cancelado::text, '' ORDER BY id_lote_entrada) FROM norda_pcp.lote_entrada"
                         " WHERE id_lote_entrada IN (23, 24, 25)").toString(), QStringLiteral("100"));
    EXPECT_TRUE(db->scalar("SELECT data_desmontagem IS NULL FROM norda_pcp.pallet WHERE id_pallet = 3").toBool());
}

TEST_F(PalletTest, LotGroupedRefusalsLeaveNothing)
{
    const QString saldo = saldoProduto1();
    struct Caso { const char *nome; const char *sql; const char *peso; const char *texto; };
    const Caso casos[] = {
        {"zero", "", "0", "O Peso deve ser maior que zero!"},
        {"above the list", "", "30.001", "O Peso da Etiqueta informada é menor do que o peso informadado na pesagem!"},
        {"weight changed", "UPDATE norda_pcp.lote_entrada SET peso = 11 WHERE id_lote_entrada = 24", "25",
         "Falha na geração da nova pesagem!"},
        {"shipped meanwhile", "UPDATE norda_pcp.lote_entrada SET expedido = 1 WHERE id_lote_entrada = 25", "25",
         "Falha na geração da nova pesagem!"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        db->exec("UPDATE norda_pcp.lote_entrada SET peso = 10, expedido = 0 WHERE id_lote_entrada IN (23, 24, 25)");
        const auto c = agrupado(banco(), "OP00000010200001001");
        ASSERT_EQ(c.itens.size(), 3);
        if (*caso.sql)
            db->exec(QString::fromUtf8(caso.sql));
        const int antes = pesagens();
        try {
            RegistrosPallet::gravaAgrupado(banco(), c.itens, QStringLiteral("OP"), kg(caso.peso), contexto());
            ADD_FAILURE() << "recorded";
        } catch (const RecusaPallet &r) {
            EXPECT_EQ(r.recusa.texto, QString::fromUtf8(caso.texto));
        }
        EXPECT_EQ(pesagens(), antes);
        EXPECT_EQ(db->scalar("SELECT count(*) FROM norda_pcp.lote_entrada WHERE id_lote_entrada IN (23, 24, 25)"
                             " AND cancelado = 0").toInt(), 3);
        EXPECT_EQ(saldoProduto1(), saldo);
        EXPECT_FALSE(banco().inTransaction());
    }
}

TEST_F(PalletTest, ReceptionListMergesReceptionItemsAndNeverTakesTheReceptionForAPallet)
{
    // The reception's SIF is the order's, as the label check asks.
    db->exec("UPDATE norda_ven.item_recepcao_produto SET sif = '1234' WHERE id_recepcao_produto = 1;"
             "UPDATE norda_pcp.lote_entrada SET codigo_sif = '1234' WHERE id_item_recepcao_produto IN (1, 2)");
    const auto c = agrupado(banco(), "RP00000000100001001");
    ASSERT_EQ(c.itens.size(), 2);
    EXPECT_EQ(c.itens[0].idPallet, 1);   // the reception
    const auto r = RegistrosPallet::gravaAgrupado(banco(), c.itens, QStringLiteral("RP"), kg("100"), contexto());
    ASSERT_EQ(r.gravadas.size(), 1);
    EXPECT_EQ(db->scalar("SELECT count(*) FROM norda_ven.item_recepcao_produto WHERE id_item_recepcao_produto IN (1, 2)").toInt(), 0);
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT concat_ws('|', i.peso, i.id_recepcao_produto, l.cancelado) FROM norda_ven.item_recepcao_produto i"
                                        " JOIN norda_pcp.lote_entrada l ON l.id_item_recepcao_produto = i.id_item_recepcao_produto"
                                        " WHERE l.numero_caixa = '%1'").arg(r.etiquetaResto)).toString(),
              QStringLiteral("19.400|1|0"));
    // Pallet 1 (same number as the reception) is untouched.
    EXPECT_TRUE(db->scalar("SELECT data_desmontagem IS NULL FROM norda_pcp.pallet WHERE id_pallet = 1").toBool());
}

// Two stations weigh loads out of the same lot-grouped list at once, each reading
// the list again after every load: no unit is consumed twice, and what was weighed
// plus what is left is exactly what there was.
TEST_F(PalletTest, TwoStationsOnOneLotGroupedListNeverConsumeTwiceNorInventWeight)
{
    db->exec("INSERT INTO norda_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, id_tabela_pcp,"
             " id_linha_producao, codigo_almoxarifado, data_producao, codigo_empresa)"
             " SELECT 960000 + g, 'L' || (960000 + g), 1, 1.250, 102, 1, 1, CURRENT_DATE, 1 FROM generate_series(1, 24) g;"
             "INSERT INTO norda_ven.conta_corrente_produto (sequencial_conta_corrente, sequencial_produto, quantidade,"
             " data_saldo, operacao, historico, id_lote_entrada)"
             " SELECT 960000 + g, 1, 1.250, CURRENT_DATE, 'E', 'L' || (960000 + g), 960000 + g FROM generate_series(1, 24) g;");
    const QString totalAntes = db->scalar("SELECT sum(peso) FROM norda_pcp.lote_entrada WHERE id_tabela_pcp = 102"
                                          " AND sequencial_produto = 1 AND cancelado = 0").toString();
    const QString saldo = saldoProduto1();
    std::atomic<int> gravadas{0}, recusas{0}, falhas{0};
    std::vector<std::thread> threads;
    for (int s = 0; s < 2; ++s) {
        threads.emplace_back([&, s] {
            Database b(QStringLiteral("estacao%1").arg(s));
            b.adoptHandle(db->connect(TestCluster::operatorRole()));
            for (int i = 0; i < 40; ++i) {
                const auto c = agrupado(b, "OP00000010200001001");
                if (c.pesoTotal < kg("2.7"))
                    break;
                try {
                    RegistrosPallet::gravaAgrupado(b, c.itens, QStringLiteral("OP"), kg("2.7"), contexto(QStringLiteral("T%1").arg(s)));
                    ++gravadas;
                } catch (const RecusaPallet &) {
                    ++recusas;
                } catch (const std::exception &x) {
                    ++falhas;
                    ADD_FAILURE() << x.what();
                }
            }
            PGconn *h = b.handle();
            b.adoptHandle(nullptr);
            PQfinish(h);
        });
    }
    for (auto &t : threads)
        t.join();
    EXPECT_EQ(falhas.load(), 0);
    EXPECT_GT(gravadas.load(), 5);
    const QString pesado = db->scalar("SELECT sum(peso) FROM norda_pec.pesagem_desossa WHERE nome_terminal IN ('T0', 'T1')").toString();
    const QString resta = db->scalar("SELECT COALESCE(sum(peso), 0) FROM norda_pcp.lote_entrada WHERE id_tabela_pcp = 102"
                                     " AND sequencial_produto = 1 AND cancelado = 0").toString();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT %1::numeric + %2::numeric = %3::numeric").arg(pesado, resta, totalAntes)).toBool(), true)
        << pesado.toStdString() << " + " << resta.toStdString() << " vs " << totalAntes.toStdString();
    EXPECT_EQ(db->scalar("SELECT count(*) FROM norda_pec.pesagem_desossa WHERE nome_terminal IN ('T0', 'T1')").toInt(), gravadas.load());
    EXPECT_EQ(db->scalar("SELECT count(*) FROM (SELECT id_lote_entrada FROM norda_pec.pesagem_desossa"
                         " WHERE nome_terminal IN ('T0', 'T1') GROUP BY id_lote_entrada HAVING count(*) > 1) x").toInt(), 0);
    EXPECT_EQ(db->scalar("SELECT count(*) FROM norda_pec.pesagem_desossa p JOIN norda_pcp.lote_entrada l USING (id_lote_entrada)"
                         " WHERE p.nome_terminal IN ('T0', 'T1') AND (l.cancelado <> 1 OR l.peso <> p.peso)").toInt(), 0);
    // Consumption writes no ledger rows here: merges alone must leave the balance as it was.
    EXPECT_EQ(saldoProduto1(), saldo);
}

// An ordinary pallet read in mode "Leitor": every label is read and recorded with its
// own weight, in one transaction; a code and F5 arriving meanwhile do not cut into it.
TEST_F(PalletTest, OrdinaryPalletInReaderModeRecordsEachLabelOnceAndWhole)
{
    QTemporaryDir pasta;
    TF_PesagemDesossaDetalhe &e = abreEstacaoLeitor(pasta);

    // First a refused label half-way: nothing of the pallet is kept.
    db->exec("UPDATE norda_pcp.lote_entrada SET bloqueado = 1 WHERE id_lote_entrada = 19");
    const int antes = pesagens();
    ErrorGuard::guard([&] { e.ganchos().LeituraCodigoBarras(e, QStringLiteral("P1")); });
    EXPECT_EQ(pesagens(), antes);
    EXPECT_EQ(db->scalar("SELECT count(*) FROM norda_pcp.lote_entrada WHERE id_pallet = 1 AND cancelado = 1").toInt(), 0);
    EXPECT_TRUE(db->scalar("SELECT data_desmontagem IS NULL FROM norda_pcp.pallet WHERE id_pallet = 1").toBool());
    EXPECT_FALSE(banco().inTransaction());

    // Then the whole pallet, with a label code and F5 arriving while it is fed.
    db->exec("UPDATE norda_pcp.lote_entrada SET bloqueado = 0 WHERE id_lote_entrada = 19");
    // While the labels are checked: a code read, a weight typed over a code typed into the
    // label field, and F5. The code waits for the pallet; F5 records nothing (it would
    // record the label being checked with the typed weight, on its own, and the pallet
    // would then be refused).
    QTimer::singleShot(0, &e, [&] {
        e.ganchos().LeituraCodigoBarras(e, QStringLiteral("20000003"));
        e.Edit6->setText(QStringLiteral("20000004"));
        // The weight edit as an operator with manual weighing changes it.
        e.Edit2->setText(QStringLiteral("5"));
        emit e.Edit2->textEdited(QStringLiteral("5"));
        e.B_Confirma->setEnabled(true);
        e.B_ConfirmaClick();
    });
    ErrorGuard::guard([&] { e.ganchos().LeituraCodigoBarras(e, QStringLiteral("P1")); });
    EXPECT_EQ(linhas("id_lote_entrada IN (18, 19, 20, 3)"),
              QStringLiteral("20000018=10.000/1021 20000019=20.000/1021 20000020=30.000/1021 20000003=60.950/1021"));
    EXPECT_EQ(db->scalar("SELECT count(*) FROM norda_pcp.lote_entrada WHERE id_pallet = 1 AND cancelado = 1").toInt(), 3);
    EXPECT_TRUE(db->scalar("SELECT data_desmontagem IS NOT NULL FROM norda_pcp.pallet WHERE id_pallet = 1").toBool());
    EXPECT_EQ(pesagens(), antes + 4);
    EXPECT_FALSE(e.lendo_pallet);
    EXPECT_FALSE(banco().inTransaction());
}

// The units of an ordinary pallet are claimed and written one by one, but the history
// is read once, after the commit, and shows every unit; each unit costs a handful of
// statements, not a whole confirmation's.
TEST_F(PalletTest, OrdinaryPalletShowsItsUnitsOnceCommittedAndSendsFewStatementsPerUnit)
{
    QTemporaryDir pasta;
    TF_PesagemDesossaDetalhe &e = abreEstacaoLeitor(pasta);
    int historicos = 0, comandos = 0;
    banco().beforeStatement = [&](const QByteArray &sql) {
        ++comandos;
        if (sql.contains("\"Espécie\", P.NUMERO"))
            ++historicos;
    };
    ErrorGuard::guard([&] { e.ganchos().LeituraCodigoBarras(e, QStringLiteral("P1")); });
    banco().beforeStatement = nullptr;
    EXPECT_EQ(linhas("id_lote_entrada IN (18, 19, 20)"),
              QStringLiteral("20000018=10.000/1021 20000019=20.000/1021 20000020=30.000/1021"));
    // Once when the product is set before the feeding, once after the commit; none per unit.
    EXPECT_LE(historicos, 2);
    const Query &h = e.totais.Q_Principal;
    QStringList mostradas;
    for (int r = 0; h.isOpen() && r < h.recordCount() && r < 3; ++r)
        mostradas << h.valueAt(r, h.fieldIndex(QStringLiteral("ETIQUETA_RASTREABILIDADE"))).toString();
    EXPECT_EQ(mostradas, QStringList({"20000020", "20000019", "20000018"}));
    // Three units: the pallet's own reads and writes plus at most ten a unit.
    EXPECT_LE(comandos, 12 + 3 * 10) << comandos;
}

// A lot-grouped code read in mode "Leitor e Balança" waits for the scale; the scale's
// stable weight is recorded as one label of exactly that weight.
TEST_F(PalletTest, LotGroupedCodeAtTheStationIsWeighedAsOneLabel)
{
    QTemporaryDir pasta;
    TF_PesagemDesossaDetalhe &e = abreEstacaoTeclado(pasta);
    e.setFormaEntrada(3);
    QCoreApplication::processEvents();

    // Malformed codes are refused as a pallet not found, and write nothing.
    const int antes = pesagens();
    for (const char *codigo : {"OP12", "OP0000001A200001001", "PABC", "P12X"}) {
        watcher.vistos.clear();
        ErrorGuard::guard([&] { e.ganchos().LeituraCodigoBarras(e, QString::fromLatin1(codigo)); });
        EXPECT_TRUE(watcher.textos().join(QLatin1Char('|')).contains(QStringLiteral("Pallet não Encontrado!"))) << codigo;
        EXPECT_FALSE(e.etiqueta.vLendoPalletAgrupadoPorLote) << codigo;
    }
    EXPECT_EQ(pesagens(), antes);

    ErrorGuard::guard([&] { e.ganchos().LeituraCodigoBarras(e, QStringLiteral("OP00000010200001001")); });
    ASSERT_TRUE(e.etiqueta.vLendoPalletAgrupadoPorLote) << watcher.textos().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(e.etiqueta.cdsPalletAgrupadoPorLote.size(), 3);
    // The scale's stable weight, as its reading hands it to the confirmation.
    e.leitura.Peso_Gravar = kg("12.5");
    e.leitura.Nova_Pesagem = true;
    e.Edit2->setText(QStringLiteral("12.500"));
    e.B_Confirma->setEnabled(true);
    ErrorGuard::guard([&] { e.B_ConfirmaClick(); });
    EXPECT_EQ(pesagens(), antes + 1) << watcher.textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(db->scalar("SELECT peso || '/' || id_ordem_producao FROM norda_pec.pesagem_desossa"
                         " ORDER BY id_pesagem_desossa DESC LIMIT 1").toString(), QStringLiteral("12.500/1021"));
    EXPECT_EQ(db->scalar("SELECT string_agg(peso::text, ' ' ORDER BY peso) FROM norda_pcp.lote_entrada"
                         " WHERE id_tabela_pcp = 102 AND sequencial_produto = 1 AND cancelado = 0").toString(),
              QStringLiteral("7.500 10.000"));
    EXPECT_FALSE(e.etiqueta.vLendoPalletAgrupadoPorLote);
    EXPECT_TRUE(e.etiqueta.cdsPalletAgrupadoPorLote.isEmpty());
    EXPECT_FALSE(banco().inTransaction());
}

// A rail pallet read by the serial reader in "Leitor e Balança" waits for the scale; the
// stable load is shared among its labels, each share within its product's weight limits,
// or nothing of the pallet is written.
TEST_F(PalletTest, RailPalletReadAtTheStationIsWeighedOnceWithEveryShareWithinTheLimits)
{
    // Product 4 weighs 120 kg on average: a share may be 10 % below or above that. The
    // planning table takes half carcasses as raw material too.
    db->exec("UPDATE norda_pcp.parametros SET limite_peso_minimo = 90, limite_peso_maximo = 10;"
             "INSERT INTO norda_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa, data, quantidade,"
             " codigo_unidade_medida, situacao, sequencial_produto, id_processo, sif, ignora_leitura_etiqueta,"
             " ignora_pesagem_conferencia, sobra)"
             " VALUES (1024, 102, 1, CURRENT_DATE, 2400, 'KG', 'P', 4, 1, '1234', 0, 0, 0)");
    TF_PesagemDesossaDetalhe &e = abre(3, 1021, true);
    ASSERT_EQ(e.formaEntrada(), 3) << mensagens().toStdString();
    e.CheckBox1->setChecked(false);   // the operator confirms with F5
    // The pallet read, then a stable load of that net weight on the scale, then F5.
    const auto pesa = [&](const char *liquido) {
        leitor.escreve("P4\r");
        EXPECT_TRUE(EsperaAte([&] { return e.etiqueta.vLendoPalletTendal; })) << mensagens().toStdString();
        EXPECT_EQ(e.etiqueta.cdsPalletTendal.size(), 2);
        enviaBalanca(pacoteBalanca('E', int((kg(liquido) + e.taras.total()).grams())));
        QApplication::setActiveWindow(&e);
        QCoreApplication::processEvents();
        QTest::keyClick(e.focusWidget() ? e.focusWidget() : &e, Qt::Key_F5);
        QCoreApplication::processEvents();
        return kg(liquido);
    };

    // 200 kg net: 98.667 and 101.333, below the 108 kg minimum. Refused before anything is written.
    const int antes = pesagens();
    pesa("200");
    EXPECT_TRUE(mensagens().contains(QStringLiteral("Peso Inválido !!! 98,67 abaixo do peso mínimo 108,00"))) << mensagens().toStdString();
    EXPECT_EQ(pesagens(), antes);
    EXPECT_TRUE(db->scalar("SELECT data_desmontagem IS NULL FROM norda_pcp.pallet WHERE id_pallet = 4").toBool());
    EXPECT_FALSE(e.etiqueta.vLendoPalletTendal);
    EXPECT_TRUE(e.etiqueta.cdsPalletTendal.isEmpty());
    EXPECT_FALSE(banco().inTransaction());

    // Within the limits: one row per label, the shares adding up to the net on the scale.
    watcher.vistos.clear();
    const Weight liquido = pesa("236.123");
    const auto partes = RegistrosPallet::partilha({kg("118.4"), kg("121.6")}, liquido);
    EXPECT_EQ(linhas("id_lote_entrada IN (41, 42)"), QStringLiteral("20000041=%1/1021 20000042=%2/1021")
                                                          .arg(partes[0].toString(3), partes[1].toString(3)))
        << mensagens().toStdString();
    EXPECT_EQ(db->scalar("SELECT sum(peso) FROM norda_pec.pesagem_desossa WHERE id_lote_entrada IN (41, 42)").toString(),
              liquido.toString(3));
    EXPECT_TRUE(db->scalar("SELECT data_desmontagem IS NOT NULL FROM norda_pcp.pallet WHERE id_pallet = 4").toBool());
    EXPECT_FALSE(e.etiqueta.vLendoPalletTendal);
    EXPECT_FALSE(banco().inTransaction());
}

TEST_F(PalletTest, LotGroupedOrderIsThePlanningTablesOrderOfTheProductOnTheDay)
{
    struct Caso { qlonglong tabela; qlonglong produto; int dias; bool controla; const char *terminal; qlonglong ordem; };
    db->exec("INSERT INTO norda_pcp.ordem_producao_terminal (id_ordem_producao, id_parametro_balanca) VALUES (1021, 1);"
             "UPDATE norda_pcp.parametro_balanca SET estacao = 'T9' WHERE id_parametro_balanca = 1");
    const Caso casos[] = {
        {102, 1, 0, false, "", 1021}, {102, 2, 0, false, "", 1022}, {101, 1, 0, false, "", 1011},
        {102, 1, 1, false, "", 0},    {102, 4, 0, false, "", 0},
        {102, 1, 0, true, "T9", 1021}, {102, 1, 0, true, "T8", 0}, {102, 2, 0, true, "T9", 0},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(SelecaoOrdemLeitura::localizaOrdemTabela(banco(), c.tabela, c.produto, QDate::currentDate().addDays(c.dias),
                                                           {c.controla, QString::fromLatin1(c.terminal)}),
                  c.ordem) << c.tabela << "/" << c.produto << "/" << c.dias << "/" << c.terminal;
    }
}

// An "OP" code read on another order of the day makes its planning table's order current,
// and the load is weighed on the scale alone: the tare display keeps only the container
// and the rocker.
TEST_F(PalletTest, LotGroupedCodeSelectsItsOrderAndLeavesOnlyContainerAndRockerTares)
{
    TF_PesagemDesossaDetalhe &e = abre(3, 1022);
    ASSERT_EQ(ordemAtual(), 1022);
    le("OP00000010200001001");
    ASSERT_TRUE(e.etiqueta.vLendoPalletAgrupadoPorLote) << mensagens().toStdString();
    EXPECT_EQ(ordemAtual(), 1021);
    EXPECT_EQ(e.estacao().idOrdemProducao, 1021);
    EXPECT_EQ(e.txtOrdemProducao->text(), QStringLiteral("102"));
    EXPECT_EQ(lista->ordem(QStringLiteral("ID_ORDEM_PRODUCAO")).toLongLong(), 1021);
    EXPECT_EQ(e.Edit3->text(), QStringLiteral("1001"));
    // Product 1001 brings a 3.3 kg trolley and a 1.5 kg rack tare: both are zeroed.
    EXPECT_EQ(e.NumEdit1->text(), QStringLiteral("0.000"));
    EXPECT_EQ(e.edtTaraGancheira->text(), QStringLiteral("0.000"));
    const Weight resto = e.taras.totalRecipiente + e.taras.balancim;
    EXPECT_EQ(e.taras.total(), resto);
    EXPECT_EQ(e.Label19->text(), QLatin1Char('-') + resto.toString(3));
    EXPECT_EQ(e.Label22->text(), (e.pesoBrutoMostrado() - resto).toString(3));
}

// The check pass refuses a pallet with products outside the order's family, naming each
// product once; the order the operator had selected is current again, even when the
// order was changed while the pallet's labels were checked.
TEST_F(PalletTest, ForeignProductsAreNamedOnceAndThePreviousOrderComesBack)
{
    db->exec("UPDATE norda.config_norda SET versao_controle_estoque = 2, utiliza_rendimento = 1;"
             "UPDATE norda_pcp.ordem_producao SET ignora_pesagem_conferencia = 1, ignora_leitura_etiqueta = 0"
             " WHERE id_tabela_pcp = 102;"
             // Pallet 2: three units of 1002 and one of 1003, none of the Traseiro family.
             "UPDATE norda_pcp.pallet SET desmontar_automatico = 0 WHERE id_pallet = 2;"
             "UPDATE norda_pcp.lote_entrada SET id_pallet = 2 WHERE id_lote_entrada IN (5, 6);");
    TF_PesagemDesossaDetalhe &e = abre(2, 1021);
    ASSERT_EQ(e.formaEntrada(), 2) << mensagens().toStdString();
    ASSERT_EQ(ordemAtual(), 1021);
    // The operator picks another order while the labels are checked.
    QTimer::singleShot(0, &e, [&] {
        const int i = e.cmbOrdemProducao->findData(1022);
        e.cmbOrdemProducao->setCurrentIndex(i);
        emit e.cmbOrdemProducao->activated(i);
    });
    const int antes = pesagens();
    le("P2");
    const QString texto = QStringLiteral("O(s) Produto(s) 1002, 1003 não pertence à Família Traseiro");
    EXPECT_EQ(watcher.textos().filter(QStringLiteral("O(s) Produto(s)")), QStringList{texto}) << mensagens().toStdString();
    EXPECT_EQ(pesagens(), antes);
    EXPECT_EQ(ordemAtual(), 1021);
    EXPECT_EQ(e.estacao().idOrdemProducao, 1021);
    EXPECT_EQ(lista->ordem(QStringLiteral("ID_ORDEM_PRODUCAO")).toLongLong(), 1021);
    EXPECT_FALSE(e.ValidandoPallet);
    EXPECT_TRUE(e.Edit6->text().isEmpty());
    EXPECT_TRUE(e.etiqueta.CodBarra.isEmpty());
}

// Which stations feed an ordinary pallet: mode "Leitor", or any mode with stock control
// version 2 as long as the order item asks for no weighing (its reading requirement then
// puts the station in "Leitor"). The others refuse before anything is written.
TEST_F(PalletTest, OrdinaryPalletOutsideReaderModeIsFedOnlyWhereTheOrderItemIgnoresWeighing)
{
    struct Caso { const char *nome; int versao; int ignoraPesagem; int modo; const char *codigo; const char *recusa; };
    const Caso casos[] = {
        {"v1 scale", 1, 1, 0, "P1", "É Necessário informar a Forma de Entrada Leitor para a leitura de Pallet! "},
        {"v1 reader and scale, one non-rail unit on a rail pallet", 1, 1, 3, "P4",
         "É Necessário informar a Forma de Entrada Leitor para a leitura de Pallet! "},
        {"v2 reader and scale, one non-rail unit on a rail pallet", 2, 0, 3, "P4",
         "É Necessário Informar Ignorar Pesagem na Matéria-Prima da O.P, para a leitura de Pallet! "},
        {"v2 weighing required", 2, 0, 0, "P1",
         "É Necessário Informar Ignorar Pesagem na Matéria-Prima da O.P, para a leitura de Pallet! "},
        {"v2 weighing ignored", 2, 1, 0, "P1", nullptr},
    };
    // Pallet 4 gets a unit of product 1001: no longer a rail pallet.
    db->exec("UPDATE norda_pcp.lote_entrada SET id_pallet = 4 WHERE id_lote_entrada = 3;");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        db->exec(QStringLiteral("UPDATE norda.config_norda SET versao_controle_estoque = %1;"
                                "UPDATE norda_pcp.ordem_producao SET ignora_pesagem_conferencia = %2 WHERE id_ordem_producao = 1021;")
                     .arg(c.versao).arg(c.ignoraPesagem));
        TF_PesagemDesossaDetalhe &e = abre(c.modo);
        const int antes = pesagens();
        le(c.codigo);
        if (c.recusa) {
            EXPECT_TRUE(watcher.textos().contains(QString::fromUtf8(c.recusa))) << mensagens().toStdString();
            EXPECT_EQ(pesagens(), antes);
            EXPECT_TRUE(db->scalar("SELECT bool_and(data_desmontagem IS NULL) FROM norda_pcp.pallet").toBool());
        } else {
            EXPECT_EQ(e.formaEntrada(), 2);
            EXPECT_EQ(linhas("id_lote_entrada IN (18, 19, 20)"),
                      QStringLiteral("20000018=10.000/1021 20000019=20.000/1021 20000020=30.000/1021")) << mensagens().toStdString();
        }
        EXPECT_FALSE(banco().inTransaction());
        estacao.reset();
    }
}

// With the pieces-left check on, each unit of a pallet sees the units recorded before it:
// a pallet with more units than pieces left is refused whole.
TEST_F(PalletTest, PiecesLeftAreCountedUnitByUnitInsideThePallet)
{
    db->exec("UPDATE norda_pcp.parametros SET exige_produto_materia_prima_op = 1");
    for (int restantes : {2, 3}) {
        SCOPED_TRACE(restantes);
        // Order 1021 plans (weighed so far + restantes) pieces of 60 kg.
        db->exec(QStringLiteral("UPDATE norda_pcp.ordem_producao SET quantidade = 60 * ((SELECT count(*)"
                                " FROM norda_pec.pesagem_desossa WHERE id_ordem_producao = 1021) + %1)"
                                " WHERE id_ordem_producao = 1021").arg(restantes));
        TF_PesagemDesossaDetalhe &e = abre(2);
        const int antes = pesagens();
        le("P1");
        if (restantes == 2) {
            EXPECT_TRUE(mensagens().contains(QStringLiteral("Quantidade de peças esgotada!"))) << mensagens().toStdString();
            EXPECT_EQ(pesagens(), antes);
        } else {
            EXPECT_EQ(pesagens(), antes + 3) << mensagens().toStdString();
        }
        EXPECT_FALSE(e.lendo_pallet);
        EXPECT_FALSE(banco().inTransaction());
        estacao.reset();
    }
}

// The progress over the history grid: one step a label in the check pass, back to the
// start, one step a label in the feeding pass; hidden at the end, also after a refusal.
TEST_F(PalletTest, ProgressBarAdvancesPerLabelInBothPassesAndHidesAtTheEnd)
{
    TF_PesagemDesossaDetalhe &e = abre(2);
    QProgressBar *b = e.ProgressBarProgressoValidacao;
    QStringList vistos;
    QRect painel;
    QObject::connect(b, &QProgressBar::valueChanged, &e, [&](int v) {
        vistos << QStringLiteral("%1%2").arg(v).arg(e.pnlProgresso->isVisible() ? "" : "(hidden)");
        painel = e.pnlProgresso->geometry();
    });

    // Refused at the second label of the feeding pass: hidden at the end as well.
    db->exec("UPDATE norda_pcp.lote_entrada SET bloqueado = 1 WHERE id_lote_entrada = 19");
    le("P1");
    // Position 1 is set before the panel shows.
    EXPECT_EQ(vistos, QStringList({"1(hidden)", "2", "3", "1", "2"})) << mensagens().toStdString();
    EXPECT_FALSE(e.pnlProgresso->isVisible());

    db->exec("UPDATE norda_pcp.lote_entrada SET bloqueado = 0 WHERE id_lote_entrada = 19");
    vistos.clear();
    le("P1");
    EXPECT_EQ(b->minimum(), 1);
    EXPECT_EQ(b->maximum(), 3);
    EXPECT_EQ(vistos, QStringList({"1(hidden)", "2", "3", "1", "2", "3"})) << mensagens().toStdString();
    EXPECT_FALSE(e.pnlProgresso->isVisible());
    EXPECT_EQ(db->scalar("SELECT count(*) FROM norda_pec.pesagem_desossa WHERE id_lote_entrada IN (18, 19, 20)").toInt(), 3);
    // Placed 20 pixels below the top of the grid, centred over it.
    const QRect grade = e.DBGrid1->geometry();
    EXPECT_EQ(painel.top(), grade.top() + 20);
    EXPECT_LE(std::abs(painel.center().x() - grade.center().x()), 1);
}
