// Reading labels at the station: the decoder and the refusal rules as plain
// classes driven by tables of cases, and the reading wired into a station on
// the demo plant with a test confirmation.
#include "ListaSupport.h"
#include "devices/DeviceTestSupport.h"

#include "data/Decimal.h"
#include "data/ErrorGuard.h"
#include "data/Query.h"
#include "data/TDataModule_Library.h"
#include "data/Transaction.h"
#include "weighing/DataAbateEtiqueta.h"
#include "weighing/DecodificadorCodigoBarras.h"
#include "weighing/EtiquetaRastreabilidade.h"
#include "weighing/GanchosModulo.h"
#include "weighing/LeituraCodigoBarras.h"
#include "weighing/RegrasDespacho.h"
#include "weighing/SelecaoOrdemLeitura.h"
#include "weighing/TF_PesagemDesossaDetalhe.h"
#include "weighing/TF_PesagemDesossaLeituraEtiqueta.h"
#include "weighing/UnidadeEstoque.h"
#include "weighing/ValidacaoMercadoDestino.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

using Tipo = DecodificadorCodigoBarras::Tipo;

// ------------------------------------------------------------------ decoder

namespace {
// Builds a decoder from a fixed table of layouts instead of reading them from the database, so the
// decoder tests need no connection. Each key is the length of the code a layout applies to. Each
// value is a pair of (start position, digit count) spans: the unit number first, then the factory
// digits. An empty second span means that length carries no factory digits. imprimeEmpresa chooses
// whether the factory digits are appended to the unit number.
DecodificadorCodigoBarras decodificadorFixo(bool imprimeEmpresa)
{
    QHash<int, DecodificadorCodigoBarras::Layout> l;
    l[8] = {{1, 8}, {}};
    l[11] = {{1, 8}, {9, 3}};
    l[16] = {{1, 16}, {}};
    l[20] = {{3, 10}, {13, 4}};
    // Worked number: a 12-character code cut from position 5 for 10 digits would need characters 5
    // to 14. So "ABCD12345678" in the third test is refused as an invalid barcode rather than cut
    // short.
    l[12] = {{5, 10}, {}};      // a layout longer than its codes: nothing can be cut
    return DecodificadorCodigoBarras(l, imprimeEmpresa);
}
} // namespace

// Each row gives a raw read and the kind and keys the decoder must report. Surrounding spaces are
// trimmed before the kind is chosen, and an all-blank read is Vazio. The key columns pin down the
// following. A "G" code keeps its whole trimmed text as codigo, and its rack id is the rest after
// the letter, with leading spaces dropped. "P" gives a pallet id. "OP"/"RP" give the nine
// characters after the two-letter prefix.
TEST(LabelDecoder, KindsAndKeys)
{
    // lido is the raw read; the other columns are the expected decode, and an empty string means
    // the field must come back empty.
    struct Caso { const char *lido; Tipo tipo; const char *codigo; const char *gancheira; const char *pallet; };
    const Caso casos[] = {
        {"", Tipo::Vazio, "", "", ""},
        {"   ", Tipo::Vazio, "", "", ""},
        {" 20000001 ", Tipo::Estoque, "20000001", "", ""},
        {"G01001001001", Tipo::Gancheira, "G01001001001", "01001001001", ""},
        {"G  123     ", Tipo::Gancheira, "G  123", "123", ""},
        {"P000123", Tipo::Pallet, "P000123", "", "000123"},
        {"OP00000010200000001", Tipo::PalletAgrupado, "OP00000010200000001", "", "000000102"},
        {"RP00000010200000001", Tipo::PalletAgrupado, "RP00000010200000001", "", "000000102"},
        {"R000000000000111", Tipo::Rastreabilidade, "R000000000000111", "", ""},
        {"R0000000000001A1", Tipo::Rastreabilidade, "R000000000000111", "", ""},
        {"R0000000000001B3", Tipo::Rastreabilidade, "R000000000000123", "", ""},
        {"R0000000000001A", Tipo::Rastreabilidade, "R0000000000001A", "", ""},   // 15 characters: left as read
    };
    // The fixed decoder without factory digits; these rows do not depend on the layouts, only on
    // the prefixes and lengths.
    const DecodificadorCodigoBarras d = decodificadorFixo(false);
    for (const Caso &c : casos) {
        const auto r = d.decodifica(QString::fromUtf8(c.lido));
        // Streaming the raw read into each expectation names the failing row, because all rows
        // share one loop.
        EXPECT_EQ(r.tipo, c.tipo) << c.lido;
        EXPECT_EQ(r.codigo, QString::fromUtf8(c.codigo)) << c.lido;
        EXPECT_EQ(r.idGancheira, QString::fromUtf8(c.gancheira)) << c.lido;
        EXPECT_EQ(r.idPallet, QString::fromUtf8(c.pallet)) << c.lido;
    }
}

// A traceability code has 16 characters. They are "R", thirteen digits of the slaughter record,
// one side character and one piece digit. In "R0000000000123A2" that gives record 123, side 1 (A)
// and piece 2. Bad parts are refused with a text and a source code, and only the parts that could
// be read are filled. A bad side leaves banda 0, a bad piece leaves tipoPeca 0, and a non-numeric
// record leaves the record 0. A wrong length fills nothing.
TEST(LabelDecoder, TraceabilityLabelsGiveCarcassSideAndPieceOrTheirRefusal)
{
    // registro, banda and peca are the expected numeric parts; recusa is the expected refusal
    // text, empty when the code must be accepted, and fonte the number that must travel with it.
    struct Caso { const char *lido; qlonglong registro; int banda; int peca; const char *recusa; int fonte; };
    const Caso casos[] = {
        {"R000000000000111", 1, 1, 1, "", 0},
        {"R0000000000123A2", 123, 1, 2, "", 0},
        {"R9999999999999B3", 9999999999999LL, 2, 3, "", 0},
        {"R0000000000001C1", 1, 0, 1, "Código de Barras com Banda (C) Inválida!", 23},
        {"R000000000000114", 1, 1, 0, "Código de Barras com Origem (4) Inválida!", 23},
        {"R00000000000X111", 0, 1, 1, "Registro Abate(00000000000X1) Inválido!", 20},
        {"R00000000000011", 0, 0, 0, "Etiqueta inválida!", 27},
        {"R0000000000000111", 0, 0, 0, "Etiqueta inválida!", 27},
    };
    const DecodificadorCodigoBarras d = decodificadorFixo(false);
    for (const Caso &c : casos) {
        const auto r = d.decodifica(QString::fromUtf8(c.lido));
        EXPECT_EQ(r.idRegistroAbate, c.registro) << c.lido;
        EXPECT_EQ(r.banda, c.banda) << c.lido;
        EXPECT_EQ(r.tipoPeca, c.peca) << c.lido;
        // An empty recusa string means the case expects no refusal, so the optional must be empty.
        if (*c.recusa) {
            // ASSERT stops this iteration before dereferencing the refusal, which would be invalid
            // if it were missing.
            ASSERT_TRUE(r.recusaRastreabilidade) << c.lido;
            EXPECT_EQ(r.recusaRastreabilidade->texto, QString::fromUtf8(c.recusa));
            EXPECT_EQ(r.recusaRastreabilidade->fonte, c.fonte);
        } else {
            EXPECT_FALSE(r.recusaRastreabilidade) << c.lido;
        }
    }
    // A 16-character label is also the number of the unit it stands for, after its side became a digit.
    EXPECT_EQ(d.decodifica(QStringLiteral("R0000000000009A1")).numeroCaixa, QStringLiteral("R000000000000911"));
}

// The unit number is cut once from the layout matching the code's length. With imprimeEmpresa, the
// factory span of the same layout is appended. Worked number for the 20-character layout:
// positions 3 to 12 give "1234567890" and positions 13 to 16 give "FFFF". So the printed number is
// "1234567890FFFF" and otherwise "1234567890". Both unit-number refusals carry source 24.
TEST(LabelDecoder, StockLabelNumberIsCutOnceWithTheFactoryDigitsWhenTheCompanyPrintsThem)
{
    struct Caso { bool imprime; const char *lido; const char *numero; const char *recusa; };
    const Caso casos[] = {
        {false, "20000001", "20000001", ""},
        {true, "20000001", "20000001", ""},                 // no factory item for 8 characters
        {false, "20000001001", "20000001", ""},
        {true, "20000001001", "20000001001", ""},
        {false, "XX1234567890FFFF0000", "1234567890", ""},
        {true, "XX1234567890FFFF0000", "1234567890FFFF", ""},
        {false, "123", "", "Etiqueta Inexistente!"},        // no layout for 3 characters
        {false, "ABCD12345678", "", "Código de Barras Inválido!"},
    };
    for (const Caso &c : casos) {
        // A fresh decoder per row, because imprimeEmpresa is fixed at construction and changes
        // from row to row.
        const auto r = decodificadorFixo(c.imprime).decodifica(QString::fromUtf8(c.lido));
        EXPECT_EQ(r.numeroCaixa, QString::fromUtf8(c.numero)) << c.lido << " " << c.imprime;
        if (*c.recusa) {
            ASSERT_TRUE(r.recusaNumero) << c.lido;
            EXPECT_EQ(r.recusaNumero->texto, QString::fromUtf8(c.recusa));
            EXPECT_EQ(r.recusaNumero->fonte, 24);
        } else {
            EXPECT_FALSE(r.recusaNumero) << c.lido;
        }
    }
}

// ------------------------------------------------------------------ stock label rules

namespace {
// A stock unit that passes every rule in RegrasEtiquetaEstoque with a default Situacao. Each case
// below changes only one thing, so the refusal it expects belongs to that one change. Today is
// 15/12 and the unit expires on 20/12. Its SIF matches the order's, and it holds 1 piece against a
// rack maximum of 12.
UnidadeEstoque unidadeBoa()
{
    UnidadeEstoque u;
    u.existe = true;
    u.idLoteEntrada = 1;
    u.numeroCaixa = QStringLiteral("20000001");
    u.codigoProduto = QStringLiteral("1001");
    u.descProduto = QStringLiteral("Traseiro");
    u.peso = Weight::fromGrams(62400);
    u.quantidade = 1;
    // A movement kind other than "DEV" with liberado 1 keeps the open-return rule out of the way;
    // the "open return" case sets both "DEV" and 0.
    u.especieMovimento = QStringLiteral("QUA");
    u.liberado = 1;
    // hoje is part of the unit, so expiry is judged against this fixed date and not the clock; the
    // tests stay stable on any day.
    u.hoje = QDate(2026, 12, 15);
    u.dataValidade = QDate(2026, 12, 20);
    u.codigoSif = QStringLiteral("1234");
    u.sifOrdem = QStringLiteral("1234");
    u.pecasMaximaGancheira = 12;
    // With bloqueiaVencida 0 the expiry check does not refuse, as the "expired, line does not
    // block" case shows.
    u.bloqueiaVencida = 1;
    return u;
}
} // namespace

// The table runs each case through verifica on a fresh unit and situation. A null recusa means
// accepted; otherwise both the text and its source number must match. Some cases show that a
// change which alone would refuse is let through by another field. A rack id is allowed while
// lendoGancheira. A zero weight is allowed with operacao "R". Another product is allowed with
// reclasProdutos, and a different slaughter date is allowed when exigeDataAbateIgual is false.
TEST(StockLabelRules, RefusalsInTheOrderTheOperatorMeetsThem)
{
    using U = UnidadeEstoque;
    using S = RegrasEtiquetaEstoque::Situacao;
    // muda edits the good unit and the default situation in place, so one case can touch both
    // sides of the check.
    struct Caso { const char *nome; std::function<void(U &, S &)> muda; QString recusa; int fonte; };
    // A QList rather than a plain array, because the std::function member makes the aggregate
    // unsuitable for brace-initialised C arrays of mixed lambdas.
    const QList<Caso> casos = {
        {"accepted", [](U &, S &) {}, QString(), 0},
        {"no unit", [](U &u, S &) { u.existe = false; }, "Etiqueta Inexistente!", 24},
        {"on a hook rack", [](U &u, S &) { u.idGancheira = "01001001001"; },
         "Operação não permitida.\r A Etiqueta lida pertence à Gancheira 01001001001 !", 24},
        {"hook rack while reading it", [](U &u, S &s) { u.idGancheira = "01001001001"; s.lendoGancheira = true; }, QString(), 0},
        {"open return", [](U &u, S &) { u.especieMovimento = "DEV"; u.liberado = 0; },
         "Operação não permitida! Esta etiqueta é de origem \"Devolução\" e a mesma encontra-se em aberto! "
         "É necessário concluir a Devolução para efetuar a saida desta etiqueta!", 20},
        {"no traceability origin", [](U &u, S &) { u.idRecepcaoItemRastreadoOrdem = 7; },
         "Operação não permitida! Etiqueta lida não possui o Rastreio informado !", 20},
        {"other traceability origin", [](U &u, S &) { u.idRecepcaoItemRastreadoOrdem = 7; u.idRastreioOrigem = 8; },
         "Operação não permitida! Rastreio da Ordem de Produção esta divergente do rastreio da etiqueta Lida ( 8 ) !", 20},
        {"cold-loss quarter in reader mode", [](U &u, S &s) { u.utilizaQuebraFrio = 1; u.idQuarteio = 3; s.formaEntrada = 2; },
         "Essa etiqueta de quarteio só pode ser lida na opção Leitor/Balança!", 18},
        {"other SIF", [](U &u, S &s) { u.codigoSif = "999"; s.idOrdemSessao = 1021; s.idTabelaPcpSessao = 102; },
         "Não é permitido gravar o SIF 999!\rO lote de Matéria-Prima 1021, da Ordem de Produção 102 pertence ao SIF 1234!", 25},
        {"already weighed", [](U &u, S &) { u.jaPesada = true; }, "Etiqueta já lida na Desossa!", 24},
        {"expired", [](U &u, S &) { u.dataValidade = QDate(2026, 12, 14); },
         "Operação não permitida! Produto com data validade vencida (14/12/2026)! Verifique!", 20},
        {"expired on a pallet", [](U &u, S &s) { u.dataValidade = QDate(2026, 12, 14); s.lendoPallet = true; },
         "Operação não permitida! Produto com data validade vencida (14/12/2026) dentro deste Pallet! Verifique!", 20},
        {"expires today", [](U &u, S &) { u.dataValidade = u.hoje; }, QString(), 0},
        {"expired, line does not block", [](U &u, S &) { u.dataValidade = QDate(2026, 1, 1); u.bloqueiaVencida = 0; }, QString(), 0},
        {"blocked with a reason", [](U &u, S &) { u.bloqueado = 1; u.mensagemBloqueio = "motivo"; }, "motivo", 20},
        {"blocked without history", [](U &u, S &) { u.bloqueado = 1; },
         "Operação não permitida! Esse produto foi bloqueado pelo processo de Bloqueio Produção dentro deste Pallet! Verifique!", 20},
        {"returns warehouse", [](U &u, S &) { u.almoxarifadoDevolucao = true; u.nomeAlmoxarifadoDevolucao = "DEVOL"; },
         "Operação não Permitida! Etiqueta se Encontra no Almoxarifado Devolução: \"DEVOL\".\r"
         " É Necessário Finalizar o Controle de Qualidade para Transferir esta Etiqueta para o Almoxarifado de Produção!", 18},
        {"other reception", [](U &u, S &) { u.idRecepcaoProdutoOrdem = 2; u.idRecepcaoProduto = 1; },
         "Esta etiqueta possui entrada de Recepção Física (1) e a matéria-prima Informada está com à ( 2) ", 12},
        {"no reception", [](U &u, S &) { u.idRecepcaoProdutoOrdem = 2; },
         "Esta etiqueta não possui entrada de Recepção Física e a matéria-prima está com a Recepção ( 2) ", 12},
        {"other product", [](U &, S &s) { s.codigoProdutoCampo = "1002"; },
         "Etiqueta não pertence ao produto selecionado! Etiqueta do produto 1001 - Traseiro", 18},
        {"other product kept by reclassification", [](U &, S &s) { s.codigoProdutoCampo = "1002"; s.reclasProdutos = 1; }, QString(), 0},
        {"weight zero", [](U &u, S &) { u.peso = Weight(); },
         "Atenção, peso do produto não pode ser menor ou igual a zero! Verifique!", 20},
        {"weight zero, direct acceptance", [](U &u, S &s) { u.peso = Weight(); s.operacao = "R"; }, QString(), 0},
        {"pieces at the limit", [](U &u, S &) { u.quantidade = 12; }, QString(), 0},
        {"pieces above the limit", [](U &u, S &) { u.quantidade = 13; },
         "Operação não Permitida! A Quantidade de Peças da Etiqueta é maior que a Quantidade Máxima Configurada nos Parâmetros da Produção.", 20},
        {"other slaughter date", [](U &u, S &s) { u.idRegistroAbate = 5; u.dataAbateRegistro = QDate(2026, 12, 13); s.dataAbateSessao = QDate(2026, 12, 14); },
         "Data de Abate lido(13/12/2026) diferente da Matéria-Prima Informada na OP!", 15},
        {"other slaughter date, not required", [](U &u, S &s) {
             // The same date mismatch as the previous case, but with exigeDataAbateIgual false, so
             // no refusal is expected.
             u.idRegistroAbate = 5; u.dataAbateRegistro = QDate(2026, 12, 13); s.dataAbateSessao = QDate(2026, 12, 14); u.exigeDataAbateIgual = false; },
         QString(), 0},
    };
    for (const Caso &c : casos) {
        UnidadeEstoque u = unidadeBoa();
        RegrasEtiquetaEstoque::Situacao s;
        c.muda(u, s);
        const auto r = RegrasEtiquetaEstoque::verifica(u, s);
        // QString() is null, while an empty literal would not be, so isNull is what separates the
        // accepted rows.
        if (c.recusa.isNull()) {
            // On an unexpected refusal the message prints its text, so a failing row shows which
            // rule fired.
            EXPECT_FALSE(r) << c.nome << ": " << (r ? r->texto.toStdString() : "");
        } else {
            ASSERT_TRUE(r) << c.nome;
            EXPECT_EQ(r->texto, c.recusa) << c.nome;
            EXPECT_EQ(r->fonte, c.fonte) << c.nome;
        }
    }
}

// Under stock control version 2, in "Leitor" mode (formaEntrada 2), the unit must be raw material
// of a started order. Its leftover flag must also match what the order item asks: a leftover item
// needs a leftover label and a normal item a normal one. Every such refusal carries source 20. The
// same unit and situation pass under version 1, which has no such rule.
TEST(StockLabelRules, StockControl2WantsRawMaterialOfAStartedOrderOfTheLeftoverKindItsItemAsks)
{
    using S = RegrasEtiquetaEstoque::Situacao;
    struct Caso { const char *nome; bool materiaPrima; bool itemSobra; int sobraEtiqueta; QString recusa; };
    // The expected texts join the product code and description with no separator ("1001Traseiro");
    // the test pins that exact form.
    const QString naOp = QStringLiteral("Operação não permitida! Na OP 102 foi indicado que a Materia-Prima 1001Traseiro"
                                        " precisa ser do tipo sobra de produção!");
    const QString sobra = QStringLiteral("Operação não permitida! A etiqueta lida é de sobra de produção e na OP 102 foi indicado"
                                         " que a Materia-Prima 1001Traseiro deve ser de produção normal!");
    const Caso casos[] = {
        {"normal item, normal label", true, false, 0, QString()},
        {"leftover item, leftover label", true, true, 1, QString()},
        {"leftover item, normal label", true, true, 0, naOp},
        {"normal item, leftover label", true, false, 1, sobra},
        {"not raw material of a started order",
         false, false, 0, QStringLiteral("Este Produto não está cadastrado como Matéria-Prima em nenhuma das OP Ativas! Verifique!")},
    };
    for (const Caso &c : casos) {
        UnidadeEstoque u = unidadeBoa();
        // sobraProducao 1 marks the label as leftover, 0 as normal production.
        u.sobraProducao = c.sobraEtiqueta;
        S s;
        s.formaEntrada = 2;
        s.versaoControleEstoque = 2;
        s.idTabelaPcpSessao = 102;
        s.materiaPrimaAtiva = c.materiaPrima;
        s.itemSobra = c.itemSobra;
        s.codigoProdutoPesado = QStringLiteral("1001");
        s.descricaoProduto = QStringLiteral("Traseiro");
        const auto r = RegrasEtiquetaEstoque::verifica(u, s);
        // Comparing against a null QString covers both the accepted rows and the refused ones in
        // one expectation.
        EXPECT_EQ(r ? r->texto : QString(), c.recusa) << c.nome;
        if (r)
            EXPECT_EQ(r->fonte, 20) << c.nome;
        // Stock control 1 knows no such rule.
        s.versaoControleEstoque = 1;
        EXPECT_FALSE(RegrasEtiquetaEstoque::verifica(u, s)) << c.nome;
    }
}

// DataAbateEtiqueta::valida refuses only when all four conditions hold. The label has no slaughter
// record, the destinations ask for equal dates, both dates are valid and they differ. Each row
// drops one condition from the refused case. The refusal always names the unit's date, here
// 13/12/2026, one day before the session's.
TEST(StockLabelRules, SlaughterDateOfALabelThatIsNotACarcassQuarter)
{
    const QDate sessao(2026, 12, 14);
    struct Caso { const char *nome; QDate sessao; QDate unidade; bool semRegistro; bool exige; bool recusa; };
    const Caso casos[] = {
        {"other date refused", sessao, sessao.addDays(-1), true, true, true},
        {"same date", sessao, sessao, true, true, false},
        {"order without a date", QDate(), sessao.addDays(-1), true, true, false},
        {"unit without a date", sessao, QDate(), true, true, false},
        {"a carcass quarter is checked by its carcass", sessao, sessao.addDays(-1), false, true, false},
        {"destinations do not ask for it", sessao, sessao.addDays(-1), true, false, false},
    };
    for (const Caso &c : casos) {
        // semRegistroAbate false stands for a carcass quarter, whose date is checked through its
        // carcass elsewhere, so this check stays silent.
        DataAbateEtiqueta d;
        d.dataAbate = c.unidade;
        d.semRegistroAbate = c.semRegistro;
        d.exigeDataAbateIgual = c.exige;
        const auto r = DataAbateEtiqueta::valida(d, c.sessao);
        // ASSERT on the flag first, so the text is read only from a refusal that exists.
        ASSERT_EQ(bool(r), c.recusa) << c.nome;
        if (r) {
            EXPECT_EQ(r->texto, QStringLiteral("Data de Abate lido(13/12/2026) diferente da Matéria-Prima Informada na OP!"));
            EXPECT_EQ(r->fonte, 15);
        }
    }
}

// leituraDesativada turns an order's "ignore reading" flag into its message with the planning
// table number, and returns nothing for 0. ordemNaoPermite reads an EstadoOrdem of yield-control
// flag, situation text, planning table id and situation code. With yield control, a scheduled
// order with a planning table is refused as not started, and a table id of 0 lets it through.
// Without yield control, situation "A" is refused as a closed lot, while "P" passes.
TEST(ReadingRules, OrdersThatReadNoLabelsOrMayNotBeWeighedNow)
{
    EXPECT_EQ(RegrasDespacho::leituraDesativada(1, 102).value_or(QString()),
              QStringLiteral("Leitura de Etiqueta desativada na Ordem de Produção (102) para esta Matéria-Prima!"));
    EXPECT_FALSE(RegrasDespacho::leituraDesativada(0, 102));
    using E = RegrasDespacho::EstadoOrdem;
    struct Caso { const char *nome; E estado; QString recusa; };
    const QString naoIniciada = QStringLiteral("A Ordem de Produção 102 não foi iniciada pelo Controle de Produção! ");
    const QString encerrado = QStringLiteral("Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! ");
    const Caso casos[] = {
        {"yield control, started", {1, "Iniciada", 102, "A"}, QString()},
        {"yield control, scheduled", {1, "Programada", 102, "P"}, naoIniciada},
        {"yield control, no planning table", {1, "Programada", 0, "P"}, QString()},
        {"no yield control, open lot", {0, "Programada", 102, "P"}, QString()},
        {"no yield control, closed lot", {0, "Iniciada", 102, "A"}, encerrado},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(RegrasDespacho::ordemNaoPermite(c.estado).value_or(QString()), c.recusa) << c.nome;
}

// The carcass origin blocks entry only when the line validates origins, the carcass has a
// destination (idDestinoAbate not 0) and the origin is not allowed. The message lists the allowed
// acronyms in parentheses and quotes the ones containing a space, as in (MI,"U E"). With no
// allowed origin, a fixed sentence stands in the parentheses. The block is shown in an error box
// (caixaErro).
TEST(StockLabelRules, CarcassOriginMustBeOneTheOrderAccepts)
{
    OrigemCarcaca o;
    o.validaLinha = true;
    o.idDestinoAbate = 3;
    o.permitida = false;
    o.sigla = "CL";
    o.permitidas = {"MI", "U E"};
    ASSERT_TRUE(o.bloqueio());
    EXPECT_EQ(o.bloqueio()->texto, QStringLiteral("Não é possível fazer a Entrada dessa MP, a procedência da mesma é \"CL\" e não está "
                                                  "permitida para esta Ordem de Produção! Procedências permitidas: (MI,\"U E\")!"));
    EXPECT_TRUE(o.bloqueio()->caixaErro);
    o.permitidas.clear();
    EXPECT_TRUE(o.bloqueio()->texto.endsWith(QStringLiteral("Procedências permitidas: (Nenhuma Procêdencia permitida para essa Ordem de "
                                                            "Produção! Por favor, verifique.)!")));
    // Each lambda lifts one of the three conditions on a copy of the blocked origin; any one of
    // them alone must clear the block.
    for (auto muda : std::vector<std::function<void(OrigemCarcaca &)>>{[](OrigemCarcaca &x) { x.validaLinha = false; },
                                                                        [](OrigemCarcaca &x) { x.permitida = true; },
                                                                        [](OrigemCarcaca &x) { x.idDestinoAbate = 0; }}) {
        OrigemCarcaca livre = o;
        muda(livre);
        EXPECT_FALSE(livre.bloqueio());
    }
}

// ------------------------------------------------------------------ destination-market rules

namespace {
// A carcass that meets every destination-market requirement when no requirement is switched on. It
// has one pH row, 5.50 and not matured, with 30 hours between the chamber's closing and opening
// and result "EX". It has one origin row from "MI" to "UE" that allows it and asks no Chile
// classification, and an age range of 12 to 24 months.
ValidacaoMercadoDestino::Carcaca carcacaBoa()
{
    ValidacaoMercadoDestino::Carcaca c;
    c.existe = true;
    c.idRegistroAbate = 5;
    c.dataAbate = QDate(2026, 12, 13);
    c.sequenciaAbate = "5";
    c.classificacaoChile = "V";
    c.historicoPh = {{"5.50", 0, 30, "1 - Câmara 1", "EX"}};
    // The origin row's fields, by their use below, are the origin's acronym and name, the
    // destination's acronym and name, permitir, exigeClassificacaoChile and the allowed
    // classifications.
    c.procedencias = {{"MI", "Mercado Interno", "UE", "União Europeia", 1, 0, {}}};
    c.idadeMinima = 12;
    c.idadeMaxima = 24;
    return c;
}
} // namespace

// Each case starts from an empty Exigencias, the good carcass and a default Situacao, and switches
// on one requirement or spoils one fact. A null recusa means the carcass must pass. The loop at
// the end checks letraLado: "1" and "A" give A, "2" and "B" give B, and any other value is
// returned unchanged.
TEST(MarketRules, EachRequirementOfTheOrdersDestinations)
{
    using E = ValidacaoMercadoDestino::Exigencias;
    using C = ValidacaoMercadoDestino::Carcaca;
    using S = ValidacaoMercadoDestino::Situacao;
    struct Caso { const char *nome; std::function<void(E &, C &, S &)> muda; QString recusa; int fonte; };
    const QList<Caso> casos = {
        {"no requirement", [](E &, C &, S &) {}, QString(), 0},
        {"reprocessing passes everything", [](E &e, C &c, S &s) { e.dataAbate = 1; c.existe = false; c.loteDesclassificado = "UE"; s.operacaoReprocesso = true; }, QString(), 0},
        {"requirements without a carcass", [](E &e, C &c, S &) { e.ph = 1; c = C(); },
         "A etiqueta lida não foi gerada pela pesagem de Quarteio!\rNão é possível obter dados necessários para validação de exigências "
         "do destino informado nos Itens da Ordem de Venda desta O.P. !\rEsta etiqueta não pode ser lida nesta O.P.!", 16},
        {"disqualified lot", [](E &, C &c, S &) { c.loteDesclassificado = "Chile"; },
         "Operação não permitida!\rEsta carcaça pertence a um lote desclassificado para o Mercado de Destino Chile!", 18},
        {"no origin rows with EU", [](E &, C &c, S &s) { c.procedencias.clear(); s.habilitadoUE = true; },
         "Não está parametrizado as procedências do Mercado Destino Informado nos Itens desta Ordem de Produção.\r"
         "Acesse o cadastro de \"Destino Abate\" e informe as procedências permitidas!!!", 18},
        {"no origin rows without EU", [](E &, C &c, S &) { c.procedencias.clear(); }, QString(), 0},
        {"origin not allowed", [](E &, C &c, S &s) { c.procedencias[0].permitir = 0; s.habilitadoUE = true; },
         "O Mercado Destino \"UE\" - União Europeia da O.V. não permite carcaças habilitada para \"MI\" - Mercado Interno", 18},
        {"Chile classification", [](E &, C &c, S &) { c.procedencias[0].exigeClassificacaoChile = 1; c.procedencias[0].classificacoesPermitidas = {"U"}; },
         "O Mercado Destino \"União Europeia\" da O.V. não permite a Classificação Chile \"V\"", 18},
        {"Chile classification allowed", [](E &, C &c, S &) { c.procedencias[0].exigeClassificacaoChile = 1; c.procedencias[0].classificacoesPermitidas = {"U", "V"}; }, QString(), 0},
        {"slaughter date without the session's", [](E &e, C &, S &) { e.dataAbate = 1; },
         "Operação não Pemitida! É necessário informar a Data de Abate para a Ordem de Produção na Aba \"Lote Matéria-Prima\".", 20},
        {"other slaughter date, export", [](E &e, C &, S &s) { e.dataAbate = 1; e.ordemExportacao = 1; s.dataAbateSessao = QDate(2026, 12, 14); },
         "A data de abate da ordem de produção (14/12/2026) não é a mesma do abate da carcaça (13/12/2026). \r"
         "E o destino informado na Ordem de Venda exige que essas datas sejam iguais!", 20},
        {"other slaughter date, domestic", [](E &e, C &, S &s) { e.dataAbate = 1; s.dataAbateSessao = QDate(2026, 12, 14); },
         "A data de abate da ordem de produção (14/12/2026) não é a mesma do abate da carcaça (13/12/2026). \r"
         "E o destino M.I. exige que essas datas sejam iguais!", 20},
        {"no pH", [](E &e, C &c, S &) { e.ph = 1; c.historicoPh.clear(); },
         "PH não informado para esta Carcaça!\rData Abate: 13/12/2026\rSequência: 5", 22},
        {"pH at the minimum", [](E &e, C &, S &s) { e.ph = 1; e.minimoPh = "5.50"; e.maximoPh = "5.80"; s.habilitadoUE = true; }, QString(), 0},
        {"pH at the maximum", [](E &e, C &c, S &s) { e.ph = 1; e.minimoPh = "5.40"; e.maximoPh = "5.5"; c.historicoPh[0].valor = "5.500"; s.habilitadoUE = true; }, QString(), 0},
        {"pH above", [](E &e, C &c, S &s) { e.ph = 1; e.minimoPh = "5.40"; e.maximoPh = "5.80"; c.historicoPh.append({"5.81", 0, 0, "", ""}); s.habilitadoUE = true; },
         "Esta carcaça não está classificada por PH!\rPH Carcaça = 5.81\rPH Mercado Destino = 5.40 a 5.80", 22},
        {"matured range for a matured first row", [](E &e, C &c, S &s) {
             // The carcass's matured reading 5.90 lies outside the normal range 5.40 to 5.60 but
             // inside the matured range 5.50 to 6.00, and the case expects acceptance.
             e.ph = 1; e.minimoPh = "5.40"; e.maximoPh = "5.60"; e.minimoPhMaturado = "5.50"; e.maximoPhMaturado = "6.00";
             c.historicoPh = {{"5.90", 1, 30, "", ""}, {"5.70", 0, 30, "", ""}}; s.habilitadoUE = true; }, QString(), 0},
        {"not EX without EU", [](E &e, C &c, S &) { e.ph = 1; e.modeloRastreabilidade = 3; c.historicoPh[0].resultado = "NE"; },
         "Esta carcaça não está classificada como \"EX\" - Exportável na Digitação de PH. \r"
         "E o destino informado na Ordem de Venda exige que o PH seja verificado.!!", 20},
        {"not matured", [](E &e, C &, S &) { e.tempoMaturacao = 1; e.qtdeTempoMaturacao = 24; },
         "A Carcaça pertence a uma Câmara que NÃO está marcada como Maturada na Digitação de PH!!", 22},
        {"matured too short", [](E &e, C &c, S &) { e.tempoMaturacao = 1; e.qtdeTempoMaturacao = 36; c.historicoPh[0].maturacao = 1; },
         "A quantidade de tempo de maturação - 36 hora(s) -  é maior que o intervalo entre o fechamento e a abertura da câmara (1 - Câmara 1) - 30 hora(s) -. \r"
         "E o destino informado na Ordem de Venda exige que seja maior ou igual.!!", 20},
        {"matured long enough", [](E &e, C &c, S &) { e.tempoMaturacao = 1; e.qtdeTempoMaturacao = 30; c.historicoPh[0].maturacao = 1; }, QString(), 0},
        {"anomaly", [](E &e, C &c, S &) { e.classificadoAbate = 1; c.motivos = {"10", "11"}; c.siglaMercadoMotivos = "UE"; },
         "Operação não Permitida! Carcaça foi Desclassificada para o Mercado de Destino UE\rMotivo(s) :10 , 11", 18},
        {"anomaly, no requirement, EU", [](E &, C &c, S &s) { c.motivos = {"10"}; c.siglaMercadoMotivos = "UE"; s.habilitadoUE = true; },
         "Operação não Permitida! Carcaça foi Desclassificada para o Mercado de Destino UE\rMotivo(s) :10", 18},
        {"anomaly, no requirement", [](E &, C &c, S &) { c.motivos = {"10"}; }, QString(), 0},
        {"age 12-24 in 0-30", [](E &e, C &, S &) { e.exigenciaCronologia = 1; e.mesMinimoCronologia = 0; e.mesMaximoCronologia = 30; }, QString(), 0},
        {"age 12-24 in 18-30", [](E &e, C &, S &) { e.exigenciaCronologia = 1; e.mesMinimoCronologia = 18; e.mesMaximoCronologia = 30; },
         "Esta carcaça possui uma cronologia(12 - 24) não válida para o Destino da Ordem de Venda que prevê Cronologia de \"18 à 30\". \r"
         "O destino informado na Ordem de Venda exige que a Cronologia seja válida!!", 18},
    };
    for (const Caso &c : casos) {
        E e;
        C carcaca = carcacaBoa();
        S s;
        c.muda(e, carcaca, s);
        const auto r = ValidacaoMercadoDestino::valida(e, carcaca, s);
        // A null recusa separates the rows that must pass from the refused ones; an empty string
        // would not.
        if (c.recusa.isNull()) {
            EXPECT_FALSE(r) << c.nome << ": " << (r ? r->texto.toStdString() : "");
        } else {
            ASSERT_TRUE(r) << c.nome;
            EXPECT_EQ(r->texto, c.recusa) << c.nome;
            EXPECT_EQ(r->fonte, c.fonte) << c.nome;
        }
    }
    // Structured bindings over a braced list of pairs; the first pair fixes the element type for
    // the rest as const char * pairs.
    for (auto [banda, letra] : {std::pair{"1", "A"}, {"A", "A"}, {"2", "B"}, {"B", "B"}, {"AB", "AB"}, {"9", "9"}})
        EXPECT_EQ(ValidacaoMercadoDestino::letraLado(banda), QString::fromUtf8(letra));
}

// ------------------------------------------------------------------ at the station

namespace {
// The module's hooks with a confirmation of the test's own: it remembers the
// label context it was handed and, when asked, claims the unit as the real
// confirmation does (conditional update and its row count, nested in the
// caller's transaction).
struct GanchosLeitura : GanchosModulo
{
    // Static because the station builds its hooks through the factory set in SetUp, so the test
    // cannot hold the instance. confirmadas records, in order, every label context the
    // confirmation was handed.
    static inline QList<EtiquetaEstacao> confirmadas;
    // When true, each confirmation also claims the unit in the database. This lets tests of hook
    // racks see which units were taken and that a refusal undoes them.
    static inline bool reivindica = false;
    // A one-shot callback run inside a confirmation, used to read another code while one is still
    // being confirmed.
    static inline std::function<void(TF_PesagemDesossaDetalhe &)> durante;
    // When true, the module's own confirmation runs instead of this one and nothing is recorded.
    static inline bool confirmacaoReal = false;

    // Records the label and runs the one-shot callback first, then marks that no new weighing is
    // pending. Only when reivindica is set does it cancel the unit's stock row inside a
    // transaction. The update is conditional on cancelado = 0, so a unit already taken affects no
    // row. The confirmation then fails with v_erro set and the transaction uncommitted.
    bool ConfirmaPesagem(TF_PesagemDesossaDetalhe &e) override
    {
        if (confirmacaoReal)
            return GanchosModulo::ConfirmaPesagem(e);
        confirmadas << e.etiqueta;
        if (durante) {
            // The callback is moved out and cleared before it runs. If it reads a code that
            // reaches this method again, it will not run a second time.
            auto f = std::move(durante);
            durante = nullptr;
            f(e);
        }
        e.leitura.Nova_Pesagem = false;
        if (!reivindica)
            return true;
        Database &db = TDataModule_Library::instance()->Database1;
        Transaction t(db);
        // The third argument true makes the setting local to the current transaction, so it lasts
        // only as long as this claim's transaction.
        Query pacote(QStringLiteral("SELECT set_config('pkg_lote_entrada.v_setando_expedido_cancelado', '1', true)"), &db);
        pacote.open();
        Query q(&db);
        q.setSql(QStringLiteral("UPDATE norda_pcp.lote_entrada SET cancelado = 1 WHERE id_lote_entrada = :id AND cancelado = 0"));
        q.setParam(QStringLiteral("id"), e.etiqueta.id_lote_entrada);
        q.execSql();
        // A row count other than 1 means the unit was already cancelled or does not exist;
        // returning before commit leaves nothing of this claim in place.
        if (q.rowsAffected() != 1) {
            e.v_erro = true;
            return false;
        }
        t.commit();
        return true;
    }
};
} // namespace

class LabelReadingStation : public ListaFixture
{
protected:
    void SetUp() override
    {
        ListaFixture::SetUp();
        // The hook fields are static and outlive each test, so they must be reset here or one
        // test's confirmations would leak into the next.
        GanchosLeitura::confirmadas.clear();
        GanchosLeitura::reivindica = false;
        GanchosLeitura::durante = nullptr;
        GanchosLeitura::confirmacaoReal = false;
        GanchosEstacao::setFactory([] { return std::make_unique<GanchosLeitura>(); });
        ErrorGuard::setHandler([this](const std::exception &e) { erros << QString::fromUtf8(e.what()); });
        // The scale's pseudo-terminal must be open before any station points its port at it.
        ASSERT_TRUE(balanca.ok());
        db->exec(QStringLiteral("UPDATE norda_pcp.linha_producao SET forma_entrada_padrao = 'B' WHERE id_linha_producao = 1;"
                                "UPDATE norda_pcp.ordem_producao SET data_abate = NULL WHERE id_tabela_pcp = 102;"
                                "UPDATE norda_pcp.parametros SET utiliza_controle_paradas = 0;"
                                // A deboning order (not reprocessing): labels go through every check.
                                "UPDATE norda_pcp.tabela_pcp SET operacao = 'C' WHERE id_tabela_pcp = 102;"));
    }
    // The station is destroyed before the factory is cleared and before the base fixture tears
    // down the list and the database, which it still refers to.
    void TearDown() override
    {
        EXPECT_TRUE(erros.isEmpty()) << erros.join("\n").toStdString();
        estacao.reset();
        GanchosEstacao::setFactory(nullptr);
        ListaFixture::TearDown();
    }

    // Points the scale parameters at this terminal's name and the pseudo-terminal path, with a
    // keyboard reader ('L') and no reader port. It keeps only scale item 1. Then it selects the
    // order, opens the station, waits for it to show and sets the entry mode. Messages seen while
    // opening are cleared, so each test sees only those caused by its own reads.
    TF_PesagemDesossaDetalhe *abre(int modo, qlonglong idOrdem = 1021)
    {
        abreLista();
        const QString terminal = lista->NomeTerminal;
        db->exec(QStringLiteral("UPDATE norda_pcp.parametro_balanca SET estacao = '%1', tipo_leitor = 'L', porta_leitor = NULL"
                                " WHERE id_parametro_balanca = 1;"
                                "DELETE FROM norda_pcp.parametro_balanca_item WHERE id_parametro_balanca_item <> 1;"
                                "UPDATE norda_pcp.parametro_balanca_item SET porta = '%2' WHERE id_parametro_balanca_item = 1;")
                     .arg(terminal, balanca.path()));
        // The order must be selected in the list before the station is built from it.
        selecionaOrdem(idOrdem);
        estacao = std::make_unique<TF_PesagemDesossaDetalhe>(lista.get());
        estacao->show();
        QTest::qWait(30);
        estacao->setFormaEntrada(modo);
        QCoreApplication::processEvents();
        watcher.vistos.clear();
        return estacao.get();
    }

    // As the keyboard reader types it into the label field.
    void le(const QString &codigo)
    {
        // The window is made active and the field focused so the key event goes to the label
        // field, as keystrokes from a keyboard reader would.
        QApplication::setActiveWindow(estacao.get());
        estacao->Edit6->clear();   // a keyboard reader types into the empty field the station offers
        estacao->Edit6->setEnabled(true);
        estacao->Edit6->setFocus();
        QCoreApplication::processEvents();
        estacao->Edit6->setText(codigo);
        QTest::keyClick(estacao->Edit6, Qt::Key_Return);   // Enter leaves the field
        // The wait lets the station's handling of the read, including any timers and messages it
        // posts, finish before the test looks at the result.
        QTest::qWait(40);
    }

    // Joins every message seen with "|". An exact comparison against one text therefore also
    // asserts that only that one message was shown, and an empty result means none.
    QString mensagens() const { return watcher.textos().join(QStringLiteral("|")); }

    QStringList erros;
    AmbienteDispositivos ambiente;
    Pty balanca;
    std::unique_ptr<TF_PesagemDesossaDetalhe> estacao;
};

// In "Leitor" mode (2) a stock label is accepted and its unit is handed to the confirmation with
// the unit's id, its carcass, side and weighing carcass. Its weight comes through with three
// decimals, "62.400". The station's weight and product fields are filled from the unit.
TEST_F(LabelReadingStation, ReaderModeHandsTheStockUnitToTheConfirmation)
{
    auto *e = abre(2);
    le(QStringLiteral("20000001"));
    EXPECT_EQ(mensagens(), QString());
    ASSERT_EQ(GanchosLeitura::confirmadas.size(), 1);
    const EtiquetaEstacao &etq = GanchosLeitura::confirmadas.first();
    EXPECT_EQ(etq.id_lote_entrada, 1);
    EXPECT_EQ(etq.CodBarra, QStringLiteral("20000001"));
    EXPECT_EQ(etq.id_registro_abate, 1);          // its quarter's carcass
    EXPECT_EQ(etq.banda, 1);
    EXPECT_EQ(etq.id_carcaca_pesagem, 101);
    EXPECT_EQ(etq.loteEntrada.value("peso").toString(), QStringLiteral("62.400"));
    EXPECT_EQ(e->Edit2->text(), QStringLiteral("62.400"));
    EXPECT_EQ(e->Edit3->text(), QStringLiteral("1001"));
    EXPECT_FALSE(e->v_erro);
}

// Each code is read in turn on the same station, and each must be refused with the message it
// starts with. It must leave the station in error with no unit in the label context, and none
// reaches the confirmation. Expiry blocking is on, and automatic quartering is off, so every code
// must match a unit in stock.
TEST_F(LabelReadingStation, RefusedLabelsShowTheirReasonAndReachNoConfirmation)
{
    db->exec(QStringLiteral("UPDATE norda_pcp.linha_producao SET bloqueia_materia_prima_vencida = 1 WHERE id_linha_producao = 1;"
                            // No automatic quartering: a label must stand for a unit in stock.
                            "UPDATE norda.config_norda SET gerar_estoque_abate = NULL"));
    struct Caso { const char *codigo; QString mensagem; };
    const Caso casos[] = {
        {"20000010", "Operação não permitida! Esse produto foi bloqueado pelo Setor: 1-Controle de Qualidade! "
                     "Pelo motivo: 1-Temperatura fora do padrão! Verifique!"},
        {"20000011", QStringLiteral("Operação não permitida! Produto com data validade vencida (%1)! Verifique!")
                         .arg(QDate::currentDate().addDays(-2).toString("dd/MM/yyyy"))},
        {"20000015", "Operação não permitida.\r A Etiqueta lida pertence à Gancheira 01001001001 !"},
        {"20000013", "Etiqueta não localizada no estoque!"},       // consumed: no longer in stock
        {"1234", "Etiqueta Inexistente!"},                         // no barcode layout of 4 characters
        {"G01001001002", "Etiqueta da Gancheira já foi desmontada em "},
        {"G99", "A Etiqueta de Gancheira não Encontrada no Sistema! "},
    };
    auto *e = abre(2);
    for (const Caso &c : casos) {
        // Messages are cleared per code, so a refusal from the previous code cannot satisfy this
        // one's expectation.
        watcher.vistos.clear();
        le(QString::fromUtf8(c.codigo));
        EXPECT_TRUE(mensagens().startsWith(c.mensagem)) << c.codigo << ": " << mensagens().toStdString();
        EXPECT_TRUE(e->v_erro) << c.codigo;
        EXPECT_EQ(e->etiqueta.id_lote_entrada, 0) << c.codigo;
    }
    EXPECT_TRUE(GanchosLeitura::confirmadas.isEmpty());
}

// In mode 0 a code with no stock unit is refused as nonexistent, with the single message that text
// and no confirmation.
TEST_F(LabelReadingStation, WithoutAStockRecordOutsideTheReaderModesTheLabelDoesNotExist)
{
    abre(0);
    le(QStringLiteral("20000013"));
    EXPECT_EQ(mensagens(), QStringLiteral("Etiqueta Inexistente!"));
    EXPECT_TRUE(GanchosLeitura::confirmadas.isEmpty());
}

// With imprime_empresa set, the unit numbered "20000003001" is found by the full 11-character
// read. This shows that the factory digits are kept in the number used for the lookup and not cut
// off.
TEST_F(LabelReadingStation, FactoryDigitsStayInTheLabelNumberForEveryLookup)
{
    db->exec(QStringLiteral("UPDATE norda_pcp.parametro_numero_etiqueta SET imprime_empresa = 1;"
                            "UPDATE norda_pcp.lote_entrada SET numero_caixa = '20000003001' WHERE id_lote_entrada = 3;"));
    abre(2);
    le(QStringLiteral("20000003001"));
    EXPECT_EQ(mensagens(), QString());
    ASSERT_EQ(GanchosLeitura::confirmadas.size(), 1);
    EXPECT_EQ(GanchosLeitura::confirmadas.first().id_lote_entrada, 3);
}

// Reading a rack confirms its units 15, 16 and 17 in order and claims each. A code read while they
// are confirmed, unit 1 here, is confirmed after the rack is done. All four units end cancelled,
// and the station is no longer in rack-reading state.
TEST_F(LabelReadingStation, HookRackIsRecordedWholeAndCodesReadMeanwhileWait)
{
    GanchosLeitura::reivindica = true;
    auto *e = abre(2);
    // A code read while the rack is being recorded is read after it.
    GanchosLeitura::durante = [](TF_PesagemDesossaDetalhe &est) { est.ganchos().LeituraCodigoBarras(est, QStringLiteral("20000001")); };
    le(QStringLiteral("G01001001001"));
    EXPECT_EQ(mensagens(), QString());
    QList<qlonglong> ids;
    for (const EtiquetaEstacao &etq : GanchosLeitura::confirmadas)
        ids << etq.id_lote_entrada;
    // The order matters: 1 comes last because the read made during the first confirmation waits
    // until the whole rack is recorded.
    EXPECT_EQ(ids, (QList<qlonglong>{15, 16, 17, 1}));
    EXPECT_EQ(db->scalar("SELECT count(*) FROM norda_pcp.lote_entrada WHERE id_lote_entrada IN (1, 15, 16, 17) AND cancelado = 1").toInt(), 4);
    EXPECT_FALSE(e->lendo_gancheira);
}

// Unit 16 is blocked, so the rack read stops at it. Unit 15 had already been confirmed, yet none
// of 15, 16 and 17 stays cancelled. After the block is lifted, the same rack reads cleanly and all
// three are claimed. So the failed attempt leaves nothing behind.
TEST_F(LabelReadingStation, OneRefusedLabelRollsTheWholeHookRackBack)
{
    GanchosLeitura::reivindica = true;
    db->exec(QStringLiteral("UPDATE norda_pcp.lote_entrada SET bloqueado = 1 WHERE id_lote_entrada = 16"));
    auto *e = abre(2);
    le(QStringLiteral("G01001001001"));
    EXPECT_TRUE(mensagens().startsWith(QStringLiteral("Operação não permitida! Esse produto foi bloqueado"))) << mensagens().toStdString();
    EXPECT_EQ(GanchosLeitura::confirmadas.size(), 1);   // the first label went through, then was undone
    EXPECT_EQ(db->scalar("SELECT count(*) FROM norda_pcp.lote_entrada WHERE id_lote_entrada IN (15, 16, 17) AND cancelado = 1").toInt(), 0);
    EXPECT_FALSE(e->lendo_gancheira);
    EXPECT_TRUE(e->v_erro);
    // The rack is read again once the block is lifted: nothing of the first try is in the way.
    db->exec(QStringLiteral("UPDATE norda_pcp.lote_entrada SET bloqueado = 0 WHERE id_lote_entrada = 16"));
    watcher.vistos.clear();
    le(QStringLiteral("G01001001001"));
    EXPECT_EQ(mensagens(), QString());
    EXPECT_EQ(db->scalar("SELECT count(*) FROM norda_pcp.lote_entrada WHERE id_lote_entrada IN (15, 16, 17) AND cancelado = 1").toInt(), 3);
}

// Outside "Leitor" mode a rack code is refused with the one message shown, and nothing is
// confirmed.
TEST_F(LabelReadingStation, HookRackCodesNeedTheReaderMode)
{
    abre(0);
    le(QStringLiteral("G01001001001"));
    EXPECT_EQ(mensagens(), QStringLiteral("É Necessário informar a Forma de Entrada Leitor para a leitura de Etiqueta de Gancheira! "));
    EXPECT_TRUE(GanchosLeitura::confirmadas.isEmpty());
}

// confereNaTransacao rechecks a unit inside the caller's transaction. It returns nothing on
// acceptance and a refusal otherwise. Unit 21 lies on pallet 2, and the pallet's dismantling date
// shows whether that work stayed. An accepted check rolled back leaves the pallet whole. A refused
// check committed leaves it whole. A plain scan leaves it whole. Only an accepted check committed
// dismantles it.
TEST_F(LabelReadingStation, ARefusedPalletUnitIsNotDismantledAndTheClaimRechecksInItsTransaction)
{
    db->exec(QStringLiteral("UPDATE norda_pcp.linha_producao SET bloqueia_materia_prima_vencida = 1 WHERE id_linha_producao = 1"));
    abre(2);
    Database &base = TDataModule_Library::instance()->Database1;
    // Unit 21 lies on pallet 2, which is dismantled as soon as one of its units is taken.
    {
        Transaction t(base);
        // Rolled back on purpose: the pallet below must show no dismantling date, so the change
        // made by an accepted check does not outlive its transaction.
        EXPECT_FALSE(UnidadeEstoque::confereNaTransacao(base, 21, 1, false));
        t.rollback();
    }
    EXPECT_TRUE(db->scalar("SELECT data_desmontagem FROM norda_pcp.pallet WHERE id_pallet = 2").isNull());
    // Expired in the meantime: refused at the claim, the pallet stays whole.
    db->exec(QStringLiteral("UPDATE norda_pcp.lote_entrada SET data_validade = CURRENT_DATE - 1 WHERE id_lote_entrada = 21"));
    {
        Transaction t(base);
        const auto r = UnidadeEstoque::confereNaTransacao(base, 21, 1, false);
        ASSERT_TRUE(r);
        EXPECT_TRUE(r->texto.startsWith(QStringLiteral("Operação não permitida! Produto com data validade vencida")));
        // Committed despite the refusal, to show that a refused check writes no dismantling of its
        // own.
        t.commit();
    }
    EXPECT_TRUE(db->scalar("SELECT data_desmontagem FROM norda_pcp.pallet WHERE id_pallet = 2").isNull());
    // The scan itself never dismantles.
    le(QStringLiteral("20000021"));
    EXPECT_TRUE(db->scalar("SELECT data_desmontagem FROM norda_pcp.pallet WHERE id_pallet = 2").isNull());
    db->exec(QStringLiteral("UPDATE norda_pcp.lote_entrada SET data_validade = CURRENT_DATE + 5 WHERE id_lote_entrada = 21"));
    {
        Transaction t(base);
        EXPECT_FALSE(UnidadeEstoque::confereNaTransacao(base, 21, 1, false));
        t.commit();
    }
    EXPECT_FALSE(db->scalar("SELECT data_desmontagem FROM norda_pcp.pallet WHERE id_pallet = 2").isNull());
}

// In "Leitor e Balança" mode (3), with product 1001 typed and origin checks off, a carcass label
// fills the label context. It gets the normalized code, the traceability flag, carcass 9, side 1,
// piece 1, weighing carcass 109 and unit 27. Then three later reads are each refused with exactly
// one message.
TEST_F(LabelReadingStation, TraceabilityLabelInReaderAndScaleModeFillsTheLabelContext)
{
    // Origins are checked on their own below.
    db->exec(QStringLiteral("UPDATE norda_pec.parametros SET habilitado_ue = 0;"
                            "UPDATE norda_pcp.linha_producao SET ativar_validacao_procedencia = 0;"));
    auto *e = abre(3);
    e->Edit3->setText(QStringLiteral("1001"));
    le(QStringLiteral("R0000000000009A1"));
    EXPECT_EQ(mensagens(), QString());
    EXPECT_FALSE(e->v_erro);
    const EtiquetaEstacao &etq = e->etiqueta;
    EXPECT_EQ(etq.CodBarra, QStringLiteral("R000000000000911"));
    EXPECT_TRUE(etq.LeuEtiquetaRastreabilidade);
    EXPECT_EQ(etq.id_registro_abate, 9);
    EXPECT_EQ(etq.banda, 1);
    EXPECT_EQ(etq.tipo_peca, 1);
    EXPECT_EQ(etq.id_carcaca_pesagem, 109);
    EXPECT_EQ(etq.id_lote_entrada, 27);
    // Its piece already read, and a label this order already weighed.
    db->exec(QStringLiteral("UPDATE norda_pec.registro_abate SET a1 = 1 WHERE id_registro_abate = 9"));
    // The three codes show three distinct refusals. They are the piece flagged above, a label the
    // order already weighed, and a piece digit of 4 that the decoder rejects.
    for (auto [codigo, mensagem] : {std::pair{"R000000000000911", "A Etiqueta já foi lida!"},
                                    {"R000000000000511", "Etiqueta já Lida!"},
                                    {"R000000000000124", "Código de Barras com Origem (4) Inválida!"}}) {
        watcher.vistos.clear();
        le(QString::fromUtf8(codigo));
        EXPECT_EQ(mensagens(), QString::fromUtf8(mensagem)) << codigo;
        EXPECT_TRUE(e->v_erro) << codigo;
    }
}

// With the rack option checked for 3 pieces, carcass labels are collected in a reading dialog. The
// counters show rack size, read and remaining as three zero-padded digits. A repeated label is
// refused and leaves the list as it was. Confirming with 2 of 3 read shows a message and keeps the
// dialog open. Cancelling makes the next code start a new dialog with only itself.
TEST_F(LabelReadingStation, SeveralPiecesOfARackAreCollectedInTheReadingDialog)
{
    db->exec(QStringLiteral("UPDATE norda_pec.parametros SET habilitado_ue = 0;"
                            "UPDATE norda_pcp.linha_producao SET ativar_validacao_procedencia = 0;"));
    auto *e = abre(3);
    e->Edit3->setText(QStringLiteral("1001"));
    e->cbGancheira->setChecked(true);
    e->SpinGancheira->setValue(3);
    le(QStringLiteral("R000000000000911"));
    // The rack's next labels come from the reader while the dialog is up.
    e->ganchos().LeituraCodigoBarras(*e, QStringLiteral("R000000000001111"));
    // The cast exposes the module's reading object, which holds the dialog, through the
    // GanchosModulo interface.
    auto &ganchos = static_cast<GanchosModulo &>(e->ganchos());
    TF_PesagemDesossaLeituraEtiqueta *d = ganchos.leitura(*e).dialogo();
    ASSERT_TRUE(d);
    EXPECT_TRUE(ganchos.LeituraEtiquetasAberta());
    EXPECT_EQ(d->qEtq().size(), 2);
    EXPECT_EQ(d->lblGancheira->text(), QStringLiteral("003"));
    EXPECT_EQ(d->lblLidas->text(), QStringLiteral("002"));
    EXPECT_EQ(d->lblRestantes->text(), QStringLiteral("001"));
    // The second row got the next label id, 2, and carcass 11 from "R000000000001111".
    EXPECT_EQ(d->qEtq().at(1).ID_ETIQUETA, 2);
    EXPECT_EQ(d->qEtq().at(1).ID_REGISTRO_ABATE, 11);
    // The same label again is refused and the list keeps its rows.
    watcher.vistos.clear();
    // "R0000000000009A1" is the first label with its side as a letter; it is recognised as the
    // same label after normalization, so it is refused as already read.
    e->ganchos().LeituraCodigoBarras(*e, QStringLiteral("R0000000000009A1"));
    EXPECT_EQ(mensagens(), QStringLiteral("Etiqueta já Lida!"));
    EXPECT_EQ(d->qEtq().size(), 2);
    // OK before the rack is complete.
    watcher.vistos.clear();
    d->SpeedButton2->click();
    // The wait lets the dialog's button handler show its message before the test reads it.
    QTest::qWait(60);
    EXPECT_EQ(mensagens(), QStringLiteral("Foram lidas 2 etiquetas. Porém foi informado 3 peças na gancheira!\rCancele a operação ou complete a leitura!"));
    EXPECT_TRUE(d->isVisible());
    // Cancel: the next code (from the serial reader this time) starts a fresh list.
    d->SpeedButton1->click();
    EXPECT_TRUE(d->cancelado());
    e->ganchos().LeituraCodigoBarras(*e, QStringLiteral("R000000000001221"));
    TF_PesagemDesossaLeituraEtiqueta *novo = ganchos.leitura(*e).dialogo();
    ASSERT_TRUE(novo);
    EXPECT_EQ(novo->qEtq().size(), 1);
    EXPECT_EQ(novo->qEtq().first().CODBAR_ETIQUETA, QStringLiteral("R000000000001221"));
}

// Carcass 12's two sides are given different final origins, 1 for side A and 3 for side B. Side A
// is accepted; side B is refused, and the message lists only MI as allowed. Then, in "Leitor"
// mode, the same carcass code is refused because carcass labels need "Leitor e Balança". Nothing
// reaches the confirmation throughout.
TEST_F(LabelReadingStation, OriginIsCheckedForTheSideOfTheLabelRead)
{
    // Carcass 12: side A from the domestic market, side B from Chile; order 1021 accepts only the domestic one.
    db->exec(QStringLiteral("UPDATE norda_pec.parametros SET habilitado_ue = 0;"
                            "UPDATE norda_pcp.linha_producao SET ativar_validacao_procedencia = 1 WHERE id_linha_producao = 1;"
                            "UPDATE norda_pec.registro_abate SET procedencia_final = 1, procedencia_final_b = 3 WHERE id_registro_abate = 12;"));
    auto *e = abre(3);
    e->Edit3->setText(QStringLiteral("1001"));
    le(QStringLiteral("R000000000001211"));
    EXPECT_EQ(mensagens(), QString());
    EXPECT_FALSE(e->v_erro);
    le(QStringLiteral("R000000000001221"));
    EXPECT_EQ(mensagens(), QStringLiteral("Não é possível fazer a Entrada dessa MP, a procedência da mesma é \"CL\" e não está "
                                          "permitida para esta Ordem de Produção! Procedências permitidas: (MI)!"));
    EXPECT_TRUE(e->v_erro);
    // In "Leitor" a carcass label of a valid side is no stock label: it asks for "Leitor e Balança".
    e->setFormaEntrada(2);
    watcher.vistos.clear();
    le(QStringLiteral("R000000000001221"));
    EXPECT_EQ(mensagens(), QStringLiteral("Operação não permitida!\rPara ler etiqueta da Rastreabilidade é necessário informar"
                                          " a forma entrada \"Leitor e Balança\"!"));
    EXPECT_TRUE(GanchosLeitura::confirmadas.isEmpty());
}

// ------------------------------------------------------------------ plant facts

TEST_F(LabelReadingStation, OrderThatReadsNoLabelsRefusesEveryCode)
{
    // The order's ignore-reading flag refuses stock, rack and carcass codes alike with the same
    // single message, naming planning table 102.
    db->exec(QStringLiteral("UPDATE norda_pcp.ordem_producao SET ignora_leitura_etiqueta = 1 WHERE id_ordem_producao = 1021"));
    auto *e = abre(2);
    // One code of each kind: a stock unit, a hook rack and a carcass label.
    for (const char *codigo : {"20000001", "G01001001001", "R000000000000911"}) {
        watcher.vistos.clear();
        le(QString::fromUtf8(codigo));
        EXPECT_EQ(mensagens(), QStringLiteral("Leitura de Etiqueta desativada na Ordem de Produção (102) para esta Matéria-Prima!")) << codigo;
        EXPECT_TRUE(e->v_erro) << codigo;
    }
    EXPECT_TRUE(GanchosLeitura::confirmadas.isEmpty());
}

// Setting order 1021 to situation 'A' closes its raw material lot. The first code is refused with
// that message, and the named message msgOrdemNaoPermite is seen. The station then locks: the
// product field becomes read-only and the rack option disabled. The exit button stays usable.
TEST_F(LabelReadingStation, ClosedRawMaterialLotLocksTheStationAtTheFirstCode)
{
    db->exec(QStringLiteral("UPDATE norda_pcp.ordem_producao SET situacao = 'A' WHERE id_ordem_producao = 1021"));
    auto *e = abre(2);
    watcher.vistos.clear();
    le(QStringLiteral("20000001"));
    EXPECT_EQ(mensagens(), QStringLiteral("Não é possível abrir Pesagem! Lote de Matéria-Prima já encerrado! "));
    EXPECT_TRUE(watcher.viu(QStringLiteral("msgOrdemNaoPermite")));
    EXPECT_TRUE(e->v_erro);
    EXPECT_TRUE(e->Edit3->isReadOnly());
    EXPECT_FALSE(e->cbGancheira->isEnabled());
    EXPECT_TRUE(e->B_Sair->isEnabled());
    EXPECT_TRUE(GanchosLeitura::confirmadas.isEmpty());
}

// The demo order's product quarters automatically, and the first read takes the active rail table
// 201. A code with no unit then gets the stock refusal. Once table 201's activation is closed by
// setting its end time, the next read is refused for lack of an active rail order. The station's
// rail table falls back to 0 and no further confirmation happens.
TEST_F(LabelReadingStation, AutomaticQuarteringNeedsAnActiveRailOrder)
{
    // Order 1021's product quarters automatically; the rail table 201 is active.
    auto *e = abre(2);
    le(QStringLiteral("20000001"));
    EXPECT_EQ(mensagens(), QString());
    ASSERT_EQ(GanchosLeitura::confirmadas.size(), 1);
    EXPECT_EQ(e->id_tabela_pcp_tendal, 201);
    // A code without a unit is then the stock reading's to refuse.
    le(QStringLiteral("20000013"));
    // Messages are not cleared before this read, so the exact comparison also shows the previous
    // read left none.
    EXPECT_EQ(mensagens(), QStringLiteral("Etiqueta Inexistente!"));
    watcher.vistos.clear();
    db->exec(QStringLiteral("UPDATE norda_pcp.historico_horas_tabela_pcp SET data_fim = LOCALTIMESTAMP WHERE id_tabela_pcp = 201"));
    le(QStringLiteral("20000003"));
    EXPECT_EQ(mensagens(), QStringLiteral("Não é possível iniciar/estornar a pesagem! \rNão existe Ordem de Produção Tendal ativa  para a empresa 1 !"));
    EXPECT_TRUE(e->v_erro);
    EXPECT_EQ(e->id_tabela_pcp_tendal, 0);
    EXPECT_EQ(GanchosLeitura::confirmadas.size(), 1);
}

// With raw material location on, and orders 1051 and 1052 dated yesterday, order 1021 is the only
// started order today for the label's raw material. So a station opened on 1022 moves to 1021, and
// its combo box follows. When 1051 is dated today as well, two orders qualify. The next read is
// refused with a message listing them, and nothing new is confirmed.
TEST_F(LabelReadingStation, LabelMovesTheStationToTheOneStartedOrderOfItsRawMaterial)
{
    db->exec(QStringLiteral("UPDATE norda_pcp.parametros SET localiza_materia_prima_desossa = 1;"
                            "UPDATE norda_pcp.ordem_producao SET data = CURRENT_DATE - 1 WHERE id_ordem_producao IN (1051, 1052)"));
    auto *e = abre(2, 1022);
    ASSERT_EQ(e->estacao().idOrdemProducao, 1022);
    le(QStringLiteral("20000001"));
    EXPECT_EQ(mensagens(), QString());
    EXPECT_EQ(e->estacao().idOrdemProducao, 1021);
    EXPECT_EQ(e->cmbOrdemProducao->currentData().toLongLong(), 1021);
    ASSERT_EQ(GanchosLeitura::confirmadas.size(), 1);
    EXPECT_EQ(GanchosLeitura::confirmadas.first().id_lote_entrada, 1);
    // Two started orders take that raw material: the operator must choose.
    db->exec(QStringLiteral("UPDATE norda_pcp.ordem_producao SET data = CURRENT_DATE WHERE id_ordem_producao = 1051"));
    watcher.vistos.clear();
    le(QStringLiteral("20000003"));
    // Only the start of the list is compared; the rest of the message depends on the remaining
    // orders' texts.
    EXPECT_TRUE(mensagens().startsWith(QStringLiteral("Operação não Permitida! Existem mais de uma OP Ativa para a Matéria-Prima "
                                                      "O.P: 102 - Desossa traseiro - turno A, Matéria-Prima: TRASEIRO BOVINO,O.P: 105")))
        << mensagens().toStdString();
    EXPECT_TRUE(e->v_erro);
    EXPECT_EQ(GanchosLeitura::confirmadas.size(), 1);
}

// Unit 26's product is moved as a whole, so its label is refused with the message the station ends
// with. The label field is emptied, and nothing is confirmed.
TEST_F(LabelReadingStation, MaterialMovedWholeIsNotWeighedByItsLabel)
{
    // Unit 26: a half carcass, a product moved by rail ('S') and by production movement ('M').
    auto *e = abre(2);
    le(QStringLiteral("20000026"));
    // endsWith, because other text may be shown before the refusal in the same joined messages.
    EXPECT_TRUE(mensagens().endsWith(QStringLiteral("Operação não permitida! Produto não configurado para utilizar "
                                                    "movimentação da produção com Etiqueta!")))
        << mensagens().toStdString();
    EXPECT_TRUE(e->v_erro);
    EXPECT_TRUE(e->Edit6->text().isEmpty());
    EXPECT_TRUE(GanchosLeitura::confirmadas.isEmpty());
}

// When quarter labels are not printed, the station does not use its label process. A carcass label
// then stands for the unit made from its quarter: "R0000000000001A1" is confirmed as unit 1 under
// its stock number "20000001". Piece 2 of the same carcass has no quarter and is refused.
TEST_F(LabelReadingStation, CarcassLabelStandsForItsQuarterWhenQuarterLabelsAreNotPrinted)
{
    db->exec(QStringLiteral("UPDATE norda.config_norda SET imprimir_etq_quarteio = 0"));
    auto *e = abre(2);
    ASSERT_FALSE(e->ProcessoEtiqueta);
    le(QStringLiteral("R0000000000001A1"));
    EXPECT_EQ(mensagens(), QString());
    ASSERT_EQ(GanchosLeitura::confirmadas.size(), 1);
    EXPECT_EQ(GanchosLeitura::confirmadas.first().id_lote_entrada, 1);
    EXPECT_EQ(GanchosLeitura::confirmadas.first().CodBarra, QStringLiteral("20000001"));
    le(QStringLiteral("R000000000000112"));
    EXPECT_EQ(mensagens(), QStringLiteral("Operação não permitida!\rNão foi gerado Quarteio para esta Etiqueta!"));
    EXPECT_EQ(GanchosLeitura::confirmadas.size(), 1);
}

// With the keyboard reader option on, a refused code sets the USB error flag and leaves the label
// field enabled and empty for typing. The next accepted code clears the flag and is confirmed.
TEST_F(LabelReadingStation, KeyboardReaderGoesToTypedEntryAfterARefusal)
{
    auto *e = abre(2);
    ASSERT_TRUE(e->CheckBox2->isChecked());   // a keyboard reader types into the label field
    le(QStringLiteral("1234"));
    EXPECT_EQ(mensagens(), QStringLiteral("Etiqueta Inexistente!"));
    EXPECT_TRUE(e->erroUSB);
    EXPECT_TRUE(e->Edit6->isEnabled());
    EXPECT_TRUE(e->Edit6->text().isEmpty());
    // The next code typed starts clean.
    le(QStringLiteral("20000001"));
    EXPECT_FALSE(e->erroUSB);
    EXPECT_EQ(GanchosLeitura::confirmadas.size(), 1);
}

// With a stable load of 64000 on the scale, the same label as the last confirmed one does not arm
// a new weighing. A different last label does.
TEST_F(LabelReadingStation, SameLabelOnTheSameStableLoadStartsNoSecondWeighing)
{
    db->exec(QStringLiteral("UPDATE norda_pec.parametros SET habilitado_ue = 0;"
                            "UPDATE norda_pcp.linha_producao SET ativar_validacao_procedencia = 0;"));
    auto *e = abre(3);
    e->Edit3->setText(QStringLiteral("1001"));
    // pacoteBalanca builds a scale packet for the given kind and value; written to the
    // pseudo-terminal, it reaches the station's scale object as a reading would from the port.
    balanca.escreve(pacoteBalanca('E', 64000));
    // Waits up to 5000 ms for the station to mark the weight stable before any code is read, since
    // the loop depends on a stable load.
    ASSERT_TRUE(EsperaAte([&] { return e->objBalanca.PesoEstavel(); }, 5000));
    // First pair: last confirmed "R...1111" differs from the code read, so a new weighing is
    // expected. Second pair: it is the same code, so none is.
    for (auto [ultimo, nova] : {std::pair{"R000000000001111", true}, {"R000000000000911", false}}) {
        // Setting the last confirmed code directly gives each iteration its own starting point
        // without a real earlier weighing.
        e->vUltimoCodigoBarraConfirmado = QString::fromUtf8(ultimo);
        e->Panel9->hide();   // the weighing panel closed: the packet arms a new weighing
        le(QStringLiteral("R000000000000911"));
        EXPECT_EQ(mensagens(), QString());
        EXPECT_FALSE(e->v_erro);
        EXPECT_EQ(e->leitura.Nova_Pesagem, nova) << ultimo;
    }
}

// Unit 3 loses its quarter and becomes a plain box slaughtered yesterday, while the order's raw
// material was slaughtered two days ago. With the module's own confirmation, the read is refused
// with the date message and no deboning weighing row is written for the unit.
TEST_F(LabelReadingStation, BoxWithAnotherSlaughterDateIsRefusedWhenItsWeighingIsConfirmed)
{
    // Unit 3 as a box (no quarter) slaughtered yesterday; the order's raw material two days ago.
    db->exec(QStringLiteral("DELETE FROM norda_pcp.quarteio WHERE id_lote_entrada = 3;"
                            "UPDATE norda_pcp.ordem_producao SET data_abate = CURRENT_DATE - 2 WHERE id_ordem_producao = 1021;"));
    GanchosLeitura::confirmacaoReal = true;
    abre(2);
    le(QStringLiteral("20000003"));
    // contains, not equality, because the real confirmation may show other messages alongside this
    // one.
    EXPECT_TRUE(mensagens().contains(QStringLiteral("Data de Abate lido(%1) diferente da Matéria-Prima Informada na OP!")
                                         .arg(QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy")))))
        << mensagens().toStdString();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM norda_pec.pesagem_desossa WHERE id_lote_entrada = 3")).toInt(), 0);
}

// A database fixture without a station, for the readers and queries that the station uses.
class LabelReadingDb : public ModuleFixture {};

// Loads the company's layouts and checks the lengths 16, 11 and 30 the demo plant defines. It
// reads the destination requirements of order 1051, an export order with the EU destination, and
// of order 1021, the domestic one. Then it reads carcasses 12 and 10 per side. Each side's Chile
// classification, final origin and anomaly reasons belong to that side alone.
TEST_F(LabelReadingDb, LayoutsAndRequirementsAndTheCarcassOfTheSideRead)
{
    Database &base = TDataModule_Library::instance()->Database1;
    const DecodificadorCodigoBarras d = DecodificadorCodigoBarras::carrega(base, 1);
    EXPECT_FALSE(d.imprimeEmpresa());
    EXPECT_EQ(d.layouts().value(16).numeroCaixa.digitos, 16);
    EXPECT_EQ(d.layouts().value(11).codigoFabrica.digitos, 3);
    EXPECT_EQ(d.layouts().value(30).numeroCaixa.posicao, 9);

    // The destinations come back as the database's array text, "{2}" here.
    const auto ue = ValidacaoMercadoDestino::Exigencias::le(base, 1051);
    EXPECT_EQ(ue.ph, 1);
    EXPECT_EQ(ue.dataAbate, 1);
    EXPECT_EQ(ue.exigenciaCronologia, 1);
    EXPECT_EQ(ue.mesMaximoCronologia, 30);
    EXPECT_EQ(ue.ordemExportacao, 1);
    EXPECT_EQ(Decimal::parse(ue.minimoPh).value(), Decimal::parse(u"5.4").value());
    EXPECT_EQ(ue.destinos, QStringLiteral("{2}"));
    const auto mi = ValidacaoMercadoDestino::Exigencias::le(base, 1021);
    EXPECT_EQ(mi.ordemExportacao, 0);
    EXPECT_EQ(mi.destinos, QStringLiteral("{1}"));
    EXPECT_EQ(mi.mesMaximoCronologia, 99);

    // Carcass 12: Chile classification V on side A, N on side B.
    const auto a = ValidacaoMercadoDestino::Carcaca::le(base, 12, QLatin1Char('A'), 0, 1021, mi);
    const auto b = ValidacaoMercadoDestino::Carcaca::le(base, 12, QLatin1Char('B'), 0, 1021, mi);
    ASSERT_TRUE(a.existe && b.existe);
    EXPECT_EQ(a.classificacaoChile, QStringLiteral("V"));
    EXPECT_EQ(b.classificacaoChile, QStringLiteral("N"));
    // The side's final destination is the origin; the domestic market accepts it.
    db->exec(QStringLiteral("UPDATE norda_pec.registro_abate SET procedencia_final = 2, procedencia_final_b = 3 WHERE id_registro_abate = 12"));
    EXPECT_EQ(ValidacaoMercadoDestino::Carcaca::le(base, 12, QLatin1Char('A'), 0, 1021, mi).idDestinoProcedencia, 2);
    const auto lidoB = ValidacaoMercadoDestino::Carcaca::le(base, 12, QLatin1Char('B'), 0, 1021, mi);
    EXPECT_EQ(lidoB.idDestinoProcedencia, 3);
    ASSERT_EQ(lidoB.procedencias.size(), 1);
    EXPECT_EQ(lidoB.procedencias.first().siglaProcedencia, QStringLiteral("CL"));
    // Carcass 10's anomaly of side A disqualifies it for Chile only on that side.
    const auto cl = ValidacaoMercadoDestino::Exigencias::le(base, 1052);
    // Adds an item with sales order 2 to planning table 105, so order 1052 ends with the two
    // destinations 2 and 3.
    db->exec(QStringLiteral("INSERT INTO norda_pcp.item_tabela_pcp (id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, id_ordem_venda)"
                            " VALUES (99001, 105, 1, 2)"));
    const auto ambos = ValidacaoMercadoDestino::Exigencias::le(base, 1052);
    EXPECT_EQ(ambos.destinos, QStringLiteral("{2,3}"));
    // Carcass 10's reason 12 is on side A; side B reports none, so a side's disqualification does
    // not spill to the other side.
    EXPECT_EQ(ValidacaoMercadoDestino::Carcaca::le(base, 10, QLatin1Char('A'), 0, 1052, ambos).motivos, QStringList{"12"});
    EXPECT_TRUE(ValidacaoMercadoDestino::Carcaca::le(base, 10, QLatin1Char('B'), 0, 1052, ambos).motivos.isEmpty());
    Q_UNUSED(cl);
}

// Every scan sends the reading's statements again: the session keeps them prepared, so a
// scan is one round trip each, for a unit found or not.
TEST_F(LabelReadingDb, ReadingStatementsStayPreparedInTheSession)
{
    // Worked count: one unit read before the counter is taken. Reading a found unit adds one
    // statement, and reading a missing one adds another, so the total is 2. Then the rail order,
    // carcass label and carcass reads run once each. Each named statement must appear exactly once
    // among the session's prepared statements, so repeated reads reuse it and never prepare a
    // duplicate.
    Database &base = TDataModule_Library::instance()->Database1;
    // The key passed to every stock read: company, order and the third value as the station passes
    // them.
    const UnidadeEstoque::Chave chave{1, 1021, 1};
    // The first read prepares the statement, so the counter taken after it measures reuse only.
    ASSERT_TRUE(UnidadeEstoque::le(base, QStringLiteral("20000001"), chave).existe);
    const quint64 antes = base.statementCount();
    const UnidadeEstoque u = UnidadeEstoque::le(base, QStringLiteral("20000002"), chave);
    EXPECT_EQ(base.statementCount() - antes, 1u);
    EXPECT_EQ(u.idLoteEntrada, 2);
    EXPECT_EQ(u.numeroCaixa, QStringLiteral("20000002"));
    EXPECT_FALSE(UnidadeEstoque::le(base, QStringLiteral("99999999"), chave).existe);
    EXPECT_EQ(base.statementCount() - antes, 2u);

    SelecaoOrdemLeitura::localizaOPTendal(base, 1);
    EXPECT_TRUE(EtiquetaRastreabilidade::le(base, QStringLiteral("R000000000000911"), 9, 1, 1, 1021, 1, QStringLiteral("1001")).registroExiste);
    EXPECT_TRUE(ValidacaoMercadoDestino::Carcaca::le(base, 12, QLatin1Char('A'), 0, 1021,
                                                     ValidacaoMercadoDestino::Exigencias::le(base, 1021)).existe);
    Query q(&base);
    // Extracts the name from the comment that starts each statement text, with or without the "PRG
    // #" prefix, so statements can be matched by name.
    q.setSql(QStringLiteral("SELECT substring(statement from '/\\*(?:PRG #)?([A-Za-z_]+)') FROM pg_prepared_statements"));
    q.open();
    QStringList preparados;
    for (; !q.eof(); q.next())
        preparados << q.value(0).toString();
    for (const char *nome : {"LeEtiquetaEstoque", "LocalizaOPTendal", "LerEtiquetaRastreabilidade", "Q_RegistroAbate"})
        EXPECT_EQ(preparados.count(QString::fromLatin1(nome)), 1) << nome;
}

// Order and traceability label together are unique among deboning weighings. A second weighing of
// the same label in the same order fails on the constraint pesagem_desossa_etiqueta_ordem. The
// same label in another order, and a stock label weighed twice in one order, are accepted.
TEST_F(LabelReadingDb, OneWeighingPerTraceabilityLabelAndOrder)
{
    const QString insere = QStringLiteral("INSERT INTO norda_pec.pesagem_desossa (id_pesagem_desossa, numero, id_ordem_producao, peso,"
                                          " sequencial_produto, etiqueta_rastreabilidade) VALUES (%1, %2, %3, 60, 1, '%4')");
    db->exec(insere.arg(90001).arg(90).arg(1021).arg("R000000000000911"));
    // PQexec returns the failing result on the raw connection, so the constraint name can be read
    // from its diagnostic fields before clearing it.
    PGresult *r = PQexec(conn, insere.arg(90002).arg(91).arg(1021).arg("R000000000000911").toUtf8().constData());
    EXPECT_EQ(QByteArray(PQresultErrorField(r, PG_DIAG_CONSTRAINT_NAME)), QByteArray("pesagem_desossa_etiqueta_ordem"));
    PQclear(r);
    db->exec(insere.arg(90003).arg(90).arg(1022).arg("R000000000000911"));   // another order
    db->exec(insere.arg(90004).arg(92).arg(1021).arg("20000001"));           // stock labels are claimed by their unit
    db->exec(insere.arg(90005).arg(93).arg(1021).arg("20000001"));
}

// Covers the queries the station uses to pick an order. Automatic quartering applies to product 1
// only while the plant generates stock at slaughter. The active rail table is found per company
// until its activation is closed. The started orders of a line and day are listed for a product.
// The order is found by the slaughter lot of a carcass, and terminal binding is honoured. The last
// part decides whether the same slaughter date is required.
TEST_F(LabelReadingDb, OrderSelectionByRailOrderRawMaterialAndSlaughterLot)
{
    Database &base = TDataModule_Library::instance()->Database1;
    // Product 1 quarters automatically where the plant generates stock at slaughter.
    const auto traseiro = SelecaoOrdemLeitura::verificaQuarteioAutomatico(base, 1);
    EXPECT_TRUE(traseiro.quarteia);
    EXPECT_EQ(traseiro.codigoProduto, QStringLiteral("1001"));
    EXPECT_FALSE(SelecaoOrdemLeitura::verificaQuarteioAutomatico(base, 3).quarteia);
    // The active rail table of the company; none once its activation is closed.
    EXPECT_EQ(SelecaoOrdemLeitura::localizaOPTendal(base, 1), 201);
    // Company 2 has no active rail table, so 0 comes back, the same value as for a closed one.
    EXPECT_EQ(SelecaoOrdemLeitura::localizaOPTendal(base, 2), 0);
    db->exec(QStringLiteral("UPDATE norda_pcp.historico_horas_tabela_pcp SET data_fim = LOCALTIMESTAMP WHERE id_tabela_pcp = 201"));
    EXPECT_EQ(SelecaoOrdemLeitura::localizaOPTendal(base, 1), 0);
    EXPECT_EQ(SelecaoOrdemLeitura::mensagemSemOPTendal(1),
              QStringLiteral("Não é possível iniciar/estornar a pesagem! \rNão existe Ordem de Produção Tendal ativa  para a empresa 1 !"));
    db->exec(QStringLiteral("UPDATE norda.config_norda SET gerar_estoque_abate = NULL"));
    EXPECT_FALSE(SelecaoOrdemLeitura::verificaQuarteioAutomatico(base, 1).quarteia);

    // Started orders of the line and day with the label's product: 102's order of
    // product 1 (105 is in progress as well); the scheduled 101 is not.
    const auto ordens = SelecaoOrdemLeitura::localizaMateriaPrimaOP(base, 1, QDate::currentDate(), 1);
    QList<qlonglong> ids;
    for (const auto &o : ordens)
        ids << o.idOrdemProducao;
    EXPECT_EQ(ids, (QList<qlonglong>{1021, 1051, 1052}));
    ASSERT_FALSE(ordens.isEmpty());
    EXPECT_EQ(ordens.first().texto, QStringLiteral("O.P: 102 - Desossa traseiro - turno A, Matéria-Prima: TRASEIRO BOVINO"));
    EXPECT_TRUE(SelecaoOrdemLeitura::localizaMateriaPrimaOP(base, 1, QDate::currentDate().addDays(1), 1).isEmpty());

    // Carcass 9 belongs to lot L003, which order 1021 is made with.
    const SelecaoOrdemLeitura::Terminal livre{false, QString()};
    auto l = SelecaoOrdemLeitura::localizaOPPorLoteAbate(base, 1, 9, QDate::currentDate(), livre);
    EXPECT_EQ(l.idOrdemProducao, 1021);
    EXPECT_EQ(l.codigoProduto, QStringLiteral("1001"));
    EXPECT_EQ(l.dataAbate, QDate::currentDate().addDays(-1));
    EXPECT_EQ(SelecaoOrdemLeitura::mensagemLoteSemOP(l, 102),
              QStringLiteral("O Lote (L003) Sequência ( 3 ) deste Produto não está cadastrado na Matéria-Prima da OP 102! Verifique!"));
    EXPECT_EQ(SelecaoOrdemLeitura::localizaOPPorLoteAbate(base, 2, 9, QDate::currentDate(), livre).idOrdemProducao, 0);
    // Orders bound to terminals: only this terminal's count.
    EXPECT_EQ(SelecaoOrdemLeitura::localizaOPPorLoteAbate(base, 1, 9, QDate::currentDate(), {true, QStringLiteral("OUTRO")}).idOrdemProducao, 0);
    // An unknown carcass leaves the slaughter date invalid, which is how its absence shows.
    EXPECT_FALSE(SelecaoOrdemLeitura::localizaOPPorLoteAbate(base, 1, 999, QDate::currentDate(), livre).dataAbate.isValid());

    // The same slaughter date is asked unless the destinations decide and do not ask it.
    EXPECT_TRUE(SelecaoOrdemLeitura::exigeDataAbateIgual(base, 1, 1021));
    // With the destinations deciding, and the domestic destination not asking for equal dates,
    // order 1021 stops requiring them. Order 1051's EU sales order still does.
    db->exec(QStringLiteral("UPDATE norda_pcp.parametros SET data_abate_mercado_destino = 1;"
                            "UPDATE norda_pec.destino_abate SET data_abate = 0 WHERE tipo_destino = 'D'"));
    EXPECT_FALSE(SelecaoOrdemLeitura::exigeDataAbateIgual(base, 1, 1021));
    EXPECT_TRUE(SelecaoOrdemLeitura::exigeDataAbateIgual(base, 1, 1051));   // the EU sales order asks it
}

// A carcass label's side and piece map to the stock numbers made from its quarter. A reversed
// quarter no longer maps, but a unit numbered with the carcass code takes its place. The
// box/quarter distinction decides whether a label has its own slaughter date. A piece flagged on
// the carcass counts as read for a product composed of that piece, on the same side only.
TEST_F(LabelReadingDb, UnitsACarcassLabelStandsForAndSlaughterDatesOfOtherLabels)
{
    Database &base = TDataModule_Library::instance()->Database1;
    // Carcass 1, side 1, hindquarter: quarter 1 became unit 20000001.
    EXPECT_EQ(EtiquetaRastreabilidade::etiquetasDoQuarteio(base, QStringLiteral("R000000000000111"), 1, 1, 1),
              QStringList{QStringLiteral("20000001")});
    EXPECT_TRUE(EtiquetaRastreabilidade::etiquetasDoQuarteio(base, QStringLiteral("R000000000000112"), 1, 1, 2).isEmpty());
    const auto q = EtiquetaRastreabilidade::unidadeDoQuarteio(base, 1, QStringLiteral("R000000000000111"), 1, 1, 1);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->idLoteEntrada, 1);
    EXPECT_EQ(q->codigoProduto, QStringLiteral("1001"));
    // A reversed quarter no longer stands for its carcass; a unit numbered by the code without a quarter does.
    db->exec(QStringLiteral("UPDATE norda_pcp.quarteio SET data_estorno = LOCALTIMESTAMP WHERE id_quarteio = 1"));
    // Reversing quarter 1 through data_estorno removes unit 1 as the carcass's unit; the next step
    // gives unit 7 the carcass code itself and it is found instead.
    EXPECT_FALSE(EtiquetaRastreabilidade::unidadeDoQuarteio(base, 1, QStringLiteral("R000000000000111"), 1, 1, 1));
    db->exec(QStringLiteral("UPDATE norda_pcp.lote_entrada SET numero_caixa = 'R000000000000111' WHERE id_lote_entrada = 7"));
    EXPECT_EQ(EtiquetaRastreabilidade::unidadeDoQuarteio(base, 1, QStringLiteral("R000000000000111"), 1, 1, 1)->idLoteEntrada, 7);

    // Unit 1 is a carcass quarter; box 8 is not and carries yesterday's slaughter date.
    EXPECT_FALSE(DataAbateEtiqueta::EtiquetaSemRegistroAbate(base, QStringLiteral("20000001")));
    EXPECT_TRUE(DataAbateEtiqueta::EtiquetaSemRegistroAbate(base, QStringLiteral("20000008")));
    // Box 8 has no slaughter record, the destinations ask for equal dates, and its slaughter date
    // is yesterday's, so the station would compare that date with the order's.
    const DataAbateEtiqueta caixa = DataAbateEtiqueta::le(base, 8, 1, 1021);
    EXPECT_TRUE(caixa.semRegistroAbate);
    EXPECT_TRUE(caixa.exigeDataAbateIgual);
    EXPECT_EQ(caixa.dataAbate, QDate::currentDate().addDays(-1));
    EXPECT_FALSE(DataAbateEtiqueta::le(base, 1, 1, 1021).semRegistroAbate);

    // A piece of the product's composition already read counts as this label read:
    // product 1 is composed of product 3 (reference 2), and carcass 9's A2 is flagged.
    db->exec(QStringLiteral("INSERT INTO norda_ven.composicao_rastreabilidade (sequencial_produto, sequencial_produto_filho) VALUES (1, 3);"
                            "UPDATE norda_pec.registro_abate SET a2 = 1 WHERE id_registro_abate = 9"));
    // Reads carcass 9's label for a given product and side and keeps only whether its piece counts
    // as already read.
    const auto le = [&](const char *produto, int banda) {
        return EtiquetaRastreabilidade::le(base, QStringLiteral("R000000000000911"), 9, banda, 1, 1021, 1, QString::fromUtf8(produto)).pecaLida;
    };
    EXPECT_TRUE(le("1001", 1));
    // Product 1002 is not composed of product 3, so the flagged A2 does not count for it.
    EXPECT_FALSE(le("1002", 1));   // not composed of it
    EXPECT_FALSE(le("1001", 2));   // the other side's piece
    // With an empty product no composition applies, so the piece does not count as read.
    EXPECT_FALSE(le("", 1));
}
