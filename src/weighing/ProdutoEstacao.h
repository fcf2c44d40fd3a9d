#pragma once

#include "ContextoEstacao.h"
#include "data/Weight.h"

#include <QCoreApplication>
#include <QString>
#include <optional>

class Query;

// Product selection at the station: which products the order accepts, the
// product's tares and layouts, and the refusal texts. Every code reaches the
// statements as a bind parameter; codes compared as numbers go through a cast
// that skips non-numeric codes of other products.
class ProdutoEstacao
{
    Q_DECLARE_TR_FUNCTIONS(ProdutoEstacao)
public:
    explicit ProdutoEstacao(const ContextoEstacao &contexto) : m_ctx(contexto) {}

    struct Produto
    {
        qlonglong sequencial = 0;
        QString codigo;
        QString descricao;
        QString formaMovimentacao;
        Weight taraCarretilha;
        Weight taraGancheira;
        Weight taraBalancim;
        Weight pesoBruto;                // PESO_BRUTO (PesoMedioProduto)
        int apuracaoQuantidadeExpedida = 0;
    };

    enum class Situacao { Aceito, NaoCadastrado, SemProdutos };
    struct Validacao
    {
        Situacao situacao = Situacao::SemProdutos;
        Produto produto;                 // when Aceito
        QString mensagem;                // refusal text (empty when Aceito or when the order has no rule to tell)
    };

    // The product query (sqlBuscaProduto) as its union of branches; the search
    // form lists "Código" and "Descrição" columns.
    QString sqlBuscaProduto(bool filtroPesquisa) const;
    // The search form's statement: the same text with the order's keys (numbers
    // read from the database, never typed) written in, as the search form takes no parameters.
    QString sqlBuscaProdutoLiteral() const;
    // Binds the parameters the product query uses.
    void bindBuscaProduto(Query &q) const;

    // Validates a product code against the order (one statement). A code that is
    // not a number raises an error for the operator.
    Validacao Valida(const QString &codigo) const;

    // The order item of this product is a leftover (sobra = 1).
    bool ProdutoSobra(const QString &codigo) const;
    // The product belongs to the order's family when the rules ask for it; the
    // refusal text goes to mensagem.
    bool ValidaFamiliaProduto(const QString &codigo, QString *mensagem) const;
    // The same rule on values read along with another statement (colunasFamilia):
    // the product is a leftover of the planning table, it belongs to the family.
    struct FamiliaLida { bool sobra = false; bool daFamilia = false; };
    bool FamiliaAceita(const QString &codigo, const FamiliaLida &lida, QString *mensagem) const;
    // SOBRA and DA_FAMILIA for a query on NORDA_VEN.PRODUTO P; they take
    // :ID_TABELA_PCP, :CODIGO_NUMERICO (codigoNumerico of the code) and :ID_FAMILIA.
    static QString colunasFamilia();

    // One column of NORDA_PCP.PARAMETROS of the company; 0 without a row.
    Weight LeParametroPCP(const QString &coluna) const;

    struct TarasFixas { bool existe = false; bool fixa = false; Weight carretilha; Weight gancheira; };
    TarasFixas CarregaTarasFixas() const;

    struct LayoutTara { bool recipiente = false; Weight taraVara; };
    // utiliza_recipiente_industrial and tara_vara of the product.
    LayoutTara LayoutDoProduto(const QString &codigo) const;

    struct UltimoRecipiente { bool achou = false; qlonglong idRecipiente = 0; int varas = 0; };
    // The newest weighing of the product today on this line that used a container.
    UltimoRecipiente SugereUltimoRecipiente(const QString &codigo) const;

    struct ExigenciaLeitura { int ignoraPesagemConferencia = 0; int ignoraLeituraEtiqueta = 0; };
    ExigenciaLeitura LeExigenciaLeitura(const QString &codigo) const;

    // The code as a number, or an error for the operator.
    static qlonglong codigoNumerico(const QString &codigo);
    // SQL that reads a text column as a number, null when it is not one.
    static QString castNumerico(const QString &coluna);

private:
    QString ramoProdutosDaTabela(const QString &colunas) const;
    QString ramoCompostos(const QString &colunas) const;
    QString ramoSubstitutos(const QString &colunas, bool restritoFamilia) const;

    ContextoEstacao m_ctx;
};
