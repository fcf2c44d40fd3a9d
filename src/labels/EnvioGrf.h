#pragma once

#include "data/Query.h"

#include <QCoreApplication>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>

// Printer graphics kept in the database, in packages, and their upload to a label printer:
// the packages the current labels need, the operator's choice, the files of the chosen
// packages and the sending with its log. The value lists used here are the session's own.
class EnvioGrf
{
    Q_DECLARE_TR_FUNCTIONS(EnvioGrf)
public:
    // Value lists: the layouts whose graphics are wanted, the packages chosen for sending,
    // and the station's label layouts.
    static constexpr int ChaveLayouts = 99;
    static constexpr int ChavePacotes = 1;
    static constexpr int ChaveLayoutsEstacao = 33;

    struct Pacote
    {
        qlonglong id = 0;
        QString descricao;
        bool selecionado = false;
    };
    struct Layout
    {
        qlonglong id = 0;
        QString descricao;
    };
    struct Arquivo
    {
        qlonglong id = 0;
        QString nome;
        QString descricaoPacote;
        bool selecionado = true;
        QString status;
    };

    // ---------------------------------------------------------------- layouts
    // The label layout of the order's destinations (null when none has one).
    static QVariant LayoutDestino(qlonglong idOrdemProducao);
    // The distinct material layouts of the units weighed on the order (returned units too).
    static QVariantList LayoutsMaterial(qlonglong idOrdemProducao);
    // Clears a value list and fills it with the layouts; null and non-positive ids are skipped.
    static void PreencheLayouts(int chave, const QVariantList &layouts);
    // The station's layouts: its destination layout, the material layouts of the order and
    // the line's entry label layout.
    static QVariantList LayoutsEstacao(const QVariant &layoutDestino, qlonglong idOrdemProducao,
                                       const QVariant &layoutEntradaLinha);

    // Opens the graphics packages linked to the layouts of a value list.
    static void AbrePacotes(::Query &q, int chaveLayouts);

    // ---------------------------------------------------------------- selection
    // Opens the packages (none selected) and the layouts of the layout list, then selects
    // every package that a layout of the list is linked to.
    void Abre();
    void PreSeleciona();
    void SelecionaTodos(bool selecionado);
    void InverteSelecao();

    // Puts the selected packages into their value list and reads their files (all checked).
    // False when the chosen packages have no file.
    bool CarregaArquivos();

    // ---------------------------------------------------------------- sending
    // Sends every checked file to the port, in order, logging each sent file in the database
    // (committed file by file). escreveLog gets one line per file; portaInvalida is called
    // for each file when the port names nothing on this workstation. Returns the failures.
    int Envia(const QString &porta, const QString &terminal, const std::function<void(const QString &)> &escreveLog,
              const std::function<void(const QString &)> &portaInvalida);
    bool AlgumArquivoSelecionado() const;

    // Whether a port text names something this workstation can print on.
    static bool PortaValida(const QString &porta);

    QVector<Pacote> pacotes;
    QVector<Layout> layouts;
    QVector<Arquivo> arquivos;

    ::Query Q_Grf;
    ::Query Q_Layout;
    ::Query Q_ExpGRF;
    ::Query Q_GrfItem;
    ::Query Q_ArqGRF;
    ::Query Q_Log;

    EnvioGrf();

private:
    void registraEnvio(const Arquivo &arquivo, const QString &porta, const QString &terminal);
};
