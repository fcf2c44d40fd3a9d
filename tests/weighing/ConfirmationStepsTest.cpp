// The confirmation's steps that depend on what was read or configured: the rack whose
// traceability labels were collected in the reading dialog, the rack's piece spinner,
// the yield-control lot and family checks and the production-exit label.
#include "ListaSupport.h"
#include "devices/DeviceTestSupport.h"
#include "support/TestCluster.h"

#include "data/Database.h"
#include "data/Decimal.h"
#include "data/Query.h"
#include "data/ErrorGuard.h"
#include "data/TDataModule_Library.h"
#include "data/Transaction.h"
#include "weighing/ContextoEstacao.h"
#include "weighing/GanchosModulo.h"
#include "weighing/RegrasRendimento.h"
#include "weighing/TF_PesagemDesossaDetalhe.h"
#include "weighing/TF_PesagemDesossaLeituraEtiqueta.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

class ConfirmationSteps : public ListaFixture
{
protected:
    void SetUp() override
    {
        ListaFixture::SetUp();
        GanchosModulo::instala();
        ErrorGuard::setHandler([this](const std::exception &e) { erros << QString::fromUtf8(e.what()); });
        ASSERT_TRUE(balanca.ok());
        // A deboning order whose labels pass the market checks of a domestic destination.
        db->exec(QStringLiteral("UPDATE norda_pcp.linha_producao SET forma_entrada_padrao = 'B', ativar_validacao_procedencia = 0"
                                " WHERE id_linha_producao = 1;"
                                "UPDATE norda_pcp.ordem_producao SET data_abate = NULL WHERE id_tabela_pcp = 102;"
                                "UPDATE norda_pcp.tabela_pcp SET operacao = 'C' WHERE id_tabela_pcp = 102;"
                                "UPDATE norda_pec.parametros SET habilitado_ue = 0;"
                                "UPDATE norda_pcp.parametros SET utiliza_controle_paradas = 0, limite_peso_minimo = 0,"
                                " limite_peso_maximo = 100000;"));
    }
    void TearDown() override
    {
        EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
        estacao.reset();
        GanchosModulo::remove();
        ListaFixture::TearDown();
    }

    TF_PesagemDesossaDetalhe *abre(int modo)
    {
        abreLista();
        QFile(etiquetas()).open(QIODevice::WriteOnly);
        db->exec(QStringLiteral("UPDATE norda_pcp.parametro_balanca SET estacao = '%1', tipo_leitor = 'L', porta_leitor = NULL,"
                                " porta_impressora_1 = '%3' WHERE id_parametro_balanca = 1;"
                                "DELETE FROM norda_pcp.parametro_balanca_item WHERE id_parametro_balanca_item <> 1;"
                                "UPDATE norda_pcp.parametro_balanca_item SET porta = '%2' WHERE id_parametro_balanca_item = 1;")
                     .arg(lista->NomeTerminal, balanca.path(), etiquetas()));
        selecionaOrdem(1021);
        estacao = abreEstacao(modo);
        return estacao.get();
    }
    void produto(const QString &codigo)
    {
        QApplication::setActiveWindow(estacao.get());
        estacao->Edit3->setFocus();
        estacao->Edit3->setText(codigo);
        QTest::keyClick(estacao->Edit3, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    // A code from the station's reader.
    void le(const QString &codigo)
    {
        QApplication::setActiveWindow(estacao.get());
        estacao->ganchos().LeituraCodigoBarras(*estacao, codigo);
        QCoreApplication::processEvents();
    }
    void envia(const QByteArray &p) { enviaBalanca(*estacao, balanca, p); }
    // A stable load of this net weight on the scale.
    void pesa(int gramasLiquido)
    {
        envia(pacoteBalanca('O', 500));
        envia(pacoteBalanca('E', int((Weight::fromGrams(gramasLiquido) + estacao->taras.total()).grams())));
    }
    void confirmaDigitado(const QString &texto)
    {
        QApplication::setActiveWindow(estacao.get());
        estacao->Edit2->setFocus();
        estacao->Edit2->selectAll();
        QTest::keyClicks(estacao->Edit2, texto);
        QTest::mouseClick(estacao->B_Confirma, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    // The operator types the weight and presses F5.
    void digitaEConfirma(const QString &texto)
    {
        QApplication::setActiveWindow(estacao.get());
        estacao->Edit2->setFocus();
        estacao->Edit2->selectAll();
        QTest::keyClicks(estacao->Edit2, texto);
        QTest::keyClick(estacao->Edit2, Qt::Key_F5);
        QCoreApplication::processEvents();
    }
    int pesagens() const
    {
        return db->scalar(QStringLiteral("SELECT count(*) FROM norda_pec.pesagem_desossa WHERE id_ordem_producao = 1021")).toInt();
    }
    TF_PesagemDesossaLeituraEtiqueta *dialogo() const { return estacao->ganchos().LeituraEtiquetas(); }
    QString mensagens() const { return watcher.textos().join(QStringLiteral("|")); }
    // A rack of pieces on the hook-rack box, read in "Leitor e Balança".
    void rack(int pecas)
    {
        estacao->cbGancheira->setChecked(true);
        estacao->SpinGancheira->setMaximum(12);
        estacao->SpinGancheira->setValue(pecas);
    }

    QString etiquetas() const { return pasta.filePath(QStringLiteral("etiquetas.prn")); }
    QByteArray impresso() const
    {
        QFile f(etiquetas());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    AmbienteDispositivos ambiente;
    QTemporaryDir pasta;
    QStringList erros;
    Pty balanca;
    std::unique_ptr<TF_PesagemDesossaDetalhe> estacao;
};

// The spinner cannot go below the labels already read; bringing it down to them releases
// the weighing, and the rack's load becomes one weighing per label, its weight and its
// hook-rack tare split to the gram, each consuming its label's unit.
TEST_F(ConfirmationSteps, RackLabelsReadInTheDialogBecomeOneWeighingEachAndTheSpinnerGuardsTheCount)
{
    auto *e = abre(3);
    produto(QStringLiteral("1001"));
    rack(3);
    le(QStringLiteral("R000000000000911"));
    le(QStringLiteral("R000000000001111"));
    ASSERT_TRUE(dialogo()) << mensagens().toStdString();
    ASSERT_EQ(dialogo()->qEtq().size(), 2) << mensagens().toStdString();
    EXPECT_TRUE(dialogo()->isVisible());

    // Below the labels read: refused, and the count stays.
    watcher.vistos.clear();
    e->SpinGancheira->setValue(1);
    EXPECT_EQ(mensagens(), QStringLiteral("Existem 2 Etiquetas da Rastreabilidade lidas!\rA quantidade mínima deve ser 2!"));
    EXPECT_EQ(e->SpinGancheira->value(), 3);
    EXPECT_EQ(dialogo()->qtd_registros, 3);
    EXPECT_TRUE(dialogo()->isVisible());   // still collecting
    // Up and back down to the labels read: the rack is complete and weighing opens.
    watcher.vistos.clear();
    e->SpinGancheira->setValue(4);
    EXPECT_EQ(dialogo()->lblRestantes->text(), QStringLiteral("002"));
    e->SpinGancheira->setValue(2);
    EXPECT_EQ(mensagens(), QString());
    ASSERT_TRUE(dialogo());
    EXPECT_EQ(dialogo()->lblGancheira->text(), QStringLiteral("002"));
    EXPECT_EQ(dialogo()->lblRestantes->text(), QStringLiteral("000"));
    EXPECT_FALSE(dialogo()->isVisible());
    ASSERT_TRUE(e->leitura.Pesando) << "reading did not open";

    const int antes = pesagens();
    const Weight taraRack = e->taras.gancheira;
    envia(pacoteBalanca('E', int((Weight::fromGrams(10001) + e->taras.total()).grams())));
    ASSERT_EQ(pesagens(), antes + 2) << mensagens().toStdString() << erros.join("|").toStdString();
    const QVector<Weight> tarasEsperadas = taraRack.splitEvenly(2);
    EXPECT_EQ(db->scalar(QStringLiteral(
                  "SELECT string_agg(concat_ws(':', p.etiqueta_rastreabilidade, p.peso, p.id_registro_abate, p.banda,"
                  " p.id_lote_entrada, l.cancelado, p.tara_gancheira = l.tara_total), ' ' ORDER BY p.numero)"
                  " FROM norda_pec.pesagem_desossa p LEFT JOIN norda_pcp.lote_entrada l ON l.id_lote_entrada = p.id_lote_entrada"
                  " WHERE p.id_ordem_producao = 1021 AND p.etiqueta_rastreabilidade IS NOT NULL"
                  "   AND p.numero > (SELECT max(numero) - 2 FROM norda_pec.pesagem_desossa WHERE id_ordem_producao = 1021)"))
                  .toString(),
              QStringLiteral("R000000000000911:5.000:9:1:27:1:t R000000000001111:5.001:11:1:29:1:t"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT string_agg(tara_gancheira::text, ' ' ORDER BY numero) FROM ("
                                        " SELECT numero, tara_gancheira FROM norda_pec.pesagem_desossa WHERE id_ordem_producao = 1021"
                                        " ORDER BY numero DESC LIMIT 2) x")).toString(),
              tarasEsperadas.at(0).toString(3) + QLatin1Char(' ') + tarasEsperadas.at(1).toString(3));
    // The list was used up: the next label starts a fresh one.
    EXPECT_EQ(dialogo(), nullptr);
    EXPECT_FALSE(e->ganchos().LeituraEtiquetasAberta());
}

// A keyboard reader types the rack's first label into the station's label field and the
// next ones into the reading dialog: each is read once. The field locks itself with the
// first code in it; the focus leaving the locked field must not read that code again.
TEST_F(ConfirmationSteps, RackLabelsTypedByAKeyboardReaderAreReadOnce)
{
    auto *e = abre(3);
    produto(QStringLiteral("1001"));
    rack(2);
    QApplication::setActiveWindow(e);
    e->Edit6->setEnabled(true);
    e->Edit6->setFocus();
    QCoreApplication::processEvents();
    e->Edit6->setText(QStringLiteral("R000000000000911"));
    QTest::keyClick(e->Edit6, Qt::Key_Return);
    QTest::qWait(40);
    EXPECT_EQ(mensagens(), QString());
    ASSERT_TRUE(dialogo());
    ASSERT_EQ(dialogo()->qEtq().size(), 1);
    EXPECT_EQ(e->etiqueta.CodBarra, QStringLiteral("R000000000000911"));

    QApplication::setActiveWindow(dialogo());
    dialogo()->cbCodBarManual->setChecked(true);
    QTest::keyClicks(dialogo()->edtCodBarManual, QStringLiteral("R000000000001111"));
    QTest::keyClick(dialogo()->edtCodBarManual, Qt::Key_Return);
    QTest::qWait(40);
    EXPECT_EQ(mensagens(), QString());
    EXPECT_EQ(dialogo()->qEtq().size(), 2);
    EXPECT_TRUE(e->leitura.Pesando);
}

// A label of the rack refused while it is written (another station consumed its unit
// meanwhile): no weighing of the rack stays, and its labels must be read again.
TEST_F(ConfirmationSteps, ARefusedRackLabelLeavesNoneOfTheRackWritten)
{
    auto *e = abre(3);
    produto(QStringLiteral("1001"));
    rack(3);
    le(QStringLiteral("R000000000000911"));
    le(QStringLiteral("R000000000001111"));
    le(QStringLiteral("R000000000001221"));
    ASSERT_TRUE(dialogo());
    ASSERT_EQ(dialogo()->qEtq().size(), 3) << mensagens().toStdString();
    ASSERT_FALSE(dialogo()->isVisible());   // complete: weighing is open
    watcher.vistos.clear();
    db->exec(QStringLiteral("SELECT set_config('pkg_lote_entrada.v_setando_expedido_cancelado', '1', true);"
                            "UPDATE norda_pcp.lote_entrada SET cancelado = 1 WHERE id_lote_entrada = 29"));
    const int antes = pesagens();
    envia(pacoteBalanca('E', int((Weight::fromGrams(9000) + e->taras.total()).grams())));
    EXPECT_EQ(pesagens(), antes);
    EXPECT_EQ(mensagens(), QStringLiteral("Etiqueta já lida na Desossa!"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT string_agg(cancelado::text, ',' ORDER BY id_lote_entrada) FROM norda_pcp.lote_entrada"
                                        " WHERE id_lote_entrada IN (27, 29, 30)")).toString(),
              QStringLiteral("0,1,0"));
    EXPECT_EQ(dialogo(), nullptr);
    EXPECT_TRUE(e->etiqueta.CodBarra.isEmpty());
    EXPECT_FALSE(TDataModule_Library::instance()->Database1.inTransaction());
    // The same load is not recorded without its labels.
    watcher.vistos.clear();
    envia(pacoteBalanca('E', int((Weight::fromGrams(9000) + e->taras.total()).grams())));
    EXPECT_EQ(pesagens(), antes);
}

// Under yield control each label of a rack is checked with its own carcass's species:
// one the lot does not allow refuses the whole rack.
TEST_F(ConfirmationSteps, YieldControlChecksTheLotForTheSpeciesOfEveryRackLabel)
{
    db->exec(QStringLiteral("UPDATE norda.config_norda SET utiliza_rendimento = 1;"
                            "UPDATE norda_pec.registro_abate SET id_especie = 2 WHERE id_registro_abate = 11;"));
    auto *e = abre(3);
    produto(QStringLiteral("1001"));
    e->Edit4->setText(QStringLiteral("DES-01"));   // a lot for species 1
    e->DBLookupComboBox1->setCurrentIndex(e->DBLookupComboBox1->findData(1));
    rack(2);
    le(QStringLiteral("R000000000000911"));
    le(QStringLiteral("R000000000001111"));
    ASSERT_TRUE(dialogo());
    ASSERT_EQ(dialogo()->qEtq().size(), 2) << mensagens().toStdString();
    watcher.vistos.clear();
    const int antes = pesagens();
    envia(pacoteBalanca('E', int((Weight::fromGrams(9000) + e->taras.total()).grams())));
    EXPECT_EQ(pesagens(), antes);
    EXPECT_EQ(mensagens(), QStringLiteral("Lote Informado não permitido para o usuário ou Espécie de Gado código 2. Checar Cadastro"
                                          " de permissões do Lote e Espécies de Gado!!!"));
    EXPECT_EQ(db->scalar("SELECT sum(cancelado) FROM norda_pcp.lote_entrada WHERE id_lote_entrada IN (27, 29)").toInt(), 0);
    EXPECT_EQ(dialogo(), nullptr);
}

// The lot and family rules of yield control, as the plant's tables answer them.
TEST_F(ConfirmationSteps, YieldRulesAnswerForTheLotSpeciesUserAndFamilies)
{
    const qlonglong traseiro = db->scalar("SELECT sequencial_produto FROM norda_ven.produto WHERE codigo_produto = '1001'").toLongLong();
    const qlonglong ponta = db->scalar("SELECT sequencial_produto FROM norda_ven.produto WHERE codigo_produto = '1003'").toLongLong();
    db->exec(QStringLiteral("UPDATE norda_pcp.parametro_lote_usuario SET usuario = upper(usuario) WHERE id_parametro_lote = 2"));
    ContextoEstacao ctx;
    ctx.codigoEmpresa = 1;
    ctx.idFamilia = 1;   // "Traseiro"
    const QString operador = TestCluster::operatorRole();
    struct Caso { const char *lote; const char *usuario; qlonglong especie, produto; int tipo; qlonglong idLote; bool peca, ordem; };
    const Caso casos[] = {
        {"DES-01", nullptr, 1, traseiro, 1, 1, true, true},
        {"DES-01", nullptr, 2, traseiro, 1, 0, true, true},       // lot not of that species
        {"DES-02", nullptr, 2, traseiro, 0, 2, false, true},      // user stored in upper case still matches
        {"SOB-01", nullptr, 1, traseiro, 0, 0, false, true},      // lot of another family
        {"DES-01", "outro", 1, traseiro, 0, 0, false, true},      // lot of other users
        {"DES-01%", nullptr, 1, traseiro, 0, 0, false, true},     // no pattern matching
        {"", nullptr, 1, traseiro, 0, 0, false, true},
        {"DES-01", nullptr, 1, traseiro, 3, 1, false, true},      // a forequarter label on a hindquarter product
        {"DES-01", nullptr, 1, ponta, 9, 1, true, false},         // type 9 is weighed as "PA"
    };
    Database &banco = TDataModule_Library::instance()->Database1;
    for (const Caso &c : casos) {
        const auto r = RegrasRendimento::le(banco, ctx, c.usuario ? QString::fromUtf8(c.usuario) : operador,
                                            QString::fromUtf8(c.lote), {c.especie, c.produto, c.tipo});
        const QString nome = QStringLiteral("%1/%2/%3/%4").arg(QString::fromUtf8(c.lote)).arg(c.especie).arg(c.produto).arg(c.tipo);
        EXPECT_EQ(r.idParametroLote, c.idLote) << nome.toStdString();
        EXPECT_EQ(r.familiaDaPeca, c.peca) << nome.toStdString();
        EXPECT_EQ(r.familiaDaOrdem, c.ordem) << nome.toStdString();
    }
    EXPECT_EQ(RegrasRendimento::textoFamiliaPeca(9, "1003", "PONTA"),
              QStringLiteral("O produto 1003 - PONTA não pertence a família da PA!. Verifique nos Parâmetros de Rendimento!!"));
}

// Under yield control the lot typed is checked at every confirmation, also when the
// operator did not leave its field, and the weighing keeps the lot that was checked.
TEST_F(ConfirmationSteps, YieldControlRefusesLotsTheUserMayNotUseAndRecordsTheCheckedOne)
{
    db->exec(QStringLiteral("UPDATE norda.config_norda SET utiliza_rendimento = 1"));
    auto *e = abre(1);
    produto(QStringLiteral("1001"));
    e->DBLookupComboBox1->setCurrentIndex(e->DBLookupComboBox1->findData(1));
    const int antes = pesagens();
    struct Caso { const char *lote; const char *recusa; };
    const Caso casos[] = {
        {"", "É necessário informar o Lote!!!"},
        {"SOB-01", "Lote Inexistente ou não permitido para o usuário ou Espécie de Gado. Checar Cadastro de Lote!!!"},
        {"DES-02", "Lote Inexistente ou não permitido para o usuário ou Espécie de Gado. Checar Cadastro de Lote!!!"},
    };
    for (const Caso &c : casos) {
        watcher.vistos.clear();
        e->Edit4->setText(QString::fromUtf8(c.lote));
        confirmaDigitado(QStringLiteral("12,5"));
        // Leaving the lot field may have told its own refusal first; the confirmation's is the last.
        ASSERT_FALSE(watcher.vistos.isEmpty()) << c.lote;
        EXPECT_EQ(watcher.vistos.last().texto, QString::fromUtf8(c.recusa)) << c.lote;
        EXPECT_EQ(watcher.vistos.last().objectName, QStringLiteral("F_MensagensPesagemDesossa")) << c.lote;
        EXPECT_EQ(pesagens(), antes) << c.lote;
        EXPECT_TRUE(e->v_erro);
    }
    // A lot left from before does not stand in for the one typed now.
    watcher.vistos.clear();
    e->id_parametro_lote = 3;
    e->Edit4->setText(QStringLiteral("DES-01"));
    confirmaDigitado(QStringLiteral("12,5"));
    ASSERT_EQ(pesagens(), antes + 1) << mensagens().toStdString();
    EXPECT_EQ(db->scalar("SELECT id_parametro_lote FROM norda_pec.pesagem_desossa WHERE id_ordem_producao = 1021"
                         " ORDER BY numero DESC LIMIT 1").toInt(), 1);
}

// A traceability label of a forequarter weighed as a hindquarter product is refused under
// yield control, with nothing written.
TEST_F(ConfirmationSteps, YieldControlRefusesAProductOutsideTheFamilyOfThePieceRead)
{
    db->exec(QStringLiteral("UPDATE norda.config_norda SET utiliza_rendimento = 1"));
    auto *e = abre(3);
    produto(QStringLiteral("1001"));
    e->Edit4->setText(QStringLiteral("DES-01"));
    le(QStringLiteral("R000000000000913"));   // carcass 9, side 1, forequarter
    ASSERT_EQ(mensagens(), QString());
    ASSERT_TRUE(e->leitura.Pesando);
    const QString descricao = db->scalar("SELECT descricao FROM norda_ven.produto WHERE codigo_produto = '1001'").toString();
    const int antes = pesagens();
    pesa(70100);
    EXPECT_EQ(pesagens(), antes);
    EXPECT_EQ(mensagens(), QStringLiteral("O produto 1001 - %1 não pertence a família do Dianteiro!. Verifique nos Parâmetros"
                                          " de Rendimento!!").arg(descricao));
    EXPECT_EQ(db->scalar("SELECT cancelado FROM norda_pcp.lote_entrada WHERE id_lote_entrada = 28").toInt(), 0);
}

// A line whose production exit finds the order by barcode gets the destination's label
// with every weighing, spooled with it; when it cannot be printed nothing is written.
TEST_F(ConfirmationSteps, ProductionExitLabelIsPrintedWithTheWeighingOrTheWeighingIsNotWritten)
{
    db->exec(QStringLiteral("UPDATE norda_pcp.linha_producao SET localiza_op_said_prod_codbarra = 1 WHERE id_linha_producao = 1"));
    auto *e = abre(3);
    produto(QStringLiteral("1001"));
    le(QStringLiteral("R000000000001111"));   // carcass 11: slaughter sequence 11, "two teeth"
    ASSERT_EQ(mensagens(), QString());
    const int antes = pesagens();
    pesa(60400);
    ASSERT_EQ(pesagens(), antes + 1) << mensagens().toStdString();
    const QByteArray texto = impresso();
    EXPECT_TRUE(texto.contains("OP 1021")) << texto.toStdString();           // the entry label
    EXPECT_TRUE(texto.contains("^FDLote 0011")) << texto.toStdString();      // and the exit label
    EXPECT_TRUE(texto.contains(" Dia 2")) << texto.toStdString();

    // Its layout switched off: the weighing is refused with the layout's message.
    db->exec(QStringLiteral("UPDATE norda_ven.layout_exp SET ativo = 0 WHERE id_layout_exp = 103"));
    watcher.vistos.clear();
    le(QStringLiteral("R000000000001221"));
    ASSERT_EQ(mensagens(), QString());
    pesa(62250);
    EXPECT_EQ(pesagens(), antes + 1);
    EXPECT_EQ(mensagens(), QStringLiteral("O Layout (103) encontra-se inativo! Por favor, verifique! "));
    EXPECT_EQ(db->scalar("SELECT cancelado FROM norda_pcp.lote_entrada WHERE id_lote_entrada = 30").toInt(), 0);
    EXPECT_FALSE(TDataModule_Library::instance()->Database1.inTransaction());
    Q_UNUSED(e);
}

// The operator types the rack's piece count: the count is checked when typing ends, so a
// two-digit count is not refused at its first digit; a finished count below the labels
// read still is.
TEST_F(ConfirmationSteps, TheRackPieceCountIsCheckedOnceTyped)
{
    auto *e = abre(3);
    produto(QStringLiteral("1001"));
    rack(3);
    le(QStringLiteral("R000000000000911"));
    le(QStringLiteral("R000000000001111"));
    ASSERT_TRUE(dialogo());
    ASSERT_EQ(dialogo()->qEtq().size(), 2) << mensagens().toStdString();
    const auto digita = [&](const QString &texto) {
        e->SpinGancheira->selectAll();
        QTest::keyClicks(e->SpinGancheira, texto);
        QTest::keyClick(e->SpinGancheira, Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    watcher.vistos.clear();
    digita(QStringLiteral("12"));
    EXPECT_EQ(mensagens(), QString());
    EXPECT_EQ(e->SpinGancheira->value(), 12);
    EXPECT_EQ(dialogo()->qtd_registros, 12);
    EXPECT_EQ(dialogo()->lblRestantes->text(), QStringLiteral("010"));

    digita(QStringLiteral("1"));
    EXPECT_EQ(mensagens(), QStringLiteral("Existem 2 Etiquetas da Rastreabilidade lidas!\rA quantidade mínima deve ser 2!"));
    EXPECT_EQ(e->SpinGancheira->value(), 12);
    EXPECT_EQ(dialogo()->qtd_registros, 12);
}

// The rack's pieces are weighed as the product in the product field when their labels
// were read, as a single piece is, also when that is not the order's raw material.
TEST_F(ConfirmationSteps, RackPiecesAreWeighedAsTheProductSelectedWhenTheirLabelsWereRead)
{
    // The order's family also takes forequarters: 1002 may be weighed on the hindquarter order
    // (the plant does not quarter at the entry, which would put the quarter's product in the field).
    db->exec(QStringLiteral("INSERT INTO norda_pcp.familia_materia_prima (id_familia_materia_prima, id_familia, codigo_material)"
                            " VALUES (90, 1, 1002);"
                            "UPDATE norda.config_norda SET gerar_estoque_abate = 'N'"));
    auto *e = abre(3);
    produto(QStringLiteral("1002"));
    ASSERT_EQ(e->estacao().sequencialProdutoOrdem, 1);   // order 1021 takes 1001
    rack(2);
    le(QStringLiteral("R000000000000911"));
    le(QStringLiteral("R000000000001111"));
    ASSERT_TRUE(dialogo());
    ASSERT_EQ(dialogo()->qEtq().size(), 2) << mensagens().toStdString();
    EXPECT_EQ(dialogo()->qEtq().at(0).SEQUENCIAL_PRODUTO, 2);
    const int antes = pesagens();
    envia(pacoteBalanca('E', int((Weight::fromGrams(140000) + e->taras.total()).grams())));
    ASSERT_EQ(pesagens(), antes + 2) << mensagens().toStdString();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT string_agg(sequencial_produto::text, ',' ORDER BY numero) FROM norda_pec.pesagem_desossa"
                                        " WHERE id_ordem_producao = 1021 AND etiqueta_rastreabilidade IN"
                                        " ('R000000000000911', 'R000000000001111')")).toString(),
              QStringLiteral("2,2"));
}

// Carcass labels without a unit of their own stand for their quarter's unit in stock. A
// unit blocked or expired between the reading and the weighing refuses the rack, and
// none of it is written; a rack of units in order consumes exactly those units.
TEST_F(ConfirmationSteps, ARackLabelWhoseQuarterBecameBlockedOrExpiredRefusesTheWholeRack)
{
    db->exec(QStringLiteral("INSERT INTO norda_pcp.historico_bloqueio_lote_entrada"
                            " (id_historico_bloqueio, id_lote_entrada, codigo_motivo_bloqueio, codigo_setor, data_bloqueio, usuario)"
                            " VALUES (2, 3, 2, 2, CURRENT_DATE, 'qualidade')"));
    auto *e = abre(3);
    produto(QStringLiteral("1001"));
    rack(2);
    const QString vencimento = QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy"));
    struct Caso { const char *nome; const char *altera; QString texto; };
    const Caso casos[] = {
        {"bloqueada", "UPDATE norda_pcp.lote_entrada SET bloqueado = 1 WHERE id_lote_entrada = 3",
         QStringLiteral("Operação não permitida! Esse produto foi bloqueado pelo Setor: 2-SIF! Pelo motivo: 2-Análise laboratorial"
                        " pendente! Verifique!")},
        {"vencida", "UPDATE norda_pcp.lote_entrada SET bloqueado = 0, data_validade = CURRENT_DATE - 1 WHERE id_lote_entrada = 3",
         QStringLiteral("Operação não permitida! Produto com data validade vencida (%1)! Verifique!").arg(vencimento)},
    };
    const int antes = pesagens();
    for (const Caso &c : casos) {
        // Carcasses 1 and 2, side 1, hindquarter: their quarters' units are 1 and 3.
        watcher.vistos.clear();
        le(QStringLiteral("R000000000000111"));
        le(QStringLiteral("R000000000000211"));
        ASSERT_TRUE(dialogo()) << c.nome;
        ASSERT_EQ(dialogo()->qEtq().size(), 2) << c.nome << mensagens().toStdString();
        EXPECT_EQ(dialogo()->qEtq().at(0).ID_LOTE_ENTRADA, 0) << c.nome;
        db->exec(QString::fromUtf8(c.altera));
        envia(pacoteBalanca('E', int((Weight::fromGrams(120000) + e->taras.total()).grams())));
        EXPECT_EQ(pesagens(), antes) << c.nome;
        ASSERT_FALSE(watcher.vistos.isEmpty()) << c.nome;
        EXPECT_TRUE(watcher.vistos.last().texto.startsWith(c.texto)) << c.nome << " " << watcher.vistos.last().texto.toStdString();
        EXPECT_EQ(db->scalar("SELECT sum(cancelado) FROM norda_pcp.lote_entrada WHERE id_lote_entrada IN (1, 3)").toInt(), 0) << c.nome;
        EXPECT_EQ(dialogo(), nullptr) << c.nome;
        EXPECT_FALSE(TDataModule_Library::instance()->Database1.inTransaction()) << c.nome;
    }

    db->exec(QStringLiteral("UPDATE norda_pcp.lote_entrada SET data_validade = CURRENT_DATE + 10 WHERE id_lote_entrada = 3"));
    watcher.vistos.clear();
    le(QStringLiteral("R000000000000111"));
    le(QStringLiteral("R000000000000211"));
    ASSERT_TRUE(dialogo());
    envia(pacoteBalanca('E', int((Weight::fromGrams(120000) + e->taras.total()).grams())));
    ASSERT_EQ(pesagens(), antes + 2) << mensagens().toStdString();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT string_agg(p.id_lote_entrada || ':' || l.cancelado, ',' ORDER BY p.numero)"
                                        " FROM norda_pec.pesagem_desossa p JOIN norda_pcp.lote_entrada l USING (id_lote_entrada)"
                                        " WHERE p.id_ordem_producao = 1021 AND p.etiqueta_rastreabilidade IN"
                                        " ('R000000000000111', 'R000000000000211')")).toString(),
              QStringLiteral("1:1,3:1"));
}

// With stock control version 2 the product check of the order accepts any raw material
// of the planning table; under yield control a product outside the order's family is
// then refused by the yield rule, with nothing written. Once the family takes it, the
// same weight is recorded.
TEST_F(ConfirmationSteps, YieldControlRefusesAProductOutsideTheOrdersFamily)
{
    db->exec(QStringLiteral("UPDATE norda.config_norda SET utiliza_rendimento = 1, versao_controle_estoque = 2"));
    auto *e = abre(1);
    const auto gravadas = [&] {
        return db->scalar(QStringLiteral("SELECT count(*) FROM norda_pec.pesagem_desossa p JOIN norda_pcp.ordem_producao o"
                                         " USING (id_ordem_producao) WHERE o.id_tabela_pcp = 102")).toInt();
    };
    const int antes = gravadas();
    produto(QStringLiteral("1003"));   // "Ponta de agulha": raw material of planning table 102, not of its family
    ASSERT_EQ(mensagens(), QString());
    e->setFormaEntrada(1);             // its order item chose the scale; the operator types the weight
    QCoreApplication::processEvents();
    e->Edit4->setText(QStringLiteral("DES-01"));
    e->DBLookupComboBox1->setCurrentIndex(e->DBLookupComboBox1->findData(1));
    watcher.vistos.clear();
    digitaEConfirma(QStringLiteral("24,8"));
    ASSERT_FALSE(watcher.vistos.isEmpty());
    EXPECT_EQ(watcher.vistos.last().texto, QStringLiteral("Produto não permitido porque não pertence à Família Traseiro!"));
    EXPECT_EQ(watcher.vistos.last().objectName, QStringLiteral("F_MensagensPesagemDesossa"));
    EXPECT_TRUE(e->v_erro);
    EXPECT_EQ(gravadas(), antes);
    EXPECT_FALSE(TDataModule_Library::instance()->Database1.inTransaction());

    db->exec(QStringLiteral("INSERT INTO norda_pcp.familia_materia_prima (id_familia_materia_prima, id_familia, codigo_material)"
                            " VALUES (90, 1, 1003)"));
    watcher.vistos.clear();
    digitaEConfirma(QStringLiteral("24,8"));
    EXPECT_EQ(gravadas(), antes + 1) << mensagens().toStdString();
    EXPECT_EQ(db->scalar("SELECT p.sequencial_produto FROM norda_pec.pesagem_desossa p"
                         " ORDER BY p.id_pesagem_desossa DESC LIMIT 1").toInt(), 3);
}

// A plant update changes the columns of statements the station keeps prepared while it is
// open. A statement run outside the weighing's transaction is prepared again and the
// weighing is recorded; one inside it fails the weighing with a clear message and nothing
// written, and the same load is recorded at the next try.
TEST_F(ConfirmationSteps, AWeighingSurvivesAChangeOfTheTablesItsStatementsRead)
{
    abre(3);
    produto(QStringLiteral("1001"));
    le(QStringLiteral("R000000000000911"));
    pesa(61300);
    const int antes = pesagens();
    ASSERT_GE(antes, 1);

    // The limits the confirmation reads before its transaction.
    db->exec(QStringLiteral("ALTER TABLE norda_pcp.parametros ALTER COLUMN limite_peso_maximo TYPE numeric(12,3)"));
    watcher.vistos.clear();
    le(QStringLiteral("R000000000001111"));
    pesa(60400);
    EXPECT_EQ(pesagens(), antes + 1) << mensagens().toStdString();
    EXPECT_EQ(mensagens(), QString());

    // The check of the unit read, inside the transaction.
    db->exec(QStringLiteral("ALTER TABLE norda_pcp.linha_producao ALTER COLUMN bloqueia_materia_prima_vencida TYPE numeric"));
    watcher.vistos.clear();
    le(QStringLiteral("R000000000001221"));
    ASSERT_EQ(mensagens(), QString());
    pesa(62250);
    EXPECT_EQ(pesagens(), antes + 1);
    ASSERT_FALSE(watcher.vistos.isEmpty());
    EXPECT_EQ(watcher.vistos.last().objectName, QStringLiteral("msgErroConfirmacao"));
    EXPECT_TRUE(watcher.vistos.last().texto.startsWith(Database::schemaChangedText())) << mensagens().toStdString();
    EXPECT_EQ(db->scalar("SELECT cancelado FROM norda_pcp.lote_entrada WHERE id_lote_entrada = 30").toInt(), 0);
    EXPECT_FALSE(TDataModule_Library::instance()->Database1.inTransaction());

    watcher.vistos.clear();
    pesa(62250);
    EXPECT_EQ(pesagens(), antes + 2) << mensagens().toStdString();
    EXPECT_EQ(db->scalar("SELECT cancelado FROM norda_pcp.lote_entrada WHERE id_lote_entrada = 30").toInt(), 1);
}

// After a weighing the station shows the totals and the history as of its commit, read in
// the COMMIT's own round trip: the weighing itself and what other stations recorded before
// it. A confirmation takes three round trips (the read; the write with its label's data;
// the COMMIT with the totals and history), and the statements it runs on every weighing keep
// one plan for the session instead of being planned again each time.
TEST_F(ConfirmationSteps, EachWeighingShowsTheTotalsAndHistoryOfItsCommitInThreeRoundTrips)
{
    // Orders of a plant at work: thousands of weighings each, more than a history page.
    db->exec(QStringLiteral("INSERT INTO norda_pec.pesagem_desossa (id_pesagem_desossa, numero, id_ordem_producao, peso,"
                            " sequencial_produto, usuario, data_movimento)"
                            " SELECT nextval('norda_pec.sq_pesagem_desossa'), 10000 + g, o, 10, 1, 'carga', LOCALTIMESTAMP(0)"
                            " FROM generate_series(1, 2000) g, (VALUES (1021), (1022)) AS v(o);"
                            "ANALYZE norda_pec.pesagem_desossa"));
    auto *e = abre(1);
    produto(QStringLiteral("1001"));
    e->setFormaEntrada(1);
    QCoreApplication::processEvents();
    Database &m = TDataModule_Library::instance()->Database1;
    // The order block's count: the weighings of every order of planning table 102.
    const auto registradas = [&] {
        return db->scalar(QStringLiteral("SELECT sum(t.qtde) FROM norda_pec.pesagem_desossa_total t"
                                         " JOIN norda_pcp.ordem_producao o USING (id_ordem_producao) WHERE o.id_tabela_pcp = 102"))
            .toInt();
    };
    const auto ultimoNumero = [&] {
        return db->scalar(QStringLiteral("SELECT max(numero) FROM norda_pec.pesagem_desossa WHERE id_ordem_producao = 1021"))
            .toLongLong();
    };
    QString trilha;   // '>' a statement sent, '<' a result back
    QStringList enviados;
    m.beforeStatement = [&](const QByteArray &sql) {
        trilha += QLatin1Char('>');
        enviados << QString::fromUtf8(sql.simplified().left(50));
    };
    m.afterStatement = [&] { trilha += QLatin1Char('<'); };
    for (int i = 0; i < 8; ++i) {
        if (i % 3 == 1)   // another station records a weighing meanwhile
            db->exec(QStringLiteral("SELECT 1 FROM norda_pec.pkg_pesagem_desossa_incluir_pesagem("
                                    "p_id_ordem_producao => 1021, p_peso => 7.5, p_sequencial_produto => 1)"));
        const int antes = registradas();
        trilha.clear();
        enviados.clear();
        digitaEConfirma(QStringLiteral("%1,25").arg(20 + i));
        ASSERT_EQ(registradas(), antes + 1) << mensagens().toStdString();
        if (i > 0)   // the first one also prepares its statements and composes the label
            EXPECT_EQ(trilha, QStringLiteral("><>>><<<>>><<<")) << enviados.join(QLatin1Char('\n')).toStdString();
        const Query &h = e->totais.Q_Principal;
        ASSERT_TRUE(h.isOpen() && !h.isEmpty());
        EXPECT_EQ(h.valueAt(0, h.fieldIndex(QStringLiteral("NUMERO"))).toLongLong(), ultimoNumero());
        EXPECT_EQ(h.valueAt(0, h.fieldIndex(QStringLiteral("Peso"))).value<Decimal>(),
                  *Decimal::parse(QStringLiteral("%1.25").arg(20 + i)));
        EXPECT_EQ(e->findChild<QLabel *>(QStringLiteral("pnlTotalOPRegistradoQtde"))->text(),
                  QStringLiteral("%1").arg(registradas(), 4, 10, QLatin1Char('0')));
        EXPECT_EQ(e->DBGrid1->model()->rowCount(), h.recordCount());
    }
    m.beforeStatement = nullptr;
    m.afterStatement = nullptr;

    Query planos(QStringLiteral("SELECT statement, generic_plans, custom_plans FROM pg_prepared_statements"
                                " WHERE generic_plans + custom_plans >= 8"), &m);
    planos.open();
    EXPECT_GE(planos.recordCount(), 5) << "the read, the write, the label, the totals and the history";
    for (planos.first(); !planos.eof(); planos.next())
        EXPECT_LE(planos.asInteger(QStringLiteral("custom_plans")), 5)
            << "planned again on every run: " << planos.asString(QStringLiteral("statement")).left(200).toStdString();
}

// The totals and history read with a weighing's COMMIT are what the next reading shows only
// when it comes right after, with the same parameters; otherwise they are read again, so a
// station never shows rows older than its last statement.
TEST_F(ConfirmationSteps, TotalsReadWithACommitAreTakenOnlyRightAfterItWithItsParameters)
{
    abreLista();
    Database &m = TDataModule_Library::instance()->Database1;
    TotaisEstacao t;
    TotaisEstacao::ParametrosTotal p;
    p.idTabelaPcp = 102;
    p.codigoProduto = p.codigoProdutoPrincipal = QStringLiteral("1001");
    p.tipoLinha = db->scalar(QStringLiteral("SELECT origem FROM norda_pcp.tabela_pcp WHERE id_tabela_pcp = 102")).toString();
    p.dataProducao = db->scalar(QStringLiteral("SELECT data_programacao FROM norda_pcp.tabela_pcp WHERE id_tabela_pcp = 102")).toDate();
    t.AbreTotalEPrincipal(p, 1021, 0);   // prepared in the session, as at the station's opening
    const auto registradas = [&] { return t.Q_Total.asInteger(QStringLiteral("QTDE_REGISTRADA_OP")); };
    const auto ultimo = [&] {
        return t.Q_Principal.valueAt(0, t.Q_Principal.fieldIndex(QStringLiteral("NUMERO"))).toLongLong();
    };
    const int inicio = registradas();
    const char *const inclui = "SELECT numero FROM norda_pec.pkg_pesagem_desossa_incluir_pesagem("
                               "p_id_ordem_producao => 1021, p_peso => 7.5, p_sequencial_produto => 1)";
    // A weighing of this station, committed with the reads, then one of another station.
    qlonglong numero = 0;
    const auto pesaEOutraEstacao = [&] {
        {
            Transaction tr(m);
            Query q(QString::fromLatin1(inclui), &m);
            q.open();
            numero = q.asInteger(QStringLiteral("NUMERO"));
            t.ConfirmaELe(tr, p, 1021, 0);
        }
        db->exec(QString::fromLatin1(inclui));
    };

    pesaEOutraEstacao();
    t.AbreTotalEPrincipal(p, 1021, 0);
    EXPECT_EQ(registradas(), inicio + 1) << "the rows read with the commit";
    EXPECT_EQ(ultimo(), numero);

    pesaEOutraEstacao();
    Query("SELECT 1", &m).execSql();
    t.AbreTotalEPrincipal(p, 1021, 0);
    EXPECT_EQ(registradas(), inicio + 4) << "a statement in between: read again";
    EXPECT_EQ(ultimo(), numero + 1);

    pesaEOutraEstacao();
    TotaisEstacao::ParametrosTotal outro = p;
    outro.codigoProduto = QStringLiteral("1002");
    t.AbreTotalEPrincipal(outro, 1021, 0);
    EXPECT_EQ(registradas(), inicio + 6) << "other parameters: read again";

    pesaEOutraEstacao();
    t.AbreTotalEPrincipal(p, 1021, 0);
    EXPECT_EQ(registradas(), inicio + 7);
    t.AbreTotalEPrincipal(p, 1021, 0);
    EXPECT_EQ(registradas(), inicio + 8) << "taken once";
    EXPECT_EQ(ultimo(), numero + 1);
}
