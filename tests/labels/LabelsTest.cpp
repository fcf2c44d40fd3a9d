#include "support/ModuleFixture.h"

#include "data/CommonRoutines.h"
#include "data/DatabaseError.h"
#include "data/ModuleError.h"
#include "data/Query.h"
#include "data/TDataModule_Library.h"
#include "labels/ComposicaoEstacao.h"
#include "labels/EtiquetaZPL.h"
#include "labels/LayoutRegistro.h"
#include "labels/SaidaImpressora.h"
#include "labels/SistemaImpressao.h"
#include "devices/ComPort.h"
#include "devices/Rotinas.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include <gtest/gtest.h>

#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

QByteArray leArquivo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void gravaArquivo(const QString &caminho, const QByteArray &dados)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
}

// UTF-16LE hexadecimal text, as the layouts' UNICODE columns hold it.
QString hexUtf16(const QString &texto)
{
    QByteArray bytes;
    for (QChar c : texto) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    return QString::fromLatin1(bytes.toHex().toUpper());
}

// Output file of a queue of the test printing system, or empty when it is not running.
QString saidaFila(const QString &fila)
{
    const QString pasta = qEnvironmentVariable("ENTRADA_CUPS_OUT");
    return pasta.isEmpty() ? QString() : pasta + QLatin1Char('/') + fila + QStringLiteral(".out");
}

// Waits until the queue's output holds the marker the given number of times.
QByteArray aguardaFila(const QString &fila, const QByteArray &marca, int vezes = 1)
{
    QByteArray conteudo;
    for (int i = 0; i < 150; ++i) {
        conteudo = leArquivo(saidaFila(fila));
        if (conteudo.count(marca) >= vezes)
            break;
        QThread::msleep(100);
    }
    return conteudo;
}

#define REQUIRE_CUPS()                                                                          \
    if (qEnvironmentVariable("ENTRADA_CUPS_OUT").isEmpty())                                     \
    GTEST_SKIP() << "no private CUPS scheduler (./run test starts one)"

struct Mensagens
{
    QList<TMensagemEtiqueta> lista;
    TReportaMensagem reporta()
    {
        return [this](const TMensagemEtiqueta &m) { lista << m; };
    }
};

} // namespace

// ---------------------------------------------------------------- parameters and placeholders

TEST(ParametrosEtiqueta, LookupIgnoresCaseAndTheFirstEntryWins)
{
    TParametrosEtiquetaList lista;
    lista.adiciona("Peso", 1.5, TTipoDado::Float);
    lista.adiciona("PESO", 9.0, TTipoDado::Float);
    lista.adiciona("numero_caixa", "X1", TTipoDado::String);
    ASSERT_NE(lista.busca("peso"), nullptr);
    EXPECT_EQ(lista.busca("peso")->valor.toDouble(), 1.5);
    EXPECT_EQ(lista.busca("NUMERO_CAIXA")->valor.toString(), "X1");
    EXPECT_EQ(lista.busca("DATA"), nullptr);
}

TEST(RenderizaModelo, PlaceholdersAreRecognisedExactlyAndReplacedWhateverTheirCase)
{
    struct Caso { QString modelo; QVector<TColunaEtiqueta> colunas; QString esperado; bool unicode; };
    const QList<Caso> casos = {
        // written only in lower case: not recognised
        {"^FD<<peso>>^FS", {{"PESO", "12,5"}}, "^FD<<peso>>^FS", false},
        // once exact: every occurrence goes, mixed case included
        {"A<<PESO>>B<<Peso>>C", {{"PESO", "12,5"}}, "A12,5B12,5C", false},
        // a value holding a later column's placeholder is replaced again
        {"<<A>>|<<B>>", {{"A", "x<<B>>"}, {"B", "7"}}, "x7|7", false},
        // ... but not an earlier one
        {"<<A>>|<<B>>", {{"A", "1"}, {"B", "<<A>>"}}, "1|<<A>>", false},
        // wide text from hexadecimal UTF-16
        {"^FD<<UNICODE DESC>>^FS", {{"DESC", hexUtf16("Ação 牛")}}, "^FDAção 牛^FS", true},
        // the plain placeholder of the same column stays the hexadecimal text
        {"<<DESC>>", {{"DESC", "4100"}}, "4100", false},
        // text outside placeholders is untouched
        {"^XA<<>>^XZ << X >>", {{"X", "1"}}, "^XA<<>>^XZ << X >>", false},
    };
    for (const Caso &c : casos) {
        bool unicode = false;
        EXPECT_EQ(RenderizaModelo(c.modelo, c.colunas, &unicode), c.esperado) << c.modelo.toStdString();
        EXPECT_EQ(unicode, c.unicode) << c.modelo.toStdString();
    }
}

// ---------------------------------------------------------------- template layouts

class TemplateLayoutTest : public ModuleFixture
{
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        ASSERT_TRUE(pasta.isValid());
        // A port file that exists: ports are never created by printing.
        porta = pasta.path() + "/zebra.prn";
        gravaArquivo(porta, QByteArray());
        Query("select norda.pkg_norda_set_empresa(1)").execSql();
        parametros.adiciona("CODIGO_PRODUTO", "0101", TTipoDado::String);
        parametros.adiciona("NUMERO_CAIXA", "000123", TTipoDado::String);
        parametros.adiciona("PESO", 12.5, TTipoDado::Float);
        parametros.adiciona("DATA_PRODUCAO", QDateTime(QDate(2026, 12, 14), QTime(8, 0)), TTipoDado::DateTime);
        parametros.adiciona("DATA_VALIDADE", QDateTime(QDate(2027, 3, 14), QTime(0, 0)), TTipoDado::DateTime);
        parametros.adiciona("EMPRESA_CONECTADA", 1, TTipoDado::Float);
    }

    // Moves away any device row of this workstation.
    void semLinhaEstacao()
    {
        db->exec(QString("UPDATE norda_pcp.parametro_balanca SET estacao = estacao || '-OUTRA'"
                         " WHERE upper(estacao) = '%1'").arg(ObtemNomeTerminal()));
    }

    // The workstation's device row, created for the test.
    void resolucaoEstacao(const QString &resolucao)
    {
        semLinhaEstacao();
        db->exec(QString("INSERT INTO norda_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao,"
                         " resolucao_impressora_zebra) VALUES (9001, 1, '%1', '%2')")
                     .arg(ObtemNomeTerminal(), resolucao));
    }

    QTemporaryDir pasta;
    QString porta;
    TParametrosEtiquetaList parametros;
};

TEST_F(TemplateLayoutTest, WorkstationWithoutDeviceRowPrints203DpiAndStampsTheLayout)
{
    semLinhaEstacao();
    EXPECT_EQ(ResolucaoImpressoraEstacao(), "1");

    EXPECT_TRUE(parametros.ImprimeLayoutEtiqueta(porta, QString(), QString(), 101));
    const QString saida = QString::fromUtf8(leArquivo(porta));
    EXPECT_TRUE(saida.startsWith("^XA\n^CI28\n^FO30,30^A0N,32,32^FDFrigorífico Demonstração Ltda^FS")) << saida.toStdString();
    EXPECT_TRUE(saida.contains("^FDPeso liquido: 12,500 kg^FS"));
    EXPECT_TRUE(saida.contains("Producao: 14/12/2026  Validade: 14/03/2027"));
    EXPECT_TRUE(saida.contains("^FD000123^FS"));
    EXPECT_FALSE(saida.contains("<<"));
    EXPECT_TRUE(saida.endsWith("^XZ\r\n"));
    EXPECT_FALSE(db->scalar("SELECT data_utilizacao FROM norda_ven.layout_exp WHERE id_layout_exp = 101").isNull());
}

TEST_F(TemplateLayoutTest, OperatorCannotChangeLayoutsYetPrintsAndStampsTheirUse)
{
    // Every station runs the SQL a layout holds: the operator's login may not change it.
    const char *refused[] = {
        "UPDATE norda_ven.layout_exp SET sql = 'SELECT 1 AS PESO' WHERE id_layout_exp = 101",
        "UPDATE norda_ven.layout_exp SET data_utilizacao = LOCALTIMESTAMP(0) WHERE id_layout_exp = 101",
        "DELETE FROM norda_ven.layout_exp_campo",
    };
    for (const char *sql : refused) {
        try {
            Query(sql).execSql();
            ADD_FAILURE() << "an operator changed a layout: " << sql;
        } catch (const DatabaseError &e) {
            EXPECT_TRUE(e.message().contains("permission denied")) << e.message().toStdString();
        }
    }
    db->exec("UPDATE norda_ven.layout_exp SET data_utilizacao = NULL WHERE id_layout_exp = 101");
    semLinhaEstacao();
    EXPECT_TRUE(parametros.ImprimeLayoutEtiqueta(porta, QString(), QString(), 101));
    EXPECT_TRUE(QString::fromUtf8(leArquivo(porta)).contains("^FD000123^FS"));
    // The use stamp goes through its own routine.
    EXPECT_FALSE(db->scalar("SELECT data_utilizacao FROM norda_ven.layout_exp WHERE id_layout_exp = 101").isNull());
}

TEST_F(TemplateLayoutTest, ResolutionComesFromTheArgumentOrTheWorkstationRow)
{
    resolucaoEstacao("2");
    EXPECT_EQ(ResolucaoImpressoraEstacao(), "2");
    parametros.ImprimeLayoutEtiqueta(porta, QString(), QString(), 101);
    EXPECT_TRUE(leArquivo(porta).contains("^FO45,45^A0N,48,48"));
    parametros.ImprimeLayoutEtiqueta(porta, QString(), "3", 101);
    EXPECT_TRUE(leArquivo(porta).contains("^FO90,90^A0N,96,96"));
    parametros.ImprimeLayoutEtiqueta(porta, QString(), "1", 101);
    EXPECT_TRUE(leArquivo(porta).contains("^FO30,30^A0N,32,32"));
}

TEST_F(TemplateLayoutTest, LayoutProblemsRaiseTheirMessagesAndPrintNothing)
{
    db->exec("INSERT INTO norda_ven.layout_exp (id_layout_exp, descricao, novo_layout, sql, layout_etiqueta) VALUES"
             " (501, 'sem sql', 1, '  ', '^XA^XZ'),"
             " (502, 'so 203', 1, 'SELECT 1 AS A', '^XA<<A>>^XZ'),"
             " (503, 'parametro', 1, 'SELECT :PESO_MEDIO AS A', '^XA<<A>>^XZ'),"
             " (504, 'registro', 0, 'SELECT 1 AS A', '^XA<<A>>^XZ'),"
             " (505, 'peso', 1, 'SELECT :PESO::numeric AS A', '^XA<<A>>^XZ')");
    struct Caso { double id; QString resolucao; QString mensagem; };
    const QList<Caso> casos = {
        {999, "1", "Layout Etiqueta (999) não localizado. Por favor verifique."},
        {504, "1", "Layout Etiqueta (504) não localizado. Por favor verifique."},
        {501, "1", "O campo Comando SQL do Layout Etiqueta (501) está vazio. Por favor verifique."},
        {502, "2", "O campo Código ZPL 300 dpi do Layout Etiqueta (502) está vazio. Por favor verifique."},
        {502, "3", "O campo Código ZPL 600 dpi do Layout Etiqueta (502) está vazio. Por favor verifique."},
        {503, "1", "Parâmetro (PESO_MEDIO) informado no SQL do Layout de Etiqueta (503) não previsto na Rotina de Impressão"},
    };
    for (const Caso &c : casos) {
        try {
            parametros.ImprimeLayoutEtiqueta(porta, QString(), c.resolucao, c.id);
            ADD_FAILURE() << "no error for " << c.id;
        } catch (const ModuleError &e) {
            EXPECT_EQ(e.message(), c.mensagem);
        }
    }

    TParametrosEtiquetaList errado;
    errado.adiciona("PESO", "doze", TTipoDado::Float);
    try {
        errado.ImprimeLayoutEtiqueta(porta, QString(), "1", 505);
        ADD_FAILURE() << "no error for a value of the wrong type";
    } catch (const ModuleError &e) {
        EXPECT_EQ(e.message(), "Atenção Problemas no parâmetro PESO com valor doze e tipo de dados 6");
    }
    EXPECT_TRUE(leArquivo(porta).isEmpty());
    EXPECT_TRUE(db->scalar("SELECT data_utilizacao FROM norda_ven.layout_exp WHERE id_layout_exp = 503").isNull());
}

TEST_F(TemplateLayoutTest, FailingLayoutQueryKeepsTheCallersTransaction)
{
    Database &banco = TDataModule_Library::instance()->Database1;
    banco.startTransaction();
    Query("INSERT INTO norda_pec.pesagem_desossa_log (id_ordem_producao, data, username, descricao)"
          " VALUES (102, LOCALTIMESTAMP(0), current_user, 'antes da etiqueta')").execSql();
    EXPECT_THROW(parametros.ImprimeLayoutEtiqueta(porta, "SELECT 1/0 AS A", "1", 101), DatabaseError);
    EXPECT_TRUE(leArquivo(porta).isEmpty());
    banco.commit();
    EXPECT_EQ(db->scalar("SELECT descricao FROM norda_pec.pesagem_desossa_log WHERE id_ordem_producao = 102").toString(),
              "antes da etiqueta");
}

TEST_F(TemplateLayoutTest, ThreeRowsPrintThreeLabelsThroughTheGenericQueue)
{
    REQUIRE_CUPS();
    const QByteArray marca = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    const QString sql = QString("SELECT e.razao_social AS EMPRESA, e.sif AS SIF, 'P' || n AS CODIGO_PRODUTO,"
                                " '%1-' || n AS NUMERO_CAIXA, '1' AS PESO, '' AS DATA_PRODUCAO, '' AS DATA_VALIDADE"
                                " FROM norda_fis.empresa e, generate_series(1, 3) n"
                                " WHERE e.codigo_empresa = :EMPRESA_CONECTADA ORDER BY n").arg(QString::fromLatin1(marca));
    EXPECT_TRUE(parametros.ImprimeLayoutEtiqueta("Generic", sql, "1", 101));
    const QByteArray saida = aguardaFila("ZEBRA_GENERIC_EXPEDICAO", marca, 3);
    EXPECT_EQ(saida.count(marca), 3);
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(saida.contains("^FD" + marca + "-" + QByteArray::number(n) + "^FS"));
}

// ---------------------------------------------------------------- record-line layouts

class RecordLayoutTest : public TemplateLayoutTest
{
protected:
    // A record-line layout: lines of (fixed, fields of (tipo, conteudo, tamanho, formato, elimina)).
    struct Campo { QString tipo{}, conteudo{}; QString tamanho = "NULL"; QString formato{}; int elimina = 0; };
    struct Linha { int fixo; QList<Campo> campos; };
    void criaLayout(int id, const QString &sql, const QList<Linha> &linhas, int ativo = 1)
    {
        QString s = sql;
        s.replace('\'', "''");
        db->exec(QString("INSERT INTO norda_ven.layout_exp (id_layout_exp, descricao, ativo, novo_layout, sql)"
                         " VALUES (%1, 'Teste %1', %2, 0, '%3')").arg(id).arg(ativo).arg(s));
        int ordem = 0;
        for (const Linha &l : linhas) {
            ++ordem;
            const int registro = id * 100 + ordem;
            db->exec(QString("INSERT INTO norda_ven.layout_exp_registro VALUES (%1, %2, %3, %4)")
                         .arg(registro).arg(id).arg(ordem).arg(l.fixo));
            int campo = 0;
            for (const Campo &c : l.campos) {
                QString conteudo = c.conteudo;
                conteudo.replace('\'', "''");
                db->exec(QString("INSERT INTO norda_ven.layout_exp_campo (id_layout_exp, id_layout_exp_registro, ordem,"
                                 " tipo, conteudo, tamanho, formato, elimina_espaco_vazio)"
                                 " VALUES (%1, %2, %3, '%4', '%5', %6, %7, %8)")
                             .arg(id).arg(registro).arg(++campo).arg(c.tipo, conteudo, c.tamanho,
                                  c.formato.isEmpty() ? "NULL" : "'" + c.formato + "'").arg(c.elimina));
            }
        }
    }

    // An entry label of the order's number and the company, in free record lines.
    void criaLayoutEntrada(int id)
    {
        criaLayout(id, "SELECT :ID_ORDEM_PRODUCAO::numeric AS ID_ORDEM_PRODUCAO, e.razao_social AS EMPRESA"
                       " FROM norda_fis.empresa e WHERE e.codigo_empresa = 1", {
            {0, {{"C", "^XA"}}},
            {0, {{"C", "^FO30,30^A0N,30,30^FD"}, {"V", "EMPRESA"}, {"C", "^FS"}}},
            {0, {{"C", "^FO30,80^A0N,28,28^FDOP "}, {"V", "ID_ORDEM_PRODUCAO", "NULL", "FM999999990"}, {"C", "^FS"}}},
            {0, {{"C", "^FO30,170^BCN,70,Y,N,N^FD"}, {"V", "ID_ORDEM_PRODUCAO", "NULL", "FM000000000"}, {"C", "^FS"}}},
            {0, {{"C", "^XZ"}}},
        });
    }

    // The record lines of the layout's first row, as the label worker composes them.
    QStringList linhas(int id, const QString &sql)
    {
        Query dados(sql);
        parametros.vinculaParametros(dados, id, false);
        dados.open();
        Query campos;
        AbreCamposLayout(campos, id);
        TComposicaoLayout composicao;
        for (; !campos.eof(); campos.next())
            composicao.MontaCampoLayout(TCampoLayout::de(campos), dados);
        Query composto(composicao.comando(dados.sqlText()));
        for (const QString &n : dados.paramNames())
            composto.setParam(n, dados.param(n));
        composto.open();
        return composto.isEmpty() ? QStringList() : LinhasRegistro(composto, NomesColunasComposicao(composto));
    }

    TResultadoEtiqueta imprime(int id, const QString &numeroCaixa = "777")
    {
        TLayoutExp layout;
        EXPECT_TRUE(LeLayoutExp(id, &layout));
        TOpcoesRegistro opcoes;
        opcoes.numeroCaixa = numeroCaixa;
        opcoes.portaImpressora = porta;
        opcoes.pastaArquivo = pasta.path() + "/NORDA";
        QDir().mkpath(opcoes.pastaArquivo);
        opcoes.reporta = mensagens.reporta();
        return ImprimeLayoutRegistro(layout, parametros, opcoes);
    }

    Mensagens mensagens;
};

TEST_F(RecordLayoutTest, FieldsComposeFixedAndFreeLines)
{
    const QString sql = "SELECT 'XYZWV'::varchar AS S, 1234.5::numeric AS N, 42 AS I,"
                        " TIMESTAMP '2026-12-14 08:05:00' AS D, DATE '2026-12-31' AS DT, '  a b  '::text AS T";
    criaLayout(601, sql, {
        {1, {{"C", "ABC", "5"}, {"V", "S", "3"}}},                                   // ABC  XYZ
        {0, {{"C", "N="}, {"V", "N", "NULL", "FM999G990D00"}, {"C", ";"}, {"V", "I", "NULL", "FM0000"}}},
        {1, {{"V", "D", "12", "DD/MM/YYYY"}, {"C", "|", "2"}, {"V", "N", "9", "FM9990D0"}, {"C", "|", "1"}}},
        {0, {{"C", "["}, {"V", "T", "NULL", "", 1}, {"C", "]"}, {"V", "DT", "NULL", "YYYYMMDD"}}},
        {1, {{"C", "  pad  ", "9", "", 1}, {"V", "T", "9", "", 1}}},
    });
    EXPECT_EQ(linhas(601, sql), QStringList({"ABC  XYZ", "N=1.234,50;0042", "14/12/2026  | 1234,5   |",
                                             "[a b]20261231", "pada b"}));
}

TEST_F(RecordLayoutTest, RepeatedAliasesGetNumberedNames)
{
    Query q("SELECT 1 AS X1, 2 AS X1, 3 AS X2, 4 AS X1, 5 AS x10");
    q.open();
    EXPECT_EQ(NomesColunasComposicao(q), QStringList({"X1", "X1_1", "X2", "X1_2", "X10"}));
    // a record line that comes back after another starts a new line
    EXPECT_EQ(LinhasRegistro(q, NomesColunasComposicao(q)), QStringList({"12", "3", "4", "5"}));
}

TEST_F(RecordLayoutTest, LayoutWithoutFieldsAndColumnsOfOtherTypesAddNothing)
{
    Query dados("SELECT true AS B, TIME '10:00' AS H");
    dados.open();
    TComposicaoLayout composicao;
    composicao.MontaCampoLayout(TCampoLayout{1, true, "V", "B", "", 5, false}, dados);
    composicao.MontaCampoLayout(TCampoLayout{1, true, "V", "H", "", 5, false}, dados);
    EXPECT_EQ(composicao.comando("SELECT 1"), "SELECT NULL LINHA FROM (SELECT 1\n) DADOS_LAYOUT");
    EXPECT_THROW(composicao.MontaCampoLayout(TCampoLayout{1, true, "V", "b", "", 5, false}, dados), ModuleError);
}

TEST_F(RecordLayoutTest, PrintFileReachesThePortAsOneLine)
{
    criaLayout(602, "SELECT n AS N FROM generate_series(1, 2) n ORDER BY n",
               {{0, {{"C", "^XA"}}}, {0, {{"C", "^FD"}, {"V", "N", "NULL", "FM9"}, {"C", "^FS"}}}, {0, {{"C", "^XZ"}}}});
    const TResultadoEtiqueta r = imprime(602);
    EXPECT_TRUE(r.impresso);
    EXPECT_TRUE(r.motivoCancelamento.isEmpty());
    EXPECT_TRUE(mensagens.lista.isEmpty());
    EXPECT_EQ(leArquivo(porta), "^XA^FD1^FS^XZ^XA^FD2^FS^XZ\r\n");
    EXPECT_TRUE(QDir(pasta.path() + "/NORDA").isEmpty()) << "the print file is deleted";
    EXPECT_FALSE(db->scalar("SELECT data_utilizacao FROM norda_ven.layout_exp WHERE id_layout_exp = 602").isNull());
}

TEST_F(RecordLayoutTest, ParameterMissingFromTheListStaysNullAndTheLabelPrints)
{
    criaLayout(608, "SELECT coalesce(:PESO_MEDIO::text, 'sem') AS PM, :NUMERO_CAIXA AS NC",
               {{0, {{"V", "PM"}, {"C", "/"}, {"V", "NC"}}}});
    const TResultadoEtiqueta r = imprime(608);
    EXPECT_TRUE(r.impresso);
    EXPECT_EQ(leArquivo(porta), "sem/000123\r\n");
}

TEST_F(RecordLayoutTest, UnicodeFieldSendsEverythingAsOneLine)
{
    criaLayout(603, QString("SELECT '%1' AS DESCRICAO, 5 AS N").arg(hexUtf16("Coxão Mole 牛")),
               {{0, {{"C", "^XA^CI28"}}}, {0, {{"C", "^FD"}, {"U", "DESCRICAO"}, {"C", "^FS"}}},
                {0, {{"V", "N", "NULL", "FM0"}, {"C", "^XZ"}}}});
    const TResultadoEtiqueta r = imprime(603);
    EXPECT_TRUE(r.impresso);
    EXPECT_EQ(QString::fromUtf8(leArquivo(porta)), "^XA^CI28^FDCoxão Mole 牛^FS5^XZ\r\n");
}

TEST_F(RecordLayoutTest, FailuresReportTheirMessagesAndReasons)
{
    criaLayout(604, "SELECT 1 AS A WHERE :NUMERO_CAIXA = 'x' AND :QUANTIDADE::numeric > 0", {{0, {{"V", "A"}}}});
    parametros.adiciona("QUANTIDADE", 3, TTipoDado::Float);
    TResultadoEtiqueta r = imprime(604);
    const QString semLinhas = "Etiqueta não impressa, faça a pesagem novamente.Layout (604) ! Parametros: "
                              "NUMERO_CAIXA = 000123\rQUANTIDADE = 3\rTotal parametros: 2";
    EXPECT_FALSE(r.impresso);
    EXPECT_EQ(r.motivoCancelamento, "02-" + semLinhas);
    ASSERT_EQ(mensagens.lista.size(), 1);
    EXPECT_EQ(mensagens.lista[0].texto, semLinhas);
    EXPECT_EQ(mensagens.lista[0].tamanhoFonte, 20);
    EXPECT_TRUE(leArquivo(porta).isEmpty());

    criaLayout(605, "SELECT 1 AS A", {{0, {{"V", "A"}}}}, 0);
    mensagens.lista.clear();
    r = imprime(605);
    const QString inativo = "O Layout Informado(605) encontra-se inativo! Por favor, verifique!";
    ASSERT_EQ(mensagens.lista.size(), 2);
    EXPECT_EQ(mensagens.lista[0].texto, inativo);
    EXPECT_EQ(mensagens.lista[1].texto,
              "Erro ao Imprimir Etiqueta. Verifique Lay-Out de Impressão !\r605 - Teste 605!\r\r" + inativo);
    EXPECT_EQ(mensagens.lista[1].tamanhoFonte, 9);
    EXPECT_EQ(r.motivoCancelamento, "03-" + mensagens.lista[1].texto);

    // a parameter of the wrong type, and a port that cannot be opened
    criaLayout(606, "SELECT :PESO::numeric AS A", {{0, {{"V", "A", "NULL", "FM990D0"}}}});
    TParametrosEtiquetaList original = parametros;
    parametros = TParametrosEtiquetaList();
    parametros.adiciona("PESO", "abc", TTipoDado::Float);
    mensagens.lista.clear();
    r = imprime(606);
    ASSERT_EQ(mensagens.lista.size(), 1);
    EXPECT_TRUE(mensagens.lista[0].texto.endsWith("Atenção Problemas no parâmetro PESO com valor abc e tipo de dados 6"));
    EXPECT_TRUE(r.motivoCancelamento.startsWith("03-"));
    parametros = original;
    porta = pasta.path() + "/nao/existe/porta";
    mensagens.lista.clear();
    r = imprime(606);
    EXPECT_FALSE(r.impresso);
    EXPECT_EQ(r.motivoCancelamento, "04-Falha na impressão");
    ASSERT_EQ(mensagens.lista.size(), 1);
    EXPECT_EQ(mensagens.lista[0].texto, "Problemas ao abrir a porta " + porta + " da impressora !");
    EXPECT_TRUE(QDir(pasta.path() + "/NORDA").isEmpty());
}

TEST_F(RecordLayoutTest, BothCandidatePrintFilesExistingFailTheLabelAndSendNothing)
{
    criaLayout(607, "SELECT 1 AS A", {{0, {{"V", "A"}}}});
    const QString base = pasta.path() + "/NORDA/etiqueta_888";
    QDir().mkpath(pasta.path() + "/NORDA");
    const QDateTime agora = QDateTime::currentDateTime();
    gravaArquivo(base, "velho");
    for (int s = 0; s < 3; ++s)
        gravaArquivo(base + agora.addSecs(s).toString("ddMMyy_HH_mm_ss"), "velho");
    const TResultadoEtiqueta r = imprime(607, "888");
    EXPECT_FALSE(r.impresso);
    EXPECT_TRUE(r.motivoCancelamento.startsWith("03-Erro ao Imprimir Etiqueta."));
    ASSERT_EQ(mensagens.lista.size(), 1);
    EXPECT_TRUE(mensagens.lista[0].texto.contains("etiqueta_888")) << mensagens.lista[0].texto.toStdString();
    EXPECT_TRUE(leArquivo(porta).isEmpty());
    EXPECT_EQ(leArquivo(base), "velho") << "files of other labels are kept";
}

TEST_F(RecordLayoutTest, PrintFileNameIsRebuiltWithTheTimeAndStaysInItsFolder)
{
    const QString dir = pasta.path() + "/NORDA";
    QDir().mkpath(dir);
    gravaArquivo(dir + "/etiqueta_1", "ocupado");
    QString caminho;
    {
        TArquivoImpressao arquivo("1", dir);
        caminho = arquivo.caminho();
        EXPECT_TRUE(QFileInfo(caminho).fileName().startsWith("etiqueta_1"));
        EXPECT_NE(caminho, dir + "/etiqueta_1");
        EXPECT_TRUE(QFile::exists(caminho));
        TArquivoImpressao outro("../../x", dir);
        EXPECT_EQ(QFileInfo(outro.caminho()).absolutePath(), QFileInfo(dir).absoluteFilePath());
    }
    EXPECT_FALSE(QFile::exists(caminho));
    EXPECT_TRUE(QFile::exists(dir + "/etiqueta_1"));
}

// ---------------------------------------------------------------- station labels

TEST_F(RecordLayoutTest, StationLabelsCheckTheirLayoutAndWriteOneLinePerRecordLine)
{
    Mensagens m;
    EXPECT_FALSE(ImprimeEtiquetaQuarteio(QVariant(), parametros, porta, m.reporta()));
    EXPECT_FALSE(ImprimeEtiquetaEntrada(QVariant(), 1, "Entrada", parametros, porta, m.reporta()));
    EXPECT_FALSE(ImprimeEtiquetaEntrada(102, 0, "Etiqueta Entrada", parametros, porta, m.reporta()));
    db->exec("UPDATE norda_ven.layout_exp SET ativo = 0 WHERE id_layout_exp = 103");
    EXPECT_FALSE(ImprimeEtiquetaQuarteio(103, parametros, porta, m.reporta()));
    ASSERT_EQ(m.lista.size(), 4);
    EXPECT_EQ(m.lista[0].texto, "É necessário configurar o Layout de Etiqueta no cadastro Destino do Abate!!!");
    EXPECT_EQ(m.lista[1].texto, "É necessário configurar o Layout de Etiqueta no Cadastro de Linha de Produção!!!");
    EXPECT_EQ(m.lista[2].texto, "O Layout (Etiqueta Entrada) encontra-se inativo! Por favor, verifique! ");
    EXPECT_EQ(m.lista[3].texto, "O Layout (103) encontra-se inativo! Por favor, verifique! ");
    EXPECT_EQ(m.lista[3].tamanhoFonte, 15);
    EXPECT_TRUE(leArquivo(porta).isEmpty());
    db->exec("UPDATE norda_ven.layout_exp SET ativo = 1 WHERE id_layout_exp = 103");

    TParametrosEtiquetaList quarto;
    quarto.adiciona("LOTE", "L-55", TTipoDado::String);
    quarto.adiciona("DATA_PRODUCAO", QDateTime(QDate(2026, 12, 15), QTime()), TTipoDado::DateTime);
    quarto.adiciona("DATA_ABATE", QDateTime(QDate(2026, 12, 13), QTime()), TTipoDado::DateTime);
    quarto.adiciona("DIA", 2, TTipoDado::Integer);
    EXPECT_TRUE(ImprimeEtiquetaQuarteio(103, quarto, porta, m.reporta()));
    EXPECT_EQ(QString::fromUtf8(leArquivo(porta)),
              "^XA\r\n"
              "^FO20,20^A0N,40,40^FDLote L-55        ^FS\r\n"
              "^FO20,80^A0N,30,30^FDAbate 13/12/2026 Dia 2  ^FS\r\n"
              "^XZ\r\n");

    gravaArquivo(porta, QByteArray());
    criaLayoutEntrada(931);
    TParametrosEtiquetaList entrada;
    entrada.adiciona("ID_ORDEM_PRODUCAO", 4321, TTipoDado::Float);
    EXPECT_TRUE(ImprimeEtiquetaEntrada(931, 1, "Etiqueta Entrada", entrada, porta, m.reporta()));
    const QString saida = QString::fromUtf8(leArquivo(porta));
    EXPECT_EQ(saida, "^XA\r\n^FO30,30^A0N,30,30^FDFrigorífico Demonstração Ltda^FS\r\n"
                     "^FO30,80^A0N,28,28^FDOP 4321^FS\r\n^FO30,170^BCN,70,Y,N,N^FD000004321^FS\r\n^XZ\r\n");

    EXPECT_THROW(ImprimeEtiquetaEntrada(931, 1, "Etiqueta Entrada", entrada, pasta.path() + "/x/y", m.reporta()),
                 ModuleError);
}

// The entry layout kept composed between weighings: each further label is one statement
// and carries its own values; a label of another layout composes that one.
TEST_F(RecordLayoutTest, KeptEntryCompositionPrintsEachLabelWithItsOwnValuesInOneStatement)
{
    Mensagens m;
    Database &banco = TDataModule_Library::instance()->Database1;
    std::optional<ComposicaoEstacao> guardada;
    const auto imprime = [&](double layout, int ordem) {
        gravaArquivo(porta, QByteArray());
        TParametrosEtiquetaList p;
        p.adiciona("ID_ORDEM_PRODUCAO", ordem, TTipoDado::Float);
        const quint64 antes = banco.statementCount();
        EXPECT_TRUE(ImprimeEtiquetaEntrada(layout, 1, "Etiqueta Entrada", p, porta, m.reporta(), &guardada));
        return std::make_pair(QString::fromUtf8(leArquivo(porta)), int(banco.statementCount() - antes));
    };
    criaLayoutEntrada(931);
    const auto primeira = imprime(931, 4321);
    EXPECT_TRUE(primeira.first.contains("^FDOP 4321^FS\r\n")) << primeira.first.toStdString();
    ASSERT_TRUE(guardada.has_value());
    const auto segunda = imprime(931, 77);
    EXPECT_TRUE(segunda.first.contains("^FDOP 77^FS\r\n")) << segunda.first.toStdString();
    EXPECT_TRUE(segunda.first.contains("^FD000000077^FS")) << segunda.first.toStdString();
    EXPECT_FALSE(segunda.first.contains("4321"));
    EXPECT_EQ(segunda.second, 1);

    criaLayout(930, "SELECT :ID_ORDEM_PRODUCAO::numeric * 2 AS DOBRO", {{0, {{"C", "D="}, {"V", "DOBRO", "NULL", "FM9990"}}}});
    const auto outra = imprime(930, 21);
    EXPECT_EQ(outra.first, "D=42\r\n");
    EXPECT_EQ(guardada->idLayout(), 930);
    EXPECT_TRUE(m.lista.isEmpty());
}

// ---------------------------------------------------------------- printer outputs

class PrinterOutputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        DefineImpressoraAtual(QString());
    }
    QString arquivo(const QByteArray &conteudo)
    {
        const QString caminho = pasta.path() + "/etiqueta_" + QString::number(++n);
        gravaArquivo(caminho, conteudo);
        return caminho;
    }
    QTemporaryDir pasta;
    Mensagens mensagens;
    int n = 0;
};

TEST_F(PrinterOutputTest, PortNamesFollowOneRule)
{
    EXPECT_EQ(ClassificaPorta("generic"), TipoPorta::Generic);
    EXPECT_EQ(ClassificaPorta("GeNeRiC"), TipoPorta::Generic);
    EXPECT_EQ(ClassificaPorta("TSPRN"), TipoPorta::Tsprn);
    EXPECT_EQ(ClassificaPorta("tsprn"), TipoPorta::Arquivo);
    EXPECT_EQ(ClassificaPorta("PRN"), TipoPorta::Prn);
    EXPECT_EQ(ClassificaPorta("/dev/usb/lp0"), TipoPorta::Arquivo);
}

TEST_F(PrinterOutputTest, PrintFilesReachFilePortsAsOneLine)
{
    const QString porta = pasta.path() + "/lpt1";
    gravaArquivo(porta, QByteArray());
    bool somErro = true;
    EXPECT_EQ(EnviaArquivoPorta(arquivo("^XA\n^FDCoxão^FS\r\n^XZ\n"), porta, mensagens.reporta(), &somErro), 0);
    EXPECT_FALSE(somErro);
    EXPECT_EQ(QString::fromUtf8(leArquivo(porta)), "^XA^FDCoxão^FS^XZ\r\n");

    gravaArquivo(porta, QByteArray());
    EXPECT_EQ(EnviaArquivoPorta(arquivo(""), porta, mensagens.reporta(), &somErro), 0) << "an empty file counts as printed";
    EXPECT_EQ(EnviaArquivoPorta(arquivo("\n\n"), porta, mensagens.reporta(), &somErro), 0);
    EXPECT_TRUE(leArquivo(porta).isEmpty());

    EXPECT_EQ(EnviaArquivoPorta(pasta.path() + "/nao_existe", porta, mensagens.reporta(), &somErro), 1);
    EXPECT_TRUE(somErro);
    EXPECT_TRUE(mensagens.lista.isEmpty());
}

TEST_F(PrinterOutputTest, PortFailuresAreReported)
{
    struct Caso { QString porta; QString mensagem; };
    const QString semPasta = pasta.path() + "/sem/pasta";
    const QString novo = pasta.path() + "/porta_nova";
    const QList<Caso> casos = {
        {semPasta, "Problemas ao abrir a porta " + semPasta + " da impressora !"},
        {novo, "Problemas ao abrir a porta " + novo + " da impressora !"},
        {"/dev/full", "Problemas ao enviar dados para a impressora !"},
    };
    for (const Caso &c : casos) {
        mensagens.lista.clear();
        bool somErro = false;
        EXPECT_EQ(EnviaArquivoPorta(arquivo("^XA^XZ"), c.porta, mensagens.reporta(), &somErro), 1);
        EXPECT_TRUE(somErro);
        ASSERT_EQ(mensagens.lista.size(), 1);
        EXPECT_EQ(mensagens.lista[0].texto, c.mensagem);
        EXPECT_EQ(mensagens.lista[0].tamanhoFonte, 20);
        EXPECT_TRUE(mensagens.lista[0].somErro);
    }
    EXPECT_FALSE(QFile::exists(novo)) << "a port is never created";
    const QString ilegivel = arquivo("x");
    QFile::setPermissions(ilegivel, QFileDevice::Permissions());
    if (QFile(ilegivel).open(QIODevice::ReadOnly))
        return;   // root reads anything
    mensagens.lista.clear();
    EXPECT_EQ(EnviaArquivoPorta(ilegivel, "/dev/null", mensagens.reporta()), 1);
    EXPECT_EQ(mensagens.lista.value(0).texto, "Problemas ao acessar o arquivo de impressão \"" + ilegivel + "\"!");
}

TEST_F(PrinterOutputTest, LabelTextGoesToFilePortsInUtf8)
{
    const QString porta = pasta.path() + "/com1";
    gravaArquivo(porta, QByteArray());
    EnviaTextoImpressora("^XA^FDAção^FS^XZ", porta, false);
    EXPECT_EQ(leArquivo(porta), QString("^XA^FDAção^FS^XZ\r\n").toUtf8());
    gravaArquivo(porta, QByteArray());
    EnviaTextoImpressora("  \r\n ", porta, false);
    EXPECT_TRUE(leArquivo(porta).isEmpty()) << "blank text sends nothing";
    try {
        EnviaTextoImpressora("^XA^XZ", "/dev/full", true);
        ADD_FAILURE() << "a full device is a failure";
    } catch (const ModuleError &e) {
        EXPECT_EQ(e.message(), "Problemas ao abrir conexão com a porta /dev/full da impressora !");
    }
}

TEST_F(PrinterOutputTest, GenericInAnyCaseSendsTheBytesUnchangedAsARawJob)
{
    REQUIRE_CUPS();
    const QByteArray marca = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    const QString texto = "^XA^CI28^FD" + QString::fromLatin1(marca) + " Ação 牛\r\n^FS^XZ";
    EnviaTextoImpressora(texto, "generic", false);
    EXPECT_TRUE(aguardaFila("ZEBRA_GENERIC_EXPEDICAO", marca).contains(texto.toUtf8()));
    EXPECT_EQ(ImpressoraAtual(), "ZEBRA_GENERIC_EXPEDICAO") << "the matched queue becomes the current printer";

    const QByteArray marca2 = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    EXPECT_EQ(EnviaArquivoPorta(arquivo("^XA\n^FD" + marca2 + "^FS\n^XZ\n"), "generic", mensagens.reporta()), 0);
    EXPECT_TRUE(aguardaFila("ZEBRA_GENERIC_EXPEDICAO", marca2).contains("^XA^FD" + marca2 + "^FS^XZ"));
    EXPECT_TRUE(mensagens.lista.isEmpty());
}

TEST_F(PrinterOutputTest, RawJobWithoutMatchingQueueGoesToTheCurrentPrinter)
{
    REQUIRE_CUPS();
    const QString padrao = qEnvironmentVariable("ENTRADA_CUPS_DEFAULT");
    EXPECT_EQ(SistemaImpressaoAtual().impressoraPadrao(), padrao);
    const QByteArray marca = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    EXPECT_TRUE(ImprimeRawSpooler("NENHUMA FILA", "^XA" + QString::fromLatin1(marca) + "^XZ"));
    EXPECT_TRUE(aguardaFila(padrao, marca).contains("^XA" + marca + "^XZ"));
}

TEST_F(PrinterOutputTest, TsprnPrintsATextDocumentOnTheCurrentPrinter)
{
    REQUIRE_CUPS();
    const QString padrao = qEnvironmentVariable("ENTRADA_CUPS_DEFAULT");
    const QByteArray marca = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    EnviaTextoImpressora("T1 " + QString::fromLatin1(marca), "TSPRN", false);
    EXPECT_TRUE(aguardaFila(padrao, marca).contains("T1 " + marca + "\r\n"));
    const QByteArray marca2 = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    EXPECT_EQ(EnviaArquivoPorta(arquivo("P\n" + marca2 + "\n"), "PRN", mensagens.reporta()), 0);
    EXPECT_TRUE(aguardaFila(padrao, marca2).contains("P" + marca2 + "\r\n"));
}

TEST_F(PrinterOutputTest, SpoolerJobsAndTheirMessages)
{
    REQUIRE_CUPS();
    const QByteArray marca = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    const QByteArray dados = "^XA\n^FD" + marca + "^FS\n^XZ\n";
    EXPECT_EQ(EnviaArquivoSpooler(arquivo(dados), "ZEBRA_SPOOL", mensagens.reporta()), 0);
    EXPECT_TRUE(aguardaFila("ZEBRA_SPOOL", marca).contains(dados)) << "the file is copied as it is";
    const QByteArray marca2 = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    EXPECT_EQ(EnviaArquivoSpooler(arquivo(marca2), QString(), mensagens.reporta()), 0);
    EXPECT_TRUE(aguardaFila(qEnvironmentVariable("ENTRADA_CUPS_DEFAULT"), marca2).contains(marca2));
    EXPECT_TRUE(mensagens.lista.isEmpty());

    EXPECT_NE(EnviaArquivoSpooler(arquivo("x"), "FILA_INEXISTENTE", mensagens.reporta()), 0);
    ASSERT_EQ(mensagens.lista.size(), 1);
    EXPECT_TRUE(mensagens.lista[0].texto.startsWith("Impressora Padrão não localizada !\r"));
    EXPECT_EQ(mensagens.lista[0].tamanhoFonte, 9);
}

// ---------------------------------------------------------------- demo plant

TEST_F(TemplateLayoutTest, DemoPlantPrintsWithItsLayouts)
{
    struct Caso { const char *sql; };
    const Caso casos[] = {
        {"SELECT count(*) FROM norda_pcp.linha_producao l JOIN norda_ven.layout_exp x"
         " ON x.id_layout_exp = l.id_layout_etq_entrada_desossa AND coalesce(x.novo_layout, 0) <> 1"},
        {"SELECT count(*) FROM norda_pcp.item_tabela_pcp i JOIN norda_ven.layout_exp x"
         " ON x.id_layout_exp = i.id_layout_exp AND x.novo_layout = 1"},
        {"SELECT count(*) FROM norda_pec.destino_abate d JOIN norda_ven.layout_exp x"
         " ON x.id_layout_exp = d.layout_etiqueta"},
    };
    for (const Caso &c : casos)
        EXPECT_GT(db->scalar(c.sql).toInt(), 0) << c.sql;
    EXPECT_EQ(db->scalar("SELECT count(*) FROM norda_pcp.linha_producao WHERE id_layout_etq_entrada_desossa IS NULL").toInt(), 0);
}

// ---------------------------------------------------------------- port names and port files

TEST_F(PrinterOutputTest, WindowsPortNamesMapToThisWorkstationsDevices)
{
    EXPECT_EQ(CaminhoPortaImpressora("COM1"), CaminhoPortaSerial("COM1"));
    EXPECT_EQ(CaminhoPortaImpressora("com12"), "/dev/ttyS11");
    EXPECT_EQ(CaminhoPortaImpressora("/dev/usb/lp3"), "/dev/usb/lp3");
    EXPECT_EQ(CaminhoPortaImpressora("zebra.prn"), "zebra.prn");

    // LPTn: the parallel printer device of that number, else the USB one, when it exists.
    const QString dev = pasta.path() + "/dev";
    QDir().mkpath(dev + "/usb");
    EXPECT_EQ(CaminhoPortaImpressora("LPT1", dev), QString());
    gravaArquivo(dev + "/usb/lp0", QByteArray());
    EXPECT_EQ(CaminhoPortaImpressora("LPT1", dev), dev + "/usb/lp0");
    gravaArquivo(dev + "/lp0", QByteArray());
    EXPECT_EQ(CaminhoPortaImpressora("lpt1", dev), dev + "/lp0");
    gravaArquivo(dev + "/usb/lp1", QByteArray());
    EXPECT_EQ(CaminhoPortaImpressora("LPT2", dev), dev + "/usb/lp1");

    // Names of ports this workstation does not have fail as a print failure and leave
    // no file of that name behind.
    const QString atual = QDir::currentPath();
    QDir::setCurrent(pasta.path());
    QStringList portas = {"COM250"};
    if (CaminhoPortaImpressora("LPT9").isEmpty())
        portas << "LPT9";
    for (const QString &porta : portas) {
        try {
            EnviaTextoImpressora("^XA^XZ", porta, false);
            ADD_FAILURE() << "printed to " << porta.toStdString();
        } catch (const ModuleError &e) {
            EXPECT_EQ(e.message(), "Problemas ao abrir conexão com a porta " + porta + " da impressora !");
        }
        mensagens.lista.clear();
        EXPECT_EQ(EnviaArquivoPorta(arquivo("^XA^XZ"), porta, mensagens.reporta()), 1);
        EXPECT_EQ(mensagens.lista.value(0).texto, "Problemas ao abrir a porta " + porta + " da impressora !");
        EXPECT_THROW(EnviaLinhasEstacao({"^XA", "^XZ"}, porta), ModuleError);
        EXPECT_FALSE(QFile::exists(porta));
    }
    // PRN is the default printer, never a file of that name.
    try {
        EnviaTextoImpressora("^XA^XZ", "PRN", false);
    } catch (const ModuleError &) {
        // no printing system here
    }
    QDir::setCurrent(atual);
    EXPECT_FALSE(QFile::exists(pasta.path() + "/PRN"));
}

TEST_F(PrinterOutputTest, PortTextsOpenOnlyDevicesAndFilesThatExist)
{
    const QString existente = pasta.path() + "/captura.prn";
    gravaArquivo(existente, "anterior\n");
    const QString ligacao = pasta.path() + "/ligacao";
    QFile::link(existente, ligacao);
    const QString quebrada = pasta.path() + "/quebrada";
    QFile::link(pasta.path() + "/alvo_inexistente", quebrada);
    const QString fifo = pasta.path() + "/fifo";
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QDir().mkpath(pasta.path() + "/pasta");

    struct Caso { QString porta; bool aceita; };
    const QList<Caso> casos = {
        {existente, true},                       // appended to, never emptied
        {ligacao, true},                         // a link to a port file: its target
        {"/dev/null", true},                     // a device
        {pasta.path() + "/nova", false},         // never created
        {quebrada, false},                       // nor through a dangling link
        {fifo, false},
        {pasta.path() + "/pasta", false},
        {QString(), false},
    };
    for (const Caso &c : casos) {
        bool aceita = true;
        try {
            EnviaTextoImpressora("^XA^FDx^FS^XZ", c.porta, false);
        } catch (const ModuleError &e) {
            aceita = false;
            EXPECT_EQ(e.message(), "Problemas ao abrir conexão com a porta " + c.porta + " da impressora !");
        }
        EXPECT_EQ(aceita, c.aceita) << c.porta.toStdString();
    }
    EXPECT_EQ(leArquivo(existente), "anterior\n^XA^FDx^FS^XZ\r\n^XA^FDx^FS^XZ\r\n");
    EXPECT_FALSE(QFile::exists(pasta.path() + "/nova"));
    EXPECT_FALSE(QFile::exists(pasta.path() + "/alvo_inexistente"));

    // A serial or USB line: the label reaches the device.
    int mestre = -1, escravo = -1;
    char nome[256] = {0};
    ASSERT_EQ(::openpty(&mestre, &escravo, nome, nullptr, nullptr), 0);
    termios t;
    ::tcgetattr(escravo, &t);
    ::cfmakeraw(&t);
    ::tcsetattr(escravo, TCSANOW, &t);
    EnviaLinhasEstacao({"^XA", "^XZ"}, QString::fromLocal8Bit(nome));
    char buf[64] = {0};
    const ssize_t lidos = ::read(mestre, buf, sizeof buf);
    EXPECT_EQ(QByteArray(buf, int(qMax<ssize_t>(0, lidos))), "^XA\r\n^XZ\r\n");
    ::close(escravo);
    ::close(mestre);
}

TEST_F(PrinterOutputTest, PrnPrintsRawOnTheDefaultQueue)
{
    REQUIRE_CUPS();
    const QString padrao = qEnvironmentVariable("ENTRADA_CUPS_DEFAULT");
    const QByteArray marca = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    const QString atual = QDir::currentPath();
    QDir::setCurrent(pasta.path());
    EnviaTextoImpressora("^XA^FD" + QString::fromLatin1(marca) + " Ação^FS^XZ", "PRN", false);
    QDir::setCurrent(atual);
    EXPECT_TRUE(aguardaFila(padrao, marca).contains("^XA^FD" + marca + " Ação^FS^XZ\r\n"));
    EXPECT_FALSE(QFile::exists(pasta.path() + "/PRN"));
}

// ---------------------------------------------------------------- rendered size

TEST(RenderizaModelo, LabelsPastTheSizeLimitAreRefused)
{
    // Values that hold the next column's placeholder multiply the text.
    const QVector<TColunaEtiqueta> explosivas = {
        {"A", QString("<<B>>").repeated(100)}, {"B", QString("<<C>>").repeated(100)},
        {"C", QString("<<D>>").repeated(100)}, {"D", QString(500, 'x')}};
    struct Caso { QString modelo; QVector<TColunaEtiqueta> colunas; bool aceita; };
    const QList<Caso> casos = {
        {"<<A>>", explosivas, false},
        {"<<V>>", {{"V", QString(TamanhoMaximoEtiqueta, 'v')}}, true},
        {"<<V>>", {{"V", QString(TamanhoMaximoEtiqueta + 1, 'v')}}, false},
        {"x<<V>>", {{"V", QString(TamanhoMaximoEtiqueta, 'v')}}, false},
        {"<<UNICODE V>><<unicode V>>", {{"V", QString("4100").repeated(TamanhoMaximoEtiqueta / 2 + 1)}}, false},
    };
    for (const Caso &c : casos) {
        try {
            const QString texto = RenderizaModelo(c.modelo, c.colunas, nullptr, "77");
            EXPECT_TRUE(c.aceita) << c.modelo.toStdString();
            EXPECT_LE(texto.size(), TamanhoMaximoEtiqueta);
        } catch (const ModuleError &e) {
            EXPECT_FALSE(c.aceita) << c.modelo.toStdString();
            EXPECT_EQ(e.message(), "A etiqueta do Layout Etiqueta (77) passa do tamanho máximo de 4194304 caracteres"
                                   " ao substituir os campos. Por favor verifique.");
        }
    }
}

TEST_F(TemplateLayoutTest, OversizedLabelIsAnErrorAndNothingIsSent)
{
    const QString a = QString("<<B>>").repeated(100), b = QString("<<C>>").repeated(100);
    const QString c = QString("<<D>>").repeated(100), d = QString(500, 'x');
    db->exec(QString("INSERT INTO norda_ven.layout_exp (id_layout_exp, descricao, novo_layout, sql, layout_etiqueta)"
                     " VALUES (506, 'explosiva', 1, 'SELECT ''%1'' AS A, ''%2'' AS B, ''%3'' AS C, ''%4'' AS D',"
                     " '^XA<<A>>^XZ')").arg(a, b, c, d));
    try {
        parametros.ImprimeLayoutEtiqueta(porta, QString(), "1", 506);
        ADD_FAILURE() << "an oversized label was sent";
    } catch (const ModuleError &e) {
        EXPECT_TRUE(e.message().startsWith("A etiqueta do Layout Etiqueta (506) passa do tamanho máximo"));
    }
    EXPECT_TRUE(leArquivo(porta).isEmpty());
}

// ---------------------------------------------------------------- workstation resolution

TEST_F(TemplateLayoutTest, WorkstationRowIsFoundWhateverItsLetterCase)
{
    semLinhaEstacao();
    db->exec(QString("INSERT INTO norda_pcp.parametro_balanca (id_parametro_balanca, codigo_empresa, estacao,"
                     " resolucao_impressora_zebra) VALUES (9002, 1, '%1', '2')").arg(ObtemNomeTerminal().toLower()));
    ASSERT_NE(ObtemNomeTerminal(), ObtemNomeTerminal().toLower());
    EXPECT_EQ(ResolucaoImpressoraEstacao(), "2");
    EXPECT_EQ(CarregaParametrosPerifericoPadrao(1, ObtemNomeTerminal()).id_parametro_balanca.toInt(), 9002)
        << "the device loader finds the same row";
    parametros.ImprimeLayoutEtiqueta(porta, QString(), QString(), 101);
    EXPECT_TRUE(leArquivo(porta).contains("^FO45,45^A0N,48,48"));
}

TEST_F(TemplateLayoutTest, UnknownResolutionIsAnError)
{
    for (const QString &resolucao : {QString("4"), QString("0")}) {
        resolucaoEstacao(resolucao);
        try {
            parametros.ImprimeLayoutEtiqueta(porta, QString(), QString(), 101);
            ADD_FAILURE() << "printed with resolution " << resolucao.toStdString();
        } catch (const ModuleError &e) {
            EXPECT_EQ(e.message(), "Resolução de impressora (" + resolucao
                                       + ") inválida para o Layout Etiqueta (101). Por favor verifique.");
        }
        db->exec("DELETE FROM norda_pcp.parametro_balanca WHERE id_parametro_balanca = 9001");
    }
    EXPECT_TRUE(leArquivo(porta).isEmpty());
}

// ---------------------------------------------------------------- print files

// The print folder is the user's own, whatever the machine's shared folders hold.
TEST(PastaArquivoImpressao, PrivateToTheUser)
{
    QTemporaryDir execucao, cache;
    ASSERT_TRUE(execucao.isValid() && cache.isValid());
    const QByteArray execucaoAntes = qgetenv("XDG_RUNTIME_DIR"), cacheAntes = qgetenv("XDG_CACHE_HOME");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(execucao.path()));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cache.path()));
    const auto privado = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                         | QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;

    const QString pasta = PastaArquivoImpressao();
    EXPECT_EQ(pasta, execucao.path() + "/NORDA/");
    EXPECT_EQ(QFileInfo(pasta).permissions(), privado);

    // A folder left open to others is closed.
    QFile::setPermissions(pasta, privado | QFileDevice::ReadOther | QFileDevice::ExeOther | QFileDevice::ReadGroup);
    EXPECT_EQ(PastaArquivoImpressao(), pasta);
    EXPECT_EQ(QFileInfo(pasta).permissions(), privado);

    // A link planted in its place is not followed.
    QTemporaryDir outra;
    QDir(pasta).removeRecursively();
    ASSERT_TRUE(QFile::link(outra.path(), execucao.path() + "/NORDA"));
    const QString alternativa = PastaArquivoImpressao();
    EXPECT_TRUE(alternativa.startsWith(cache.path() + "/")) << alternativa.toStdString();
    EXPECT_EQ(QFileInfo(alternativa).permissions(), privado);

    auto restaura = [](const char *nome, const QByteArray &valor) {
        if (valor.isEmpty())
            qunsetenv(nome);
        else
            qputenv(nome, valor);
    };
    restaura("XDG_RUNTIME_DIR", execucaoAntes);
    restaura("XDG_CACHE_HOME", cacheAntes);
}

// The print file is sent through the handle it was written with: a file put in its place
// by name is not what reaches the printer.
TEST_F(RecordLayoutTest, PrintFileIsSentFromTheHandleItWasWrittenWith)
{
    criaLayout(609, "SELECT 'ETIQUETA-CERTA' AS A", {{0, {{"V", "A"}}}});
    TLayoutExp layout;
    ASSERT_TRUE(LeLayoutExp(609, &layout));
    TOpcoesRegistro opcoes;
    opcoes.numeroCaixa = "321";
    opcoes.portaImpressora = porta;
    opcoes.pastaArquivo = pasta.path() + "/NORDA";
    QDir().mkpath(opcoes.pastaArquivo);
    opcoes.reporta = mensagens.reporta();
    opcoes.antesDeEnviar = [&] {
        const QString trocado = pasta.path() + "/trocado";
        gravaArquivo(trocado, "TROCADO\n");
        QFile::remove(opcoes.pastaArquivo + "/etiqueta_321");
        QFile::rename(trocado, opcoes.pastaArquivo + "/etiqueta_321");
    };
    EXPECT_TRUE(ImprimeLayoutRegistro(layout, parametros, opcoes).impresso);
    EXPECT_EQ(leArquivo(porta), "ETIQUETA-CERTA\r\n");
}
