#pragma once

#include <QtGlobal>
#include <functional>
#include <memory>

class QWidget;

// What the session list asks of the production stop control: watch the
// workstation for one line, follow line changes, attach stops to an order and
// start a stop when the operator presses "Parar". The stop window itself
// implements this and installs its factory; the list creates it through create().
class ControleParadaProducao
{
public:
    // The program that uses the stop control.
    enum class Programa { EntradaProducao = 0, SaidaProducao = 1 };

    virtual ~ControleParadaProducao() = default;

    virtual void gerenciarParada(Programa programa, qlonglong linhaProducaoDefault) = 0;
    virtual void atualizaLinhaProducao(qlonglong novaLinha) = 0;
    virtual void setIdTabelaPCP(qlonglong idTabelaPCP) = 0;
    virtual void ativaParadaProducao() = 0;

    using Factory = std::function<std::unique_ptr<ControleParadaProducao>(QWidget *owner)>;
    // Installs the stop control's maker; an empty factory means no stop control.
    static void setFactory(Factory factory);
    // A new stop control owned by owner, or nullptr when none is installed.
    static std::unique_ptr<ControleParadaProducao> create(QWidget *owner);
};

// The stop control of the open session list (nullptr when there is none).
extern ControleParadaProducao *F_ControleParadaProducao;
