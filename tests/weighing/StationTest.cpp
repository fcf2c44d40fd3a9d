// The weighing station driven as an operator drives it: opened from the session
// list on the demo plant, its scale on a pseudo-terminal.
#include "ListaSupport.h"
#include "devices/DeviceTestSupport.h"

#include "data/ErrorGuard.h"
#include "data/ModuleError.h"
#include "data/TDataModule_Library.h"
#include "forms/dialogs/TF_PesquisaGlobal5.h"
#include "weighing/GanchosEstacao.h"
#include "weighing/RegrasModoEntrada.h"
#include "weighing/ProdutoEstacao.h"
#include "weighing/TF_PesagemDesossaDetalhe.h"

#include <algorithm>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QGroupBox>
#include <QInputDialog>
#include <QSpinBox>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QToolButton>

#include "data/QueryTableModel.h"

namespace {
// Records what the station asks of the work that lives outside it. The
// confirmation clears the arming as the real one does; a test can make it
// run the event loop, as a confirmation's dialogs do.
struct GanchosTeste : GanchosEstacao
{
    // Static members, so the counts survive whichever hook object the factory made; SetUp resets
    // them for each test.
    static inline int confirmacoes = 0;
    // profundidade counts confirmations in progress and profundidadeMaxima the deepest nesting
    // seen. A value of 2 would mean a reading confirmed again while a confirmation ran the event
    // loop.
    static inline int profundidade = 0;
    static inline int profundidadeMaxima = 0;
    // Runs once, inside the next confirmation.
    static inline std::function<void()> durante;
    static inline std::function<void(const QString &)> aoLer;

    // durante is moved out and cleared before it is called, so a confirmation reached while it
    // runs the event loop does not run it again.
    bool ConfirmaPesagem(TF_PesagemDesossaDetalhe &e) override
    {
        ++confirmacoes;
        ++profundidade;
        profundidadeMaxima = std::max(profundidadeMaxima, profundidade);
        if (durante) {
            auto f = std::move(durante);
            durante = nullptr;
            f();
        }
        // Clearing Nova_Pesagem disarms the reading, so the same load left on the scale is not
        // confirmed a second time.
        e.leitura.Nova_Pesagem = false;
        --profundidade;
        return true;
    }
    void LeituraCodigoBarras(TF_PesagemDesossaDetalhe &, const QString &codigo) override
    {
        // When set, aoLer records each code the station hands to barcode reading.
        if (aoLer)
            aoLer(codigo);
    }
};


} // namespace

// Each test runs against the demo plant with a pseudo-terminal scale. Recording hooks count
// confirmations and codes read, and any error that reaches ErrorGuard fails the test in TearDown.
class StationTest : public ListaFixture
{
protected:
    void SetUp() override
    {
        ListaFixture::SetUp();
        // Static inline members keep their values between tests, so each SetUp zeroes them.
        GanchosTeste::confirmacoes = GanchosTeste::profundidade = GanchosTeste::profundidadeMaxima = 0;
        GanchosTeste::durante = nullptr;
        GanchosTeste::aoLer = nullptr;
        // Each station gets a GanchosTeste through this factory; TearDown sets it back to nullptr.
        GanchosEstacao::setFactory([] { return std::make_unique<GanchosTeste>(); });
        // Errors that reach the module's handler fail the test with their text.
        ErrorGuard::setHandler([this](const std::exception &e) { erros << QString::fromUtf8(e.what()); });
        // A fatal failure here skips the test body when the pseudo-terminal could not be made.
        ASSERT_TRUE(balanca.ok());
        // Weighing by scale by default, without a slaughter date: the scale mode.
        db->exec(QStringLiteral("UPDATE norda_pcp.linha_producao SET forma_entrada_padrao = 'B' WHERE id_linha_producao = 1;"
                                "UPDATE norda_pcp.ordem_producao SET data_abate = NULL WHERE id_tabela_pcp = 102;"
                                "UPDATE norda_pcp.parametros SET utiliza_controle_paradas = 0;"));
    }
    void TearDown() override
    {
        // Checked before the station is destroyed, so only errors up to the end of the test body
        // count.
        EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
        estacao.reset();
        GanchosEstacao::setFactory(nullptr);
        ListaFixture::TearDown();
    }

    // The demo workstation becomes this machine's terminal: the generic scale on
    // the pseudo-terminal, a keyboard reader.
    void preparaTerminal(const QString &tipoLeitor = QStringLiteral("L"), const QString &portaLeitor = QString())
    {
        // The reader port becomes SQL NULL when none is given and a quoted string otherwise. Only
        // scale item 1 is kept, and it points at the pseudo-terminal.
        const QString terminal = lista->NomeTerminal;
        db->exec(QStringLiteral("UPDATE norda_pcp.parametro_balanca SET estacao = '%1', tipo_leitor = '%2', porta_leitor = %3"
                                " WHERE id_parametro_balanca = 1;"
                                "DELETE FROM norda_pcp.parametro_balanca_item WHERE id_parametro_balanca_item <> 1;"
                                "UPDATE norda_pcp.parametro_balanca_item SET porta = '%4' WHERE id_parametro_balanca_item = 1;")
                     .arg(terminal, tipoLeitor,
                          portaLeitor.isEmpty() ? QStringLiteral("NULL") : QLatin1Char('\'') + portaLeitor + QLatin1Char('\''),
                          balanca.path()));
    }

    // Needs abreLista and preparaTerminal first. The order is selected in the list, and the
    // station opens on that selection.
    TF_PesagemDesossaDetalhe *abreEstacao(qlonglong idOrdem)
    {
        selecionaOrdem(idOrdem);
        estacao = std::make_unique<TF_PesagemDesossaDetalhe>(lista.get());
        estacao->show();
        QApplication::setActiveWindow(estacao.get());
        QTest::qWait(30);
        return estacao.get();
    }

    // Opens on order 1021, the demo order most tests use.
    TF_PesagemDesossaDetalhe *abreNaBalanca(qlonglong idOrdem = 1021)
    {
        abreLista();
        preparaTerminal();
        return abreEstacao(idOrdem);
    }

    // The station is the active window again (a modal message takes that away), as when
    // the operator goes back to it.
    void ativa()
    {
        QApplication::setActiveWindow(estacao.get());
        QCoreApplication::processEvents();
    }

    void tecla(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        ativa();
        // Keys go to the focused control, so field-specific keys such as F3 in the product field
        // act as typed.
        QWidget *alvo = estacao->focusWidget() ? estacao->focusWidget() : estacao.get();
        QTest::keyClick(alvo, k, m);
        QCoreApplication::processEvents();
    }

    // Focus, text, then Tab: leaving the field runs its exit handler, which validates the product
    // and fills its description.
    void digitaProduto(const QString &codigo)
    {
        ativa();
        estacao->Edit3->setFocus();
        estacao->Edit3->setText(codigo);
        QTest::keyClick(estacao->Edit3, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }

    // Waits up to 5 s for the station's processed-reading counter to rise by esperadas. ASSERT
    // inside a void helper only returns from the helper, and the test goes on.
    void envia(const QByteArray &p, int esperadas = 1)
    {
        const int antes = estacao->leiturasProcessadas();
        balanca.escreve(p);
        ASSERT_TRUE(EsperaAte([&] { return estacao->leiturasProcessadas() >= antes + esperadas; }, 5000));
    }

    void escolheModo(int modo)
    {
        QAbstractButton *b = estacao->grupoFormaEntrada->button(modo);
        // A real mouse click runs the group's click handling, which may refuse the switch;
        // setChecked would not emit clicked.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));   // on the radio's circle
        QCoreApplication::processEvents();
    }

    AmbienteDispositivos ambiente;
    QStringList erros;
    Pty balanca;
    std::unique_ptr<TF_PesagemDesossaDetalhe> estacao;
};

TEST_F(StationTest, OpensOnTheListsOrderWithItsNumberTaresAndScale)
{
    // A weighing numbered 7 already exists on the order, so the next number shown is 8.
    db->exec(QStringLiteral("INSERT INTO norda_pec.pesagem_desossa (id_pesagem_desossa, numero, id_ordem_producao, peso,"
                            " sequencial_produto) VALUES (95001, 7, 1021, 50, 1)"));
    auto *e = abreNaBalanca();
    ASSERT_FALSE(e->recusada());
    // Any message seen while opening fails the test with its object name and text.
    for (const auto &v : watcher.vistos) ADD_FAILURE() << v.objectName.toStdString() << ": " << v.texto.toStdString();
    EXPECT_EQ(e->estacao().idOrdemProducao, 1021);
    EXPECT_EQ(e->txtOrdemProducao->text(), QStringLiteral("102"));
    EXPECT_EQ(e->cmbOrdemProducao->currentData().toLongLong(), 1021);
    EXPECT_EQ(e->Edit1->text(), QStringLiteral("8"));
    // Mode 0, the scale, from the line default 'B' without a slaughter date.
    EXPECT_EQ(e->formaEntrada(), 0);
    EXPECT_EQ(e->Label19->text(), QStringLiteral("-3.300"));   // the trolley's 3.3 kg
    EXPECT_FALSE(e->cmbBalanca->isEnabled());                  // one scale item
    EXPECT_TRUE(e->cmbBalanca->isVisible());
    EXPECT_TRUE(e->dispositivos.ComPortBalanca() && e->dispositivos.ComPortBalanca()->conectado());
    // Automatic weighing is shown and on.
    EXPECT_TRUE(e->CheckBox1->isVisible() && e->CheckBox1->isChecked());
    EXPECT_EQ(e->SpeedButton10->text(), QStringLiteral("F1-&Abrir"));
    EXPECT_FALSE(e->leitura.Pesando);
}

TEST_F(StationTest, RefusesToOpenWhenItsOrderIsNotInTheStationsList)
{
    abreLista();
    preparaTerminal();
    // Moved to another day after the list was read: the station must not fall back to another order.
    db->exec(QStringLiteral("UPDATE norda_pcp.ordem_producao SET data = CURRENT_DATE - 3 WHERE id_ordem_producao = 1021"));
    auto *e = abreEstacao(1021);
    EXPECT_TRUE(e->recusada());
    ASSERT_FALSE(watcher.vistos.isEmpty());
    EXPECT_TRUE(watcher.textos().join("|").contains(QStringLiteral("A Ordem de Produção 1021 (O.P. 102) não está disponível")))
        << watcher.textos().join("|").toStdString();
    // The refused station closes itself; the test waits until it is hidden, and nothing is
    // confirmed.
    EXPECT_TRUE(EsperaAte([&] { return !e->isVisible(); }));
    EXPECT_EQ(GanchosTeste::confirmacoes, 0);
}

TEST_F(StationTest, InitialModeFromTheLineSlaughterDateAndPermissions)
{
    struct Caso { const char *padrao; bool abate; int manual; int esperado; };
    const Caso casos[] = {
        {"A", true, 1, 3},
        {"B", true, 1, 2},
        {"M", false, 1, 1},
        {"M", false, 0, 0},   // without the manual permissions "Manual" falls back to "Balança"
    };
    for (const Caso &c : casos) {
        // Station and list are rebuilt every round, since they read these parameters when they
        // open.
        estacao.reset();
        lista.reset();
        db->exec(QStringLiteral("UPDATE norda_pcp.linha_producao SET forma_entrada_padrao = '%1' WHERE id_linha_producao = 1;"
                                "UPDATE norda_pcp.ordem_producao SET data_abate = %2 WHERE id_ordem_producao = 1021;"
                                "UPDATE norda_rh.funcionario SET pesagem_desossa_manual = %3 WHERE id_funcionario = 1;")
                     .arg(QLatin1String(c.padrao), c.abate ? QStringLiteral("CURRENT_DATE - 1") : QStringLiteral("NULL"))
                     .arg(c.manual));
        abreLista();
        preparaTerminal(QStringLiteral("L"));
        auto *e = abreEstacao(1021);
        EXPECT_EQ(e->formaEntrada(), c.esperado) << c.padrao << " abate=" << c.abate << " manual=" << c.manual;
        // The manual radio is enabled exactly when the user has the manual permission.
        EXPECT_EQ(e->grupoFormaEntrada->button(1)->isEnabled(), c.manual == 1);
    }
}

TEST_F(StationTest, RefusedModeSwitchPutsTheSelectorBack)
{
    abreLista();
    preparaTerminal(QStringLiteral("S"));   // a serial reader without a port
    auto *e = abreEstacao(1021);
    ASSERT_EQ(e->formaEntrada(), 0);
    // Mode 2 with a serial reader that has no port is refused. The selector returns to 0 and the
    // scale panel stays.
    escolheModo(2);
    const QString esperado = QStringLiteral("Terminal: %1. É necessário configurar a porta do Leitor em Parâmetros de Produção!!")
                                 .arg(lista->NomeTerminal);
    EXPECT_TRUE(watcher.textos().contains(esperado)) << watcher.textos().join("|").toStdString();
    EXPECT_EQ(e->formaEntrada(), 0);
    EXPECT_TRUE(e->grupoFormaEntrada->button(0)->isChecked());
    EXPECT_TRUE(e->Panel9->isVisible());
}

TEST_F(StationTest, EachModeShowsItsPanelsAndControls)
{
    auto *e = abreNaBalanca();
    struct Caso { int modo; bool peso; bool tara; bool etiqueta; bool endereco; bool qtdManual; bool confirma; bool f1; };
    // Modes in the order 1, 2, 3, 0, ending on the scale mode. Fields: weight, tare, label,
    // addressing and typed-quantity panels, then confirm and F1 enabled.
    const Caso casos[] = {
        {1, false, false, false, true, true, true, false},   // typed weight: F1 prepared typing and disabled itself
        {2, false, false, true, false, false, false, false},
        {3, true, true, true, false, false, false, false},
        {0, true, true, false, true, false, false, true},
    };
    for (const Caso &c : casos) {
        escolheModo(c.modo);
        ASSERT_EQ(e->formaEntrada(), c.modo) << watcher.textos().join("|").toStdString();
        EXPECT_EQ(e->Panel9->isVisible(), c.peso) << c.modo;
        EXPECT_EQ(e->Panel3->isVisible(), c.tara) << c.modo;
        EXPECT_EQ(e->Panel_Etiqueta->isVisible(), c.etiqueta) << c.modo;
        EXPECT_EQ(e->Panel_Enderecamento->isVisible(), c.endereco) << c.modo;
        EXPECT_EQ(e->pnlQtdManual->isVisible(), c.qtdManual) << c.modo;
        EXPECT_EQ(e->B_Confirma->isEnabled(), c.confirma) << c.modo;
        EXPECT_EQ(e->SpeedButton10->isEnabled(), c.f1) << c.modo;
        EXPECT_EQ(e->cmbBalanca->isVisible(), c.modo == 0 || c.modo == 3) << c.modo;
        // Every switch leaves reading closed and the scale armed.
        EXPECT_FALSE(e->leitura.Pesando) << c.modo;
        EXPECT_TRUE(e->leitura.Nova_Pesagem) << c.modo;
    }
}

TEST_F(StationTest, PacketsMoveTheDisplaysAndAStableLoadIsConfirmedOncePerLoad)
{
    auto *e = abreNaBalanca();
    tecla(Qt::Key_F1);
    ASSERT_TRUE(e->leitura.Pesando);
    EXPECT_EQ(e->SpeedButton10->text(), QStringLiteral("F1-E&ncerrar"));

    // Unstable 12.000 − 3.3 tare = 8.700 net, with no confirmation.
    envia(pacoteBalanca('O', 12000));
    EXPECT_EQ(e->Label8->text(), QStringLiteral("12.000"));
    EXPECT_EQ(e->Label22->text(), QStringLiteral("8.700"));
    EXPECT_EQ(GanchosTeste::confirmacoes, 0);

    // Stable 12.345 gives the net 9.045, green, copied to Edit2 and confirmed once.
    envia(pacoteBalanca('E', 12345));
    EXPECT_EQ(e->Label8->text(), QStringLiteral("12.345"));
    EXPECT_EQ(e->Label22->text(), QStringLiteral("9.045"));
    EXPECT_EQ(e->Label22->palette().color(QPalette::WindowText), QColor(QStringLiteral("#1b8a2f")));   // green
    EXPECT_EQ(e->leitura.Peso_Gravar, *Weight::parse(u"9.045"));
    EXPECT_EQ(e->Edit2->text(), QStringLiteral("9.045"));
    EXPECT_EQ(GanchosTeste::confirmacoes, 1);

    envia(pacoteBalanca('E', 12345));   // the same load stays on the scale
    EXPECT_EQ(GanchosTeste::confirmacoes, 1);
    // The status text asks for the load to be taken off while it stays on the scale.
    EXPECT_TRUE(e->lblEstado->text().contains(QStringLiteral("RETIRE")));
    // Net 0.5 − 3.3 = −2.8 kg, at or below the 1 kg rearm threshold of StationReading.
    envia(pacoteBalanca('O', 500));     // emptied: armed again
    EXPECT_TRUE(e->leitura.Nova_Pesagem);
    // 20 − 3.3 = 16.7 is the second confirmation.
    envia(pacoteBalanca('E', 20000));
    EXPECT_EQ(GanchosTeste::confirmacoes, 2);
    EXPECT_EQ(e->leitura.Peso_Gravar, *Weight::parse(u"16.7"));

    // Closed reading: nothing shown.
    tecla(Qt::Key_F1);
    EXPECT_FALSE(e->leitura.Pesando);
    // 30 kg with reading closed leaves the display at 0.000 and confirms nothing.
    envia(pacoteBalanca('E', 30000));
    EXPECT_EQ(e->Label8->text(), QStringLiteral("0.000"));
    EXPECT_EQ(GanchosTeste::confirmacoes, 2);
}

TEST_F(StationTest, WithoutAutomaticWeighingAStableLoadOnlyEnablesConfirm)
{
    auto *e = abreNaBalanca();
    // Automatic weighing off: a stable load only enables confirm, and F5 confirms.
    e->CheckBox1->setChecked(false);
    tecla(Qt::Key_F1);
    envia(pacoteBalanca('E', 12345));
    EXPECT_TRUE(e->B_Confirma->isEnabled());
    EXPECT_EQ(GanchosTeste::confirmacoes, 0);
    tecla(Qt::Key_F5);
    EXPECT_EQ(GanchosTeste::confirmacoes, 1);
}

TEST_F(StationTest, PacketsArrivingDuringAConfirmationWaitAndOnlyTheNewestIsRead)
{
    auto *e = abreNaBalanca();
    tecla(Qt::Key_F1);
    // Inside the first confirmation, three packets arrive while the event loop runs for 400 ms.
    GanchosTeste::durante = [&] {
        // The confirmation's dialogs run the event loop while the scale keeps sending.
        balanca.escreve(pacoteBalanca('O', 1000));
        balanca.escreve(pacoteBalanca('O', 2000));
        balanca.escreve(pacoteBalanca('O', 3000));
        QTest::qWait(400);
    };
    const int antes = e->leiturasProcessadas();
    envia(pacoteBalanca('E', 12345));
    ASSERT_EQ(GanchosTeste::confirmacoes, 1);
    EXPECT_EQ(GanchosTeste::profundidadeMaxima, 1);   // no reading ran inside the confirmation
    // 3.000 on the display shows that the newest of the three was the one read.
    ASSERT_TRUE(EsperaAte([&] { return e->Label8->text() == QStringLiteral("3.000"); }));
    QTest::qWait(200);
    EXPECT_EQ(e->leiturasProcessadas(), antes + 2);   // the three waiting packets gave one reading, the newest
}

TEST_F(StationTest, NetComesFromTheNumericTaresNeverFromTheTareDisplay)
{
    auto *e = abreNaBalanca();
    tecla(Qt::Key_F1);
    // A display that does not match the tares (as after a mode switch) must not change the net.
    e->Label19->setText(QStringLiteral("-0.000"));
    envia(pacoteBalanca('E', 12345));
    // The net stays 12.345 − 3.3 = 9.045 although the tare display reads zero.
    EXPECT_EQ(e->leitura.Peso_Gravar, *Weight::parse(u"9.045"));
    EXPECT_EQ(e->Label22->text(), QStringLiteral("9.045"));
}

TEST_F(StationTest, ProductValidationAcceptsTheOrdersProductsAndRefusesOthersWithTheirTexts)
{
    auto *e = abreNaBalanca();
    watcher.vistos.clear();
    // Product 1002 is accepted on order 1021 here; the next test's exige_produto_materia_prima_op
    // is what refuses it.
    digitaProduto(QStringLiteral("1002"));
    EXPECT_EQ(e->Label13->text(), QStringLiteral("DIANTEIRO BOVINO"));
    EXPECT_FALSE(e->v_erro);
    EXPECT_EQ(e->PesoMedioProduto, *Weight::parse(u"70"));
    EXPECT_EQ(e->PesoMinimoBalanca, *Weight::parse(u"7"));   // 10 % of 70 kg
    EXPECT_TRUE(watcher.vistos.isEmpty()) << watcher.textos().join("|").toStdString();

    // 2001 sets v_erro and shows the raw-material message.
    digitaProduto(QStringLiteral("2001"));
    EXPECT_TRUE(e->v_erro);
    EXPECT_TRUE(watcher.textos().contains(QStringLiteral("O Produto 2001 não está cadastrado como Matéria-Prima na OP 102! Verifique!")))
        << watcher.textos().join("|").toStdString();
}

TEST_F(StationTest, ProductOfAnotherOrderIsRefusedWhenTheOrderRequiresItsOwnRawMaterial)
{
    db->exec(QStringLiteral("UPDATE norda_pcp.parametros SET exige_produto_materia_prima_op = 1"));
    auto *e = abreNaBalanca();
    // With the requirement on, only the order's own raw material, 1001, is accepted.
    digitaProduto(QStringLiteral("1002"));
    EXPECT_TRUE(e->v_erro);
    EXPECT_TRUE(watcher.textos().contains(QStringLiteral("O Produto 1002 não está cadastrado como Matéria-Prima na OP 102! Verifique!")));
    watcher.vistos.clear();
    digitaProduto(QStringLiteral("1001"));
    EXPECT_FALSE(e->v_erro);
    EXPECT_EQ(e->Label13->text(), QStringLiteral("TRASEIRO BOVINO"));
}

TEST_F(StationTest, FamilyWithoutRawMaterialsRefusesEveryProductWithTheFamilyText)
{
    // Yield control on and family 1's raw materials deleted: even 1001 is refused and F1 is
    // disabled.
    db->exec(QStringLiteral("UPDATE norda.config_norda SET utiliza_rendimento = 1;"
                            "DELETE FROM norda_pcp.familia_materia_prima WHERE id_familia = 1;"));
    auto *e = abreNaBalanca();
    digitaProduto(QStringLiteral("1001"));
    EXPECT_TRUE(e->v_erro);
    EXPECT_FALSE(e->SpeedButton10->isEnabled());
    EXPECT_TRUE(watcher.textos().contains(QStringLiteral(
        "Este Produto não pertence à Família Traseiro ou não é o produto selecionado na Ordem de Produção!")))
        << watcher.textos().join("|").toStdString();
}

TEST_F(StationTest, ProductCodesAreBoundAndNumericComparisonsSkipOtherProductsCodes)
{
    // A product with a non-numeric code on the same planning table.
    db->exec(QStringLiteral(
        "INSERT INTO norda_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_empresa) VALUES (990, 'X-1', 'Teste', 1);"
        "INSERT INTO norda_pcp.ordem_producao (id_ordem_producao, id_tabela_pcp, codigo_empresa, data, situacao,"
        " sequencial_produto, id_procedencia, sobra, ignora_leitura_etiqueta) VALUES (1029, 102, 1, CURRENT_DATE, 'P', 990, 1, 1, 1);"
        "UPDATE norda_pcp.ordem_producao SET sobra = 1, ignora_leitura_etiqueta = 1 WHERE id_ordem_producao = 1022;"));
    auto *e = abreNaBalanca();
    const ProdutoEstacao p(e->estacao());
    // Order 1022 is marked sobra = 1, so its product 1002 counts as leftover; spaces around the
    // code are trimmed.
    EXPECT_FALSE(p.ProdutoSobra(QStringLiteral("1001")));
    EXPECT_TRUE(p.ProdutoSobra(QStringLiteral(" 1002 ")));
    EXPECT_EQ(p.LeExigenciaLeitura(QStringLiteral("1002")).ignoraLeituraEtiqueta, 1);
    // Codes go to the query as values: a code holding quotes and an OR clause is expected to throw
    // ModuleError, not to match.
    EXPECT_THROW(p.Valida(QStringLiteral("1001' OR '1'='1")), ModuleError);
    // A non-numeric code such as X-1 is expected to throw ModuleError here.
    EXPECT_THROW(p.ProdutoSobra(QStringLiteral("X-1")), ModuleError);
    // Leftover products pass the family check; others must be of the family.
    QString mensagem;
    EXPECT_TRUE(p.ValidaFamiliaProduto(QStringLiteral("1002"), &mensagem));
    EXPECT_FALSE(p.ValidaFamiliaProduto(QStringLiteral("2001"), &mensagem));
    EXPECT_EQ(mensagem, QStringLiteral("O Produto 2001 não pertence à Família Traseiro"));
}

TEST_F(StationTest, TareInputsRefuseNegativesAndKeepTheDisplays)
{
    auto *e = abreNaBalanca();
    // Enabled by hand, so the exit handler runs on the typed value.
    e->NumEdit1->setEnabled(true);
    e->NumEdit1->setFocus();
    e->NumEdit1->setText(QStringLiteral("-1"));
    // Tab leaves the field and runs its exit: −1 is refused with v_erro.
    QTest::keyClick(e->NumEdit1, Qt::Key_Tab);
    EXPECT_TRUE(e->v_erro);
    EXPECT_TRUE(watcher.textos().contains(QStringLiteral("Valor da tara carretilha não pode ser menor que zero!")));

    e->v_erro = false;
    // 2.5 gives the tare −2.500 and, with nothing on the scale, the net −2.500.
    e->NumEdit1->setText(QStringLiteral("2.5"));
    e->NumEdit1Exit();
    EXPECT_FALSE(e->v_erro);
    EXPECT_EQ(e->Label19->text(), QStringLiteral("-2.500"));
    EXPECT_EQ(e->Label22->text(), QStringLiteral("-2.500"));

    // Hook rack: its tare counts, and its exit shows the net with four integer digits.
    e->cbGancheira->setChecked(true);
    e->edtTaraGancheira->setText(QStringLiteral("1.5"));
    e->edtTaraGancheiraExit();
    EXPECT_EQ(e->Label19->text(), QStringLiteral("-4.000"));
    EXPECT_EQ(e->Label22->text(), QStringLiteral("-0004.000"));
    EXPECT_EQ(e->Edit2->text(), QStringLiteral("-0004.000"));
    // A negative hook-rack tare is refused with its own message.
    e->edtTaraGancheira->setText(QStringLiteral("-0.5"));
    e->edtTaraGancheiraExit();
    EXPECT_TRUE(watcher.textos().contains(QStringLiteral("Valor da tara gancheira não pode ser menor que zero!")));

    // Rocker without a product is refused and unchecked.
    e->chkBalancim->setChecked(true);
    e->chkBalancimClick();
    EXPECT_FALSE(e->chkBalancim->isChecked());
    EXPECT_TRUE(watcher.textos().contains(QStringLiteral("É Necessário informar o produto!")));
}

TEST_F(StationTest, FixedTaresComeFromTheParametersAndLockTheTareInputs)
{
    // Fixed tares from the parameters: the trolley shows 4.2, its input is disabled, and
    // tara_carretilha_produto holds 4.2.
    db->exec(QStringLiteral("UPDATE norda_pcp.parametros SET tara_fixa_desossa = 1, tara_carretilha = 4.2, tara_gancheira = 1.1"));
    auto *e = abreNaBalanca();
    EXPECT_TRUE(e->tara_fixa);
    EXPECT_EQ(e->NumEdit1->text(), QStringLiteral("4.2"));
    EXPECT_FALSE(e->NumEdit1->isEnabled());
    EXPECT_EQ(e->tara_carretilha_produto, *Weight::parse(u"4.2"));
}

TEST_F(StationTest, TotalsAndHistoryAfterWeighingsAreRecorded)
{
    // Order 1021: 2000 kg of product 1001 (60 kg gross), 3 demo weighings of 179.75 kg and these three.
    db->exec(QStringLiteral(
        "INSERT INTO norda_pec.pesagem_desossa (id_pesagem_desossa, numero, id_ordem_producao, peso, sequencial_produto, forma_entrada)"
        " VALUES (95101, 11, 1021, 61.250, 1, 'B'), (95102, 12, 1021, 58.100, 1, 'A'), (95103, 13, 1021, 60.000, 1, 'M');"));
    auto *e = abreNaBalanca();
    const Query &t = e->totais.Q_Total;
    ASSERT_TRUE(t.isOpen());
    ASSERT_FALSE(t.isEmpty());
    // 3 × 179.75 / 3 from the demo plus 61.25 + 58.1 + 60 = 359.1 kg in 6 pieces; 2000 / 60 =
    // 33.333 pieces to produce; 2000 − 359.1 = 1640.9 remain.
    EXPECT_EQ(t.asInteger("QTDE_REGISTRADA_PRODUTO"), 6);
    EXPECT_EQ(t.asWeight("PESO_REGISTRADO_PRODUTO"), *Weight::parse(u"359.1"));
    EXPECT_EQ(t.asWeight("QTDE_A_PRODUZIR_PRODUTO"), *Weight::parse(u"33.333"));
    EXPECT_EQ(t.asWeight("PESO_A_PRODUZIR_PRODUTO"), *Weight::parse(u"2000"));
    EXPECT_EQ(t.asWeight("RESTANTES"), *Weight::parse(u"1640.9"));
    EXPECT_EQ(e->totais.Restantes(), *Weight::parse(u"1640.9"));
    EXPECT_EQ(t.asString("UNIDADE_REGISTRADA_PRODUTO"), QStringLiteral("PC"));   // "PC" is above "KG"
    EXPECT_EQ(e->findChild<QLabel *>("pnlTotalProdutoRegistradoQtde")->text(), QStringLiteral("0006"));
    EXPECT_EQ(e->findChild<QLabel *>("pnlTotalProdutoRegistradoPeso")->text(), QStringLiteral("359.10"));
    EXPECT_TRUE(e->pnlTotalDIA->isVisible());   // origin "P"

    // History: newest piece first, entry form decoded.
    EXPECT_EQ(e->totais.Q_Principal.recordCount(), 6);
    // Newest first: number 13 is the current row.
    EXPECT_EQ(e->totais.Q_Principal.asInteger("NUMERO"), 13);
    EXPECT_EQ(e->modeloPrincipal->rowCount(), 6);
    QStringList formas;
    for (int r = 0; r < 3; ++r)
        formas << e->totais.Q_Principal.valueAt(r, e->totais.Q_Principal.fieldIndex("FORMA_ENTRADA")).toString();
    // Rows 0 to 2 are numbers 13 ('M'), 12 ('A') and 11 ('B'), shown as Manual, Leitor/Bal and
    // Balança.
    EXPECT_EQ(formas, (QStringList{"Manual", "Leitor/Bal", "Balança"}));
    EXPECT_TRUE(e->SpeedButton3->isEnabled());
    // The next number is 14, one past the highest.
    EXPECT_EQ(e->Edit1->text(), QStringLiteral("14"));
}

TEST_F(StationTest, HistoryOfALongOrderOpensOnItsNewestPageAndGrowsAsItIsScrolled)
{
    // Order 1021 has its 3 demo weighings and 450 more.
    db->exec(QStringLiteral(
        "INSERT INTO norda_pec.pesagem_desossa (id_pesagem_desossa, numero, id_ordem_producao, peso, sequencial_produto)"
        " SELECT 96000 + n, 10 + n, 1021, 50, 1 FROM generate_series(1, 450) n;"));
    auto *e = abreNaBalanca();
    const int pagina = TotaisEstacao::LinhasPorPagina;
    EXPECT_EQ(e->modeloPrincipal->rowCount(), pagina);
    // 10 + 450 = 460 is the highest number.
    EXPECT_EQ(e->totais.Q_Principal.asInteger("NUMERO"), 460);   // the newest is the current row
    // The totals count every weighing, not the page.
    EXPECT_EQ(e->totais.Q_Total.asInteger("QTDE_REGISTRADA_PRODUTO"), 453);

    // Each scroll to the bottom reads one more page, until the oldest weighing is in.
    QList<int> vistos, esperados;
    // Expected sizes grow by one page up to 453, plus one more 453 for a scroll that finds nothing
    // new; with a page of 200 they would be 200, 400, 453, 453.
    for (int linhas = pagina; linhas < 453;) {
        linhas = std::min(linhas + pagina, 453);
        esperados << linhas;
    }
    esperados << 453;
    for (int vez = 0; vez < esperados.size(); ++vez) {
        e->DBGrid1->scrollToBottom();
        QCoreApplication::processEvents();
        vistos << e->modeloPrincipal->rowCount();
    }
    EXPECT_EQ(vistos, esperados);
    const Query &h = e->totais.Q_Principal;
    // Row 452, the last, is the oldest demo weighing, number 1.
    EXPECT_EQ(h.valueAt(452, h.fieldIndex("NUMERO")).toLongLong(), 1);   // the oldest, last
    EXPECT_EQ(e->DBGrid1->model()->index(452, h.fieldIndex("NUMERO")).data().toString(), QStringLiteral("1"));

    // A refresh after a weighing starts again from the newest page.
    e->AtualizaGrids();
    EXPECT_EQ(e->modeloPrincipal->rowCount(), pagina);
}

TEST_F(StationTest, LotSearchOffersTheUsersLotsOfTheChosenSpeciesAndFillsTheLot)
{
    // Yield control on, the order's family 1. The bubaline lot is left to a login row that a
    // LIKE match would take for every user; the leftovers lot is stored with the login in upper case.
    db->exec(QStringLiteral("UPDATE norda.config_norda SET utiliza_rendimento = 1;"
                            "UPDATE norda_pcp.tabela_pcp SET id_familia = 1 WHERE id_tabela_pcp = 102;"
                            "INSERT INTO norda_pcp.familia_lote (id_parametro_lote, id_familia) VALUES (3, 1);"
                            "DELETE FROM norda_pcp.parametro_lote_usuario WHERE id_parametro_lote = 2;"
                            "INSERT INTO norda_pcp.parametro_lote_usuario (id_parametro_lote, usuario) VALUES (2, '%');"
                            "UPDATE norda_pcp.parametro_lote_usuario SET usuario = upper(usuario) WHERE id_parametro_lote = 3;"));
    auto *e = abreNaBalanca();
    ASSERT_TRUE(e->SpeedButton12->isEnabled());
    struct Caso {
        int especie;
        QStringList lotes;
    };
    // Species 1 offers DES-01 and SOB-01, species 2 only SOB-01: the '%' login row must not match
    // every user, while the upper-case login still matches. The lists are sorted, as oferecidos
    // is.
    const Caso casos[] = {{1, {"DES-01", "SOB-01"}}, {2, {"SOB-01"}}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.especie);
        const int linha = e->DBLookupComboBox1->findData(qlonglong(c.especie));
        ASSERT_GE(linha, 0);
        e->DBLookupComboBox1->setCurrentIndex(linha);
        QStringList oferecidos;
        watcher.outraJanela = [&](QDialog *d) {
            auto *p = qobject_cast<TF_PesquisaGlobal5 *>(d);
            ASSERT_NE(p, nullptr);
            oferecidos.clear();   // the watcher may see the window again while it closes
            for (int r = 0; r < p->Query.recordCount(); ++r)
                oferecidos << p->Query.valueAt(r, 0).toString();
            oferecidos.sort();
            // The operator takes the row of the leftovers lot.
            for (int r = 0; r < p->Query.recordCount(); ++r)
                if (p->Query.valueAt(r, 0).toString() == QLatin1String("SOB-01"))
                    p->DBGrid1->setCurrentIndex(p->DBGrid1->model()->index(r, 0));
            // Accepting with SOB-01 current makes the station fill Edit4 and check it like a typed
            // lot.
            d->accept();
        };
        e->Edit4->clear();
        e->Label16->clear();
        ativa();
        // F3 in the lot field opens the search.
        QTest::keyClick(e->Edit4, Qt::Key_F3);
        QCoreApplication::processEvents();
        EXPECT_EQ(oferecidos, c.lotes) << oferecidos.join(QLatin1Char(',')).toStdString();
        // The chosen lot is checked and described like a typed one.
        EXPECT_EQ(e->Edit4->text(), QStringLiteral("SOB-01"));
        EXPECT_EQ(e->Label16->text(), QStringLiteral("Sobras de produção"));
    }
}

TEST_F(StationTest, OpenLotGroupedCodesListTheProductsUnweighedUnitsAndFeedTheLabelField)
{
    auto *e = abreNaBalanca();
    e->Edit3->clear();
    // With the product empty, btnOpClick only warns.
    e->btnOpClick();
    EXPECT_THAT(watcher.textos(), testing::Contains(QStringLiteral("Atenção! É necessário informar o produto. ")));

    // Two units of a reading-moved product on planning table 102, one already weighed, one of another product.
    db->exec(QStringLiteral(
        "UPDATE norda_ven.produto SET forma_movimentacao = 'L' WHERE sequencial_produto = 1;"
        "INSERT INTO norda_pcp.lote_entrada (id_lote_entrada, numero_caixa, sequencial_produto, peso, data_producao,"
        " id_tabela_pcp) VALUES"
        " (97001, 'X97001', 1, 10.5, DATE '2026-12-01', 102), (97002, 'X97002', 1, 2.25, DATE '2026-12-01', 102),"
        " (97003, 'X97003', 1, 4, DATE '2026-12-01', 102), (97004, 'X97004', 2, 8, DATE '2026-12-01', 102);"
        "INSERT INTO norda_pec.pesagem_desossa (id_pesagem_desossa, numero, id_ordem_producao, peso, sequencial_produto,"
        " id_lote_entrada) VALUES (97101, 50, 1021, 4, 1, 97003);"));
    QStringList linhas;
    QStringList lidos;
    GanchosTeste::aoLer = [&](const QString &codigo) { lidos << codigo; };
    watcher.outraJanela = [&](QDialog *d) {
        auto *p = qobject_cast<TF_PesquisaGlobal5 *>(d);
        ASSERT_NE(p, nullptr);
        linhas.clear();
        for (int r = 0; r < p->Query.recordCount(); ++r) {
            linhas << QStringList{p->Query.valueAt(r, 0).toString(), p->Query.valueAt(r, 2).toString(),
                                  p->Query.valueAt(r, 3).toString()}
                          .join('|');
            // The row whose fourth column starts with "OP" is made current before accepting.
            if (p->Query.valueAt(r, 3).toString().startsWith(QLatin1String("OP")))
                p->DBGrid1->setCurrentIndex(p->DBGrid1->model()->index(r, 0));
        }
        d->accept();
    };
    e->Edit3->setText(QStringLiteral("1001"));
    e->btnOpClick();
    GanchosTeste::aoLer = nullptr;
    // Besides the demo plant's received units, the two unweighed units of planning table 102.
    EXPECT_THAT(linhas, testing::Contains(QStringLiteral("102|12.750|OP00000010200001001")));
    // The units themselves are not listed, only their grouped code.
    EXPECT_FALSE(linhas.join(' ').contains("X9700"));
    EXPECT_EQ(e->Edit6->text(), QStringLiteral("OP00000010200001001"));
    // The chosen code reaches LeituraCodigoBarras exactly once.
    EXPECT_EQ(lidos, QStringList{"OP00000010200001001"});
}

TEST_F(StationTest, ProductWithoutGrossWeightPlansNoPieces)
{
    db->exec(QStringLiteral("UPDATE norda_ven.produto SET peso_bruto = 0 WHERE sequencial_produto = 1;"));
    auto *e = abreNaBalanca();
    const Query &t = e->totais.Q_Total;
    ASSERT_FALSE(t.isEmpty());
    EXPECT_EQ(t.asInteger("QTDE_A_PRODUZIR_PRODUTO"), 0);
    // No pieces planned, so the demo's three weighings leave 0 − 3 = −3.
    EXPECT_EQ(t.asInteger("QTDE_RESTANTE_PRODUTO"), -3);   // the demo's three weighings
    EXPECT_EQ(t.asWeight("PESO_A_PRODUZIR_PRODUTO"), *Weight::parse(u"2000"));
}

TEST_F(StationTest, OrdersCountedInUnitsPlanPiecesAndWeightFromTheGrossWeight)
{
    // Order 1022: 40 units of product 1002 (70 kg).
    abreLista();
    preparaTerminal();
    auto *e = abreEstacao(1022);
    const Query &t = e->totais.Q_Total;
    ASSERT_FALSE(t.isEmpty());
    EXPECT_EQ(t.asInteger("QTDE_A_PRODUZIR_PRODUTO"), 40);
    // 40 units × 70 kg = 2800 kg.
    EXPECT_EQ(t.asWeight("PESO_A_PRODUZIR_PRODUTO"), *Weight::parse(u"2800"));
    EXPECT_EQ(t.asString("UNIDADE_REGISTRADA_PRODUTO"), QStringLiteral("UN"));   // "UN" is above "PC"
}

TEST_F(StationTest, LogRowCarriesTheHistoryRowTheMessageAndTheStationsUser)
{
    db->exec(QStringLiteral("INSERT INTO norda_pec.pesagem_desossa (id_pesagem_desossa, numero, id_ordem_producao, peso,"
                            " sequencial_produto) VALUES (95301, 20, 1021, 10, 1), (95302, 21, 1021, 11, 1);"));
    auto *e = abreNaBalanca();
    // 300 characters, of which the log keeps 250. The row must carry the newest history row,
    // 95302, and the station's user.
    e->Mensagem = QString(300, QLatin1Char('x'));
    e->GravaLog();
    const QString linha = db->scalar(QStringLiteral(
        "SELECT id_pesagem_desossa || '|' || id_ordem_producao || '|' || liberacao || '|' || length(descricao) || '|' || username"
        " FROM norda_pec.pesagem_desossa_log WHERE id_ordem_producao = 1021 ORDER BY id_pesagem_desossa_log DESC LIMIT 1")).toString();
    EXPECT_EQ(linha, QStringLiteral("95302|1021|1|250|") + e->Usuario_conectado);
}

TEST_F(StationTest, OrderSwitchMovesTheListAndEverythingReadFromTheOrder)
{
    db->exec(QStringLiteral("INSERT INTO norda_pec.pesagem_desossa (id_pesagem_desossa, numero, id_ordem_producao, peso,"
                            " sequencial_produto) VALUES (95401, 5, 1022, 70, 2);"));
    auto *e = abreNaBalanca();
    digitaProduto(QStringLiteral("1001"));
    const int i = e->cmbOrdemProducao->findData(1022);
    ASSERT_GE(i, 0);
    e->cmbOrdemProducao->setCurrentIndex(i);
    // setCurrentIndex alone does not emit activated, so it is emitted by hand as a user's choice
    // would emit it.
    emit e->cmbOrdemProducao->activated(i);
    QCoreApplication::processEvents();
    EXPECT_EQ(e->estacao().idOrdemProducao, 1022);
    EXPECT_EQ(e->estacao().codigoProdutoOrdem, QStringLiteral("1002"));
    EXPECT_EQ(lista->ordem("ID_ORDEM_PRODUCAO").toLongLong(), 1022);
    // Order 1022 holds the demo weighing and number 5, so the next is 6; the product field is
    // cleared.
    EXPECT_EQ(e->Edit1->text(), QStringLiteral("6"));
    EXPECT_TRUE(e->Edit3->text().isEmpty());
    EXPECT_EQ(e->totais.Q_Principal.recordCount(), 2);   // the demo's weighing and this one
    EXPECT_EQ(e->totais.Q_Principal.asInteger("ID_ORDEM_PRODUCAO"), 1022);
}

TEST_F(StationTest, MarkingTheOrderInProductionNeverReopensAClosedOrder)
{
    auto *e = abreNaBalanca();
    struct Caso { const char *antes; const char *depois; };
    // 'A' stays 'A'; 'E' becomes 'P'.
    for (const Caso &c : {Caso{"A", "A"}, Caso{"E", "P"}}) {
        db->exec(QStringLiteral("UPDATE norda_pcp.ordem_producao SET situacao = '%1' WHERE id_ordem_producao = 1021")
                     .arg(QLatin1String(c.antes)));
        // Cleared each round so TestaNumeracaoPecas tries the update again.
        e->AtualizouOrdem = false;
        e->TestaNumeracaoPecas();
        EXPECT_EQ(db->scalar("SELECT situacao FROM norda_pcp.ordem_producao WHERE id_ordem_producao = 1021").toString(),
                  QLatin1String(c.depois));
    }
}

TEST_F(StationTest, ClosingTheStationRollsBackAnOpenTransaction)
{
    auto *e = abreNaBalanca();
    Database &banco = TDataModule_Library::instance()->Database1;
    // An open transaction holding an uncommitted log row. Closing must roll it back, drop the row
    // and close the scale port.
    banco.startTransaction();
    TotaisEstacao::Log log;
    log.data = QDateTime::currentDateTime();
    log.username = QStringLiteral("teste");
    log.descricao = QStringLiteral("não gravar");
    log.idOrdemProducao = 1021;
    TotaisEstacao::GravaLog(log);
    QTest::mouseClick(e->B_Sair, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(e->isVisible());
    EXPECT_FALSE(banco.inTransaction());
    EXPECT_EQ(db->scalar("SELECT count(*) FROM norda_pec.pesagem_desossa_log WHERE descricao = 'não gravar'").toInt(), 0);
    EXPECT_FALSE(e->dispositivos.ComPortBalanca() && e->dispositivos.ComPortBalanca()->conectado());
}

TEST_F(StationTest, ClosedRawMaterialLotLocksTheStationAndIgnoresFunctionKeys)
{
    // Production control off and the order's situacao 'A': the station warns, locks its inputs and
    // keeps exit enabled.
    db->exec(QStringLiteral("UPDATE norda_pcp.parametros SET utiliza_controle_producao = 0;"
                            "UPDATE norda_pcp.ordem_producao SET situacao = 'A' WHERE id_ordem_producao = 1021;"));
    auto *e = abreNaBalanca();
    EXPECT_TRUE(watcher.textos().contains(QStringLiteral("Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! ")))
        << watcher.textos().join("|").toStdString();
    EXPECT_TRUE(e->Edit3->isReadOnly());   // the inputs are locked
    EXPECT_TRUE(e->B_Sair->isEnabled());
    const int vistos = watcher.vistos.size();
    tecla(Qt::Key_F1);
    tecla(Qt::Key_F5);
    // F1 and F5 show no message and confirm nothing.
    EXPECT_EQ(watcher.vistos.size(), vistos);
    EXPECT_EQ(GanchosTeste::confirmacoes, 0);
}

TEST_F(StationTest, FunctionKeysRunTheirOperations)
{
    auto *e = abreNaBalanca();
    tecla(Qt::Key_F5);   // F5 confirms even while its button is disabled
    EXPECT_EQ(GanchosTeste::confirmacoes, 1);
    tecla(Qt::Key_F1);
    EXPECT_TRUE(e->leitura.Pesando);
    tecla(Qt::Key_F2);   // switches reading off and goes to the product
    EXPECT_FALSE(e->b_Liga->isChecked());
    EXPECT_EQ(e->SpeedButton10->text(), QStringLiteral("F1-&Abrir"));
    EXPECT_EQ(e->focusWidget(), e->Edit3);
    tecla(Qt::Key_F3);
    EXPECT_EQ(e->focusWidget(), e->Edit3);   // F3 in the product field is its search
    e->DBLookupComboBox2->setFocus();
    tecla(Qt::Key_F3);
    // From DBLookupComboBox2, F3 goes to combo 1, F4 to combo 2, F6 to combo 3, and Ctrl+F3 back
    // to the product.
    EXPECT_EQ(e->focusWidget(), e->DBLookupComboBox1);
    tecla(Qt::Key_F4);
    EXPECT_EQ(e->focusWidget(), e->DBLookupComboBox2);
    tecla(Qt::Key_F6);
    EXPECT_EQ(e->focusWidget(), e->DBLookupComboBox3);
    tecla(Qt::Key_F3, Qt::ControlModifier);
    EXPECT_EQ(e->focusWidget(), e->Edit3);
    const bool antes = e->CheckBox2->isChecked();
    tecla(Qt::Key_F12);
    // F12 toggles CheckBox2.
    EXPECT_NE(e->CheckBox2->isChecked(), antes);
}

// Stock control version 2: the mode is never chosen by hand and the lot never typed; an
// ordinary order's product comes only from a label, a reprocessing order's product is typed
// and the order item's reading requirements set the mode.
TEST_F(StationTest, StockControlVersion2LocksTheInputsAndTakesTheModeFromTheOrderItem)
{
    // An ordinary (not reprocessing) order first.
    db->exec("UPDATE norda.config_norda SET versao_controle_estoque = 2;"
             "UPDATE norda_pcp.tabela_pcp SET operacao = 'C' WHERE id_tabela_pcp = 102");
    // Ordinary order (operacao 'C'): the mode selector is hidden, lot and product are read-only,
    // and their search buttons are disabled.
    auto *e = abreNaBalanca();
    ASSERT_FALSE(e->recusada());
    EXPECT_EQ(e->versaoControleEstoque, 2);
    EXPECT_FALSE(e->cxRadioGroup1->isVisible());
    EXPECT_TRUE(e->Edit4->isReadOnly());
    EXPECT_FALSE(e->SpeedButton12->isEnabled());
    EXPECT_TRUE(e->Edit3->isReadOnly());
    EXPECT_FALSE(e->SpeedButton1->isEnabled());
    estacao.reset();
    lista.reset();

    // Reprocessing (operacao 'R'): the product can be typed again.
    db->exec("UPDATE norda_pcp.tabela_pcp SET operacao = 'R' WHERE id_tabela_pcp = 102");
    abreLista();
    preparaTerminal();
    e = abreEstacao(1021);
    ASSERT_FALSE(e->recusada());
    EXPECT_FALSE(e->Edit3->isReadOnly());
    EXPECT_TRUE(e->SpeedButton1->isEnabled());
    struct Caso { int ignoraLeitura; int ignoraPesagem; int modo; };
    // Neither flag: reader with scale. Weighing ignored: reader only. Reading ignored: scale. The
    // reader-confirm button shows unless reading is ignored.
    const Caso casos[] = {
        {0, 0, RegrasModoEntrada::LeitorBalanca},
        {0, 1, RegrasModoEntrada::Leitor},
        {1, 0, RegrasModoEntrada::Balanca},
    };
    for (const Caso &c : casos) {
        db->exec(QStringLiteral("UPDATE norda_pcp.ordem_producao SET ignora_leitura_etiqueta = %1,"
                                " ignora_pesagem_conferencia = %2 WHERE id_ordem_producao = 1021")
                     .arg(c.ignoraLeitura).arg(c.ignoraPesagem));
        digitaProduto(QStringLiteral("1001"));
        EXPECT_EQ(e->formaEntrada(), c.modo) << c.ignoraLeitura << "/" << c.ignoraPesagem;
        EXPECT_EQ(e->B_ConfLeitor->isVisible(), c.ignoraLeitura != 1) << c.ignoraLeitura << "/" << c.ignoraPesagem;
    }
}

// A product weighed in industrial containers: the container layout replaces the trolley and
// hook-rack tares, the tare is container + rods, the last container of the day is suggested,
// and the reader mode keeps the hook-rack layout.
TEST_F(StationTest, ContainerLayoutTakesTheTareFromTheContainerAndItsRods)
{
    db->exec("UPDATE norda_ven.produto SET utiliza_recipiente_industrial = 1, tara_vara = 0.2 WHERE sequencial_produto = 1");
    auto *e = abreNaBalanca();
    digitaProduto(QStringLiteral("1001"));
    ASSERT_TRUE(e->pnlRecipienteIndustrial->isVisible());
    EXPECT_FALSE(e->pnlTaraGancheira->isVisible());
    // Containers by code: CR01 38.5 kg, CT01 25 kg, CX01 2 kg. The contentor with four rods.
    const int ct01 = e->cmbRecipienteIndustrial->findData(2);
    ASSERT_GE(ct01, 0);
    e->cmbRecipienteIndustrial->setCurrentIndex(ct01);
    emit e->cmbRecipienteIndustrial->activated(ct01);
    e->edtVaras->setFocus();
    e->edtVaras->setValue(4);
    QTest::keyClick(e->edtVaras, Qt::Key_Tab);
    QCoreApplication::processEvents();
    // 25 kg container + 4 × 0.2 rods = 25.800; trolley and hook-rack inputs are zero.
    EXPECT_EQ(e->lblTotalTara->text(), QStringLiteral("25.800"));
    EXPECT_EQ(e->Label19->text(), QStringLiteral("-25.800"));
    EXPECT_EQ(TF_PesagemDesossaDetalhe::pesoDoTexto(e->NumEdit1->text()), Weight());
    EXPECT_EQ(TF_PesagemDesossaDetalhe::pesoDoTexto(e->edtTaraGancheira->text()), Weight());
    e->CheckBox1->setChecked(false);
    if (!e->leitura.Pesando)
        tecla(Qt::Key_F1);
    envia(pacoteBalanca('E', 30000));
    // 30 − 25.8 = 4.200 net.
    EXPECT_EQ(e->Label22->text(), QStringLiteral("4.200"));

    // A weighing of the product today in the small box with two rods: it is suggested next time.
    db->exec("SELECT norda_pec.pkg_pesagem_desossa_incluir_pesagem(p_id_ordem_producao => 1021, p_peso => 20,"
             " p_sequencial_produto => 1, p_forma_entrada => 'B', p_id_recipiente_industrial => 1, p_peso_recipiente => 2,"
             " p_qtde_vara => 2, p_nome_terminal => 'OUTRA')");
    digitaProduto(QStringLiteral("1001"));
    EXPECT_EQ(e->cmbRecipienteIndustrial->currentData().toInt(), 1);
    EXPECT_EQ(e->edtVaras->value(), 2);
    // The suggested box of 2 kg with 2 rods: 2 + 2 × 0.2 = 2.400.
    EXPECT_EQ(e->Label19->text(), QStringLiteral("-2.400"));

    // Reader mode: the hook-rack layout, whatever the product says.
    escolheModo(RegrasModoEntrada::Leitor);
    ASSERT_EQ(e->formaEntrada(), RegrasModoEntrada::Leitor);
    digitaProduto(QStringLiteral("1001"));
    EXPECT_FALSE(e->pnlRecipienteIndustrial->isVisible());
}

TEST_F(StationTest, CtrlShiftEAsksForACodeInTheReaderModesAndReadsIt)
{
    auto *e = abreNaBalanca();
    QStringList lidos;
    GanchosTeste::aoLer = [&](const QString &c) { lidos << c; };
    struct Caso { int modo; QString resposta; bool pergunta; QStringList lidos; };
    // A question is asked only in the reader modes, 2 and 3, and a blank answer is not read.
    const Caso casos[] = {
        {0, QStringLiteral("20000001"), false, {}},                  // scale mode: no reader, no question
        {2, QStringLiteral("20000001"), true, {QStringLiteral("20000001")}},
        {2, QStringLiteral("   "), true, {}},                         // a blank answer reads nothing
        {3, QStringLiteral("R000000000000611"), true, {QStringLiteral("R000000000000611")}},
    };
    for (const Caso &c : casos) {
        escolheModo(c.modo);
        ASSERT_EQ(e->formaEntrada(), c.modo) << watcher.textos().join("|").toStdString();
        lidos.clear();
        QString pergunta;
        watcher.outraJanela = [&](QDialog *d) {
            if (auto *in = qobject_cast<QInputDialog *>(d)) {
                pergunta = in->windowTitle() + QLatin1Char('|') + in->labelText();
                in->setTextValue(c.resposta);
                in->accept();
            } else {
                d->reject();
            }
        };
        // Ctrl+Shift+E asks for a code in a QInputDialog whose title and label are checked.
        tecla(Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(pergunta, c.pergunta ? QStringLiteral("Entrada da Desossa - Código de Barras|Código de Barras:") : QString())
            << c.modo;
        EXPECT_EQ(lidos, c.lidos) << c.modo;
    }
}

// A workstation with a serial scale and a network scale: each row of the scale
// selector opens its own scale and its packets move the displays. The network
// item still holds a serial path in its port column, so a selector ranked by
// that column instead of the port list's key would open the wrong scale.
TEST_F(StationTest, ScaleSelectorOpensTheScaleOfEachRowOnAMixedWorkstation)
{
    QTcpServer rede;
    ASSERT_TRUE(rede.listen(QHostAddress::LocalHost, 0));
    abreLista();
    preparaTerminal();
    // Item 2 is a network scale on the local server's port, with a serial path left in its port
    // column.
    db->exec(QStringLiteral(
        "INSERT INTO norda_pcp.parametro_balanca_item (id_parametro_balanca_item, id_parametro_balanca, id_balanca, padrao,"
        " comunicacao, ip, ip_porta, porta, detectar_porta_serial, protocolo_captura_peso, caracter_estab, caracter_zerada,"
        " tamanho_string, numero_decimais, inicio_string, fim_string, posicoes_peso, posicoes_estab)"
        " VALUES (2, 1, 5, 0, 'I', '127.0.0.1', %1, '/a/antiga', 0, 0, 'E', 'O', 6, 3, 2, 3, 3, 2)")
                .arg(rede.serverPort()));
    auto *e = abreEstacao(1021);
    ASSERT_FALSE(e->recusada());
    ASSERT_EQ(e->cmbBalanca->count(), 2);
    EXPECT_TRUE(e->cmbBalanca->isEnabled());
    EXPECT_EQ(e->cmbBalanca->currentData().toInt(), 1);   // the default scale first
    EXPECT_EQ(e->cmbBalanca->itemText(1), QStringLiteral("Balança de rede (posições configuradas)"));
    ASSERT_TRUE(e->dispositivos.ComPortBalanca());
    EXPECT_TRUE(e->dispositivos.ComPortBalanca()->conectado());
    EXPECT_EQ(e->dispositivos.ComPortBalanca()->porta(), balanca.path());
    e->CheckBox1->setChecked(false);
    if (!e->leitura.Pesando)
        tecla(Qt::Key_F1);
    envia(pacoteBalanca('O', 2100));
    EXPECT_EQ(e->Label8->text(), QStringLiteral("2.100"));

    // The operator picks the network scale: the serial port closes, the socket
    // connects to that scale and its readings reach the displays.
    e->cmbBalanca->setFocus();
    // Down in the combo selects row 2 as the operator would: the serial port closes and the socket
    // connects to the server's port.
    QTest::keyClick(e->cmbBalanca, Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_EQ(e->cmbBalanca->currentData().toInt(), 2);
    EXPECT_FALSE(e->dispositivos.ComPortBalanca()->conectado());
    EXPECT_TRUE(e->dispositivos.ssClientBalanca()->ativo());
    EXPECT_EQ(e->dispositivos.ssClientBalanca()->peerPort(), rede.serverPort());
    ASSERT_TRUE(EsperaAte([&] { return rede.hasPendingConnections(); }));
    // The server side of the connection, used to send packets as the network scale.
    QTcpSocket *lado = rede.nextPendingConnection();
    if (!e->leitura.Pesando)
        tecla(Qt::Key_F1);
    const int antes = e->leiturasProcessadas();
    lado->write(pacoteBalanca('O', 7350));
    lado->flush();
    ASSERT_TRUE(EsperaAte([&] { return e->leiturasProcessadas() > antes; }, 5000));
    EXPECT_EQ(e->Label8->text(), QStringLiteral("7.350"));

    // A switch to Manual and back reopens the first scale: the selector says so.
    escolheModo(RegrasModoEntrada::Manual);
    escolheModo(RegrasModoEntrada::Balanca);
    // Back in scale mode the first scale is reopened, and the selector shows it.
    EXPECT_EQ(e->cmbBalanca->currentData().toInt(), 1);
    EXPECT_TRUE(e->dispositivos.ComPortBalanca()->conectado());
    EXPECT_FALSE(e->dispositivos.ssClientBalanca()->ativo());
    e->cmbBalanca->setCurrentIndex(1);
    // cmbBalancaClick is called directly after the index is set.
    e->cmbBalancaClick();
    ASSERT_TRUE(e->dispositivos.ssClientBalanca()->ativo());

    // And back to the serial scale.
    e->cmbBalanca->setFocus();
    QTest::keyClick(e->cmbBalanca, Qt::Key_Up);
    QCoreApplication::processEvents();
    EXPECT_EQ(e->cmbBalanca->currentData().toInt(), 1);
    EXPECT_TRUE(e->dispositivos.ComPortBalanca()->conectado());
    EXPECT_EQ(e->dispositivos.ComPortBalanca()->porta(), balanca.path());
    EXPECT_FALSE(e->dispositivos.ssClientBalanca()->ativo());
    if (!e->leitura.Pesando)
        tecla(Qt::Key_F1);
    envia(pacoteBalanca('O', 1500));
    EXPECT_EQ(e->Label8->text(), QStringLiteral("1.500"));
    // No device warnings were raised by any of the switches.
    EXPECT_TRUE(ambiente.avisos.isEmpty()) << ambiente.avisos.join(QLatin1Char('\n')).toStdString();
}

// On the common station screens the history keeps its weight column in view next to the
// totals (on a narrower screen the totals stack each weight under its count).
TEST_F(StationTest, HistoryShowsTheWeightColumnOnTheCommonScreens)
{
    auto *e = abreNaBalanca();
    digitaProduto(QStringLiteral("1001"));
    for (const QSize tamanho : {QSize(1280, 1024), QSize(1600, 1000), QSize(1920, 1080)}) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(tamanho.width()).arg(tamanho.height()).toStdString());
        e->setWindowState(Qt::WindowNoState);
        e->resize(tamanho);
        QTest::qWait(100);   // the window arranges itself for its size on a timer
        e->AtualizaGrids();
        QTest::qWait(100);
        const QHeaderView *h = e->DBGrid1->horizontalHeader();
        const int peso = e->modeloPrincipal->fieldColumn(QStringLiteral("Peso"));
        ASSERT_GE(peso, 0);
        // The right edge of the weight column lies within the viewport, so no horizontal scrolling
        // is needed to see it.
        EXPECT_LE(h->sectionViewportPosition(peso) + h->sectionSize(peso), e->DBGrid1->viewport()->width());
        // The grid keeps at least a third of the window's width.
        EXPECT_GE(e->DBGrid1->width(), tamanho.width() / 3);
    }
}

// Pictures of the station for a person to look at (skipped unless asked for):
//   ENTRADA_SCREENSHOT_DIR=/tmp/shots ./run test -R StationTest.Screenshots
TEST_F(StationTest, Screenshots)
{
    // Without the variable the test is skipped.
    const QString pasta = qEnvironmentVariable("ENTRADA_SCREENSHOT_DIR");
    if (pasta.isEmpty())
        GTEST_SKIP() << "set ENTRADA_SCREENSHOT_DIR";
    QDir().mkpath(pasta);
    auto *e = abreNaBalanca();
    digitaProduto(QStringLiteral("1001"));
    watcher.vistos.clear();
    for (const QSize tamanho : {QSize(1280, 1024), QSize(1600, 1000), QSize(1920, 1080)}) {
        e->setWindowState(Qt::WindowNoState);
        e->resize(tamanho);
        if (!e->leitura.Pesando)
            tecla(Qt::Key_F1);
        e->CheckBox1->setChecked(false);
        // An unstable and then a stable packet at each size, with a picture after each.
        envia(pacoteBalanca('O', 64250));
        QTest::qWait(100);
        EXPECT_TRUE(e->grab().save(QDir(pasta).filePath(QStringLiteral("estacao-instavel-%1x%2.png")
                                                           .arg(tamanho.width()).arg(tamanho.height()))));
        envia(pacoteBalanca('E', 64810));
        QTest::qWait(100);
        EXPECT_TRUE(e->grab().save(QDir(pasta).filePath(QStringLiteral("estacao-estavel-%1x%2.png")
                                                           .arg(tamanho.width()).arg(tamanho.height()))));
    }
}

TEST_F(StationTest, PrintTicketScaleConfirmsEveryPacketAndHidesAutomaticWeighing)
{
    // protocolo_captura_peso 1 on item 1; the station hides automatic weighing and shows the
    // waiting label.
    db->exec(QStringLiteral("UPDATE norda_pcp.parametro_balanca_item SET protocolo_captura_peso = 1 WHERE id_parametro_balanca_item = 1"));
    auto *e = abreNaBalanca();
    EXPECT_FALSE(e->CheckBox1->isVisible());
    EXPECT_FALSE(e->CheckBox1->isChecked());
    EXPECT_TRUE(e->lblAguardandoPesagem->isVisible());
    EXPECT_TRUE(e->B_Confirma->isEnabled());
    // Reading closed or a packet that cannot be read: the ticket still asks for a confirmation.
    envia(QByteArray("\x02" "E??????\x03"));
    EXPECT_EQ(GanchosTeste::confirmacoes, 1);
    tecla(Qt::Key_F1);
    // With reading open, a readable packet confirms again and shows 12.345.
    envia(pacoteBalanca('E', 12345));
    EXPECT_EQ(GanchosTeste::confirmacoes, 2);
    EXPECT_EQ(e->Label8->text(), QStringLiteral("12.345"));
}
