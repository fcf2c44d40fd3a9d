// The device parameter record loaded from the plant database, the station's
// scale list and the storing of a detected port.
#include "DeviceTestSupport.h"
#include "support/ModuleFixture.h"

#include "devices/DispositivosBalanca.h"
#include "devices/Rotinas.h"

#include <gtest/gtest.h>

namespace {

// Tests how a workstation's scale parameters are loaded from the plant database, how the station's
// list of scale connections is built, and how a detected serial port is stored. SetUp inserts
// workstation TESTE-BAL, whose header and two items deliberately hold different values over two
// scale models, and SEM-ITENS, which has a header only. Each expectation therefore shows whether a
// field came from the model, the item or the header. Tests read the TParametrizacaoPeriferico
// returned by CarregaParametrosPeriferico (company, station, item id) or
// CarregaParametrosPerifericoPadrao (the default item). The list tests wrap TDispositivosBalanca
// in AmbienteDispositivos so its warnings are recorded.
class ParametrosPerifericoTest : public ModuleFixture
{
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        // A workstation whose header and items differ, so that the source of each field shows.
        db->exec(QStringLiteral(R"(
INSERT INTO norda_pcp.balanca (id_balanca, nome_modelo_balanca, rotina, forma_envio_peso,
    posicao_inicio_seq_pesagem, tamanho_seq_pesagem)
VALUES (901, 'toledo', 'f', 7, 8, 9), (902, 'SEM ROTINA', NULL, NULL, NULL, NULL);
INSERT INTO norda_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao, balanca, porta,
    sleep, caracter_estab, caracter_zerada, mascara_string_peso, utiliza_estabilizacao_balanca,
    utiliza_estabilizacao_balancao, tamanho_string, numero_decimais, inicio_string, fim_string,
    posicoes_peso, posicoes_estab, quantidade_verificacao_peso, variacao_verificacao_peso,
    bits_segundos, bits_dados, bits_parada, paridade, controle_fluxo, intervalo_peso, armazena_buffer,
    porta_leitor, tipo_leitor, string_inicio_leitor, string_fim_leitor, bits_segundos_leitor,
    bits_dados_leitor, bits_parada_leitor, paridade_leitor, controle_fluxo_leitor,
    porta_leitor_2, porta_leitor_ph, equip_clas_porta, equip_clas_bits_parada,
    usa_spool_impressao_etiqueta, terminal_sem_porta_serial, porta_impressora_1, trocar_prod_balanca_zerada)
VALUES (900, 1, 'TESTE-BAL', 'filizola', 'com3',
    150, 'EST', 'Z', '999.99', 0,
    NULL, 6, 2, 2, 3,
    5, 2, 3, 2.6,
    9600, 8, 1.5, 'Ímpar', 'Hardware', 100, 1,
    'com4', 'S', '<', '>', 19200,
    7, 2, 'Par', 'Software',
    'com5', 'com6', 'com7', 1.6,
    1, 0, '/dev/lp0', 1);
INSERT INTO norda_pcp.parametro_balanca_item (id_parametro_balanca_item, id_parametro_balanca, id_balanca,
    padrao, comunicacao, ip, ip_porta, porta, caracter_estab, paridade, controle_fluxo, bits_parada,
    tamanho_buffer, comando_leitura_balanca, protocolo_captura_peso, detectar_porta_serial, forma_envio_peso)
VALUES
    (911, 900, 901, 0, 'S', NULL, NULL, 'com8', NULL, 'IMPAR', 'xon/xoff', 2, 64, 5, 1, 1, NULL),
    (912, 900, 902, 1, 'I', '10.0.0.9', 40001, NULL, 'X', NULL, NULL, NULL, NULL, NULL, NULL, NULL, 3);
INSERT INTO norda_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao, porta, tipo_leitor)
VALUES (950, 1, 'SEM-ITENS', 'COM2', 'L');
)"));
    }
};

TEST_F(ParametrosPerifericoTest, ItemInformadoCadaCampoDeSuaOrigem)
{
    // Item 911 sets its own port, stop bits, parity text, flow text, buffer size and read command
    // but leaves the stability character and weight-sending form null. The result is a mix of
    // model, item and header values.
    const TParametrizacaoPeriferico p = CarregaParametrosPeriferico(1, QStringLiteral("TESTE-BAL"), 911);
    EXPECT_TRUE(p.Parametrizado);
    // model
    EXPECT_EQ(p.Balanca, QStringLiteral("TOLEDO"));
    EXPECT_EQ(p.TipoRotinaBalanca, QStringLiteral("F"));
    EXPECT_EQ(p.FormaEnvioPeso, 7);                // item null: model
    EXPECT_EQ(p.PosicaoInicioIndicadorPesagem, 8);
    EXPECT_EQ(p.TamanhoIndicadorPesagem, 9);
    // item, else header
    EXPECT_EQ(p.PortaComunicacao, QStringLiteral("COM8"));
    EXPECT_EQ(p.CaracterEstab, QStringLiteral("E"));   // first character of the header's
    EXPECT_EQ(p.CaracterOsc, QStringLiteral("Z"));
    EXPECT_EQ(p.MascaraStringPeso, QStringLiteral("999.99"));
    EXPECT_EQ(p.TempoEspera, 150);
    EXPECT_EQ(p.UtilizaEstabilizacaoBalanca, 0);
    // Contrast with SemLinhaFicaLimpo: an empty record holds 1 here, so the 0 shows the field was
    // overwritten from a found row.
    EXPECT_EQ(p.UtilizaEstabilizacaoBalancao, 0);      // header null: 0 once a row is found
    EXPECT_EQ(p.TamanhoString, 6);
    EXPECT_EQ(p.NumeroDecimais, 2);
    EXPECT_EQ(p.CaracterInicio, 2);
    EXPECT_EQ(p.CaracterFim, 3);
    EXPECT_EQ(p.PosicoesInicioPeso, 5);
    EXPECT_EQ(p.PosicoesInicioEstab, 2);
    EXPECT_EQ(p.QuantidadeVerificacaoPeso, 3);
    // The header holds 2.6, so the whole number is 3.
    EXPECT_EQ(p.VariacaoVerificacaoPeso, 3);           // read as a whole number
    EXPECT_EQ(p.BitsSegundos, 9600);
    EXPECT_EQ(p.BitsDados, 8);
    EXPECT_EQ(p.BitsParada, 2.0);                      // the item's
    EXPECT_EQ(p.Paridade, ppEspaco);                   // "IMPAR" without the accent
    // The item's 'xon/xoff' is not recognised, yet the header's 'Hardware' is not used: an item
    // value, even an unknown one, wins.
    EXPECT_EQ(p.ControleFluxo, cfNenhum);              // unknown flow text
    EXPECT_EQ(p.IntervaloPeso, 100);
    EXPECT_TRUE(p.ArmazenaBuffer);
    EXPECT_EQ(p.TamanhoBuffer, 64);
    // header
    EXPECT_EQ(p.PortaComunicacaoLeitor, QStringLiteral("COM4"));
    EXPECT_EQ(p.TipoLeitor, QStringLiteral("S"));
    EXPECT_EQ(p.StringInicioLeitor, QStringLiteral("<"));
    EXPECT_EQ(p.StringFimLeitor, QStringLiteral(">"));
    EXPECT_EQ(p.BitsSegundosLeitor, 19200);
    EXPECT_EQ(p.BitsDadosLeitor, 7);
    EXPECT_EQ(p.BitsParadaLeitor, 2.0);
    EXPECT_EQ(p.ParidadeLeitor, ppPar);
    EXPECT_EQ(p.ControleFluxoLeitor, cfSoftware);
    EXPECT_EQ(p.PortaComunicacaoLeitor2, QStringLiteral("COM5"));
    EXPECT_EQ(p.PortaComunicacaoLeitorPH, QStringLiteral("COM6"));
    EXPECT_EQ(p.EquipClasPortaComunicacao, QStringLiteral("COM7"));
    // The header holds 1.6, which comes back as 2.0, while BitsParada keeps the header's 1.5 in
    // ItemPadrao.
    EXPECT_EQ(p.EquipClasBitsParada, 2.0);             // read as a whole number
    EXPECT_EQ(p.ParidadeLeitor2, ppEspaco);            // null text
    EXPECT_TRUE(p.UsaSpoolImpressaoEtiqueta);
    EXPECT_EQ(p.portaImpressora1, QStringLiteral("/dev/lp0"));
    EXPECT_EQ(p.trocarProdBalancaZerada, 1);
    // item
    EXPECT_EQ(p.ComandoLeituraPrix, 5);
    EXPECT_EQ(p.protocoloBalancaPrix, 1);
    EXPECT_EQ(p.protocoloCapturaPeso, 1);
    EXPECT_EQ(p.balancaComunicacao, QStringLiteral("S"));
    EXPECT_EQ(p.detectar_porta_serial, 1);
    // The ids are variants; toInt reads 0 when no row was found.
    EXPECT_EQ(p.id_parametro_balanca_item.toInt(), 911);
    EXPECT_EQ(p.id_parametro_balanca.toInt(), 900);
}

TEST_F(ParametrosPerifericoTest, ItemPadrao)
{
    // Item 912 is marked padrao = 1 and 911 padrao = 0, so the default load picks 912 and its
    // model 902, which has no routine.
    const TParametrizacaoPeriferico p = CarregaParametrosPerifericoPadrao(1, QStringLiteral("TESTE-BAL"));
    EXPECT_TRUE(p.Parametrizado);
    EXPECT_EQ(p.id_parametro_balanca_item.toInt(), 912);
    EXPECT_EQ(p.Balanca, QStringLiteral("SEM ROTINA"));
    EXPECT_EQ(p.TipoRotinaBalanca, QStringLiteral("G"));   // model without routine
    EXPECT_EQ(p.PortaComunicacao, QStringLiteral("COM3"));  // item null: header
    // The item's 'X' replaces the header's 'EST'.
    EXPECT_EQ(p.CaracterEstab, QStringLiteral("X"));
    // 912 has no parity, so the header's accented 'Ímpar' is used and is recognised.
    EXPECT_EQ(p.Paridade, ppImpar);                         // header "Ímpar"
    EXPECT_EQ(p.ControleFluxo, cfHardware);
    EXPECT_EQ(p.BitsParada, 1.5);
    EXPECT_EQ(p.TamanhoBuffer, 0);                          // item only, no header fallback
    EXPECT_EQ(p.FormaEnvioPeso, 3);                         // item before model
    EXPECT_EQ(p.balancaComunicacao, QStringLiteral("I"));
    EXPECT_EQ(p.balancaIP, QStringLiteral("10.0.0.9"));
    EXPECT_EQ(p.balancaIpPorta, 40001);
    EXPECT_EQ(p.protocoloBalancaPrix, 0);
}

TEST_F(ParametrosPerifericoTest, DoisItensPadraoCarregaOPrimeiro)
{
    // With 911's padrao null, the test expects both items to count as default and the first, 911,
    // to be loaded.
    db->exec(QStringLiteral("UPDATE norda_pcp.parametro_balanca_item SET padrao = NULL WHERE id_parametro_balanca_item = 911"));
    EXPECT_EQ(CarregaParametrosPerifericoPadrao(1, QStringLiteral("TESTE-BAL")).id_parametro_balanca_item.toInt(), 911);
}

TEST_F(ParametrosPerifericoTest, EstacaoSemItens)
{
    // A header without items is still Parametrizado, with item id 0, empty communication and
    // routine 'G' as when no model is found.
    const TParametrizacaoPeriferico p = CarregaParametrosPerifericoPadrao(1, QStringLiteral("SEM-ITENS"));
    EXPECT_TRUE(p.Parametrizado);
    EXPECT_EQ(p.PortaComunicacao, QStringLiteral("COM2"));
    EXPECT_EQ(p.TipoLeitor, QStringLiteral("L"));
    EXPECT_EQ(p.TipoRotinaBalanca, QStringLiteral("G"));
    EXPECT_TRUE(p.balancaComunicacao.isEmpty());
    EXPECT_EQ(p.id_parametro_balanca_item.toInt(), 0);
    EXPECT_EQ(p.id_parametro_balanca.toInt(), 950);
    // An item id that is not the workstation's finds nothing.
    EXPECT_FALSE(CarregaParametrosPeriferico(1, QStringLiteral("SEM-ITENS"), 911).Parametrizado);
}

TEST_F(ParametrosPerifericoTest, SemLinhaFicaLimpo)
{
    // An unknown station and the right station under another company must both return the
    // constructed defaults untouched, including the stabilization flags of 1.
    for (const auto &[empresa, estacao] : {std::pair{1, "NAO-EXISTE"}, std::pair{2, "TESTE-BAL"}}) {
        const TParametrizacaoPeriferico p = CarregaParametrosPerifericoPadrao(empresa, QString::fromLatin1(estacao));
        EXPECT_FALSE(p.Parametrizado);
        EXPECT_EQ(p.UtilizaEstabilizacaoBalanca, 1);
        EXPECT_EQ(p.UtilizaEstabilizacaoBalancao, 1);
        EXPECT_TRUE(p.PortaComunicacao.isEmpty());
        EXPECT_TRUE(p.Balanca.isEmpty());
        EXPECT_EQ(p.id_parametro_balanca.toInt(), 0);
    }
}

TEST_F(ParametrosPerifericoTest, EstacaoComparadaSemCaixaECaminhoMantido)
{
    // The station is stored in lower case and still matches, and a path-style port is returned
    // exactly as stored.
    db->exec(QStringLiteral("UPDATE norda_pcp.parametro_balanca SET estacao = 'teste-bal', porta = '/srv/Balanca' WHERE id_parametro_balanca = 900"));
    const TParametrizacaoPeriferico p = CarregaParametrosPerifericoPadrao(1, QStringLiteral("TESTE-BAL"));
    EXPECT_TRUE(p.Parametrizado);
    EXPECT_EQ(p.PortaComunicacao, QStringLiteral("/srv/Balanca"));
}

TEST_F(ParametrosPerifericoTest, DemoDaEstacao)
{
    // The demo rows belong to this machine's terminal name.
    const QString estacao = db->scalar(QStringLiteral("SELECT estacao FROM norda_pcp.parametro_balanca WHERE id_parametro_balanca = 1")).toString();
    // Stops the test if the demo data has no header row 1, since every later check depends on that
    // station.
    ASSERT_FALSE(estacao.isEmpty());
    const TParametrizacaoPeriferico p = CarregaParametrosPerifericoPadrao(1, estacao);
    EXPECT_EQ(p.balancaComunicacao, QStringLiteral("S"));
    EXPECT_EQ(p.TipoRotinaBalanca, QStringLiteral("G"));
    EXPECT_TRUE(p.PortaComunicacao.endsWith(QStringLiteral("/balanca-generica")));
    EXPECT_TRUE(p.PortaComunicacaoLeitor.endsWith(QStringLiteral("/leitor")));
    // Demo item 3 uses model TOLEDO and demo item 2 uses a socket on port 47001.
    EXPECT_EQ(CarregaParametrosPeriferico(1, estacao, 3).Balanca, QStringLiteral("TOLEDO"));
    EXPECT_EQ(CarregaParametrosPeriferico(1, estacao, 2).balancaIpPorta, 47001);
}

// ---------------------------------------------------------------- station port list

TEST_F(ParametrosPerifericoTest, ListaDeBalancasUmaPorPorta)
{
    // Item 913 repeats 911's serial port, 914 uses the unknown communication 'X', and 912's port
    // becomes host:port, so the list must merge one port and skip another.
    db->exec(QStringLiteral(R"(
INSERT INTO norda_pcp.parametro_balanca_item (id_parametro_balanca_item, id_parametro_balanca, id_balanca, padrao, comunicacao, porta)
VALUES (913, 900, 901, 0, 'S', 'com8'), (914, 900, 901, 0, 'X', 'com9');
UPDATE norda_pcp.parametro_balanca_item SET porta = '10.0.0.9:40001' WHERE id_parametro_balanca_item = 912;
)"));
    AmbienteDispositivos ambiente;
    TDispositivosBalanca d;
    TParametrizacaoPeriferico p;
    d.MontaListaBalancas(1, QStringLiteral("TESTE-BAL"), p);
    // Ports in order: "10.0.0.9:40001" (socket), "COM8" (911 and 913: one serial port);
    // "com9" (unknown communication) has no place in the list nor in the selector.
    ASSERT_EQ(d.FListaDeBalanca().size(), 2);
    EXPECT_TRUE(qobject_cast<TClientSocket *>(d.FListaDeBalanca().at(0)));
    EXPECT_TRUE(qobject_cast<TComPort *>(d.FListaDeBalanca().at(1)));
    EXPECT_EQ(p.id_parametro_balanca_item.toInt(), 911);   // the record of the last port's item
    // The station has items, so building the list raises no warning.
    EXPECT_TRUE(ambiente.avisos.isEmpty());
    // Built once.
    d.MontaListaBalancas(1, QStringLiteral("TESTE-BAL"), p);
    // The second call still gives two entries, so the list is neither rebuilt nor appended to.
    EXPECT_EQ(d.FListaDeBalanca().size(), 2);
}

TEST_F(ParametrosPerifericoTest, ListaSemItensAvisa)
{
    AmbienteDispositivos ambiente;
    TDispositivosBalanca d;
    TParametrizacaoPeriferico p;
    // SEM-ITENS has no items, so the list stays empty and exactly one warning is recorded.
    // Warnings are stored as title|text, so endsWith checks only the text.
    d.MontaListaBalancas(1, QStringLiteral("SEM-ITENS"), p);
    EXPECT_TRUE(d.FListaDeBalanca().isEmpty());
    ASSERT_EQ(ambiente.avisos.size(), 1);
    EXPECT_TRUE(ambiente.avisos.first().endsWith(
        QStringLiteral("ATENÇÃO! Não existem balanças parametrizadas. Por favor verifique.")));
}

TEST_F(ParametrosPerifericoTest, GravaPortaSerialBalanca)
{
    TParametrizacaoPeriferico p = CarregaParametrosPeriferico(1, QStringLiteral("TESTE-BAL"), 911);
    // A blank port is ignored and 911 keeps 'com8'.
    GravaPortaSerialBalanca(p, QStringLiteral("   "));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT porta FROM norda_pcp.parametro_balanca_item WHERE id_parametro_balanca_item = 911")).toString(),
              QStringLiteral("com8"));
    GravaPortaSerialBalanca(p, QStringLiteral("COM7"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT porta FROM norda_pcp.parametro_balanca_item WHERE id_parametro_balanca_item = 911")).toString(),
              QStringLiteral("COM7"));
    // Only item 911 changes: no other item holds 'COM7' afterwards, and the header's 'com7' is in
    // another table.
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT count(*) FROM norda_pcp.parametro_balanca_item WHERE porta = 'COM7'")).toInt(), 1);
}

} // namespace
