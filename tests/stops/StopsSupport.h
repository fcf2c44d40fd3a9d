#pragma once

#include "support/ModuleFixture.h"

#include "stops/TF_ControleParadaProducao.h"

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

// Answers the message boxes of the stop control as an operator would and runs a
// test's steps once the stop window is up (the window runs modally, so the test acts
// from inside its event loop).
class OperadorParada : public QObject
{
public:
    explicit OperadorParada(TF_ControleParadaProducao *janela);

    // Runs once each time the stop window comes up.
    std::function<void()> naJanela;
    // The answer to the logoff question.
    bool responderSim = false;
    QStringList mensagens;
    int aberturas = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void verifica();

    TF_ControleParadaProducao *m_janela;
    bool m_janelaVista = false;
    bool m_agindo = false;
    QTimer m_timer;
};

// The stop control on a fresh copy of the demo plant, as the operator, with a weighing
// of today by this workstation on the open planning row 102 of line 1.
class ParadaFixture : public ModuleFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Idle time in minutes for the demo company (text, so that null can be set).
    void defineTempoOcioso(const QString &minutos);
    void pesagemDeHoje(int id, int idOrdemProducao = 1021);
    // Starts watching line 1 in entry mode.
    void gerencia(qlonglong linha = 1);
    // Runs the event loop (so that idle moments happen) until cond holds or ms pass.
    bool esperaAte(const std::function<bool()> &cond, int ms);
    // Waits until a grid click's acknowledgement has ended.
    void esperaConfirmacao();
    // Chooses a category and a reason by clicking their labels (by position in their grid).
    void escolhe(int categoria, int motivo);
    void clicaCategoria(int indice);
    void clicaMotivo(int indice);
    void clicaVoltar();
    int paradas(const QString &condicao = QStringLiteral("true")) const;

    QString terminal;
    std::unique_ptr<TF_ControleParadaProducao> controle;
    std::unique_ptr<OperadorParada> operador;
    int logoffs = 0;
};
