#pragma once

#include "ControleParadaProducao.h"
#include "Cronometro.h"
#include "DetectorOciosidade.h"
#include "ParadaProducao.h"

#include "forms/base/TF_Global_Form5.h"

#include <QMessageBox>
#include <QTimer>
#include <functional>

class QGridLayout;
class QLabel;
class QScrollArea;
class QToolButton;
class RotuloClicavel;

// The production stop window: watches the workstation for idle time, starts and
// ends stops, and while a stop is open covers the screen in red with the elapsed
// time until the operator has chosen a category and a reason.
class TF_ControleParadaProducao : public TF_Single_Form5, public ControleParadaProducao
{
    Q_OBJECT
public:
    explicit TF_ControleParadaProducao(QWidget *owner = nullptr);
    ~TF_ControleParadaProducao() override;

    // Makes the session list create this window as its stop control.
    static void instalaFabrica();

    void gerenciarParada(Programa programa, qlonglong linhaProducaoDefault) override;
    void atualizaLinhaProducao(qlonglong novaLinha) override;
    void setIdTabelaPCP(qlonglong idTabelaPCP) override;
    void ativaParadaProducao() override;

    ParadaProducao &parada() { return m_parada; }
    DetectorOciosidade &detector() { return m_detector; }
    // What logoff runs after the confirmation (ends the application by default).
    void setEncerraAplicacao(std::function<void()> fn) { m_encerraAplicacao = std::move(fn); }
    // The click acknowledgement is showing (grid clicks are ignored meanwhile).
    bool confirmandoClique() const { return m_confirmacao.isActive(); }

    QLabel *pnlTitulo;
    QLabel *lblDataHoraInicio;
    QLabel *lblCronometro;
    QScrollArea *DBCtrlGrid1;   // categories
    QScrollArea *DBCtrlGrid2;   // reasons of the listed category
    QLabel *lblLinhaProducao;
    QLabel *lblEstacaoTrabalho;
    QLabel *lblOperador;
    QToolButton *SpeedButton1;
    QToolButton *B_Logoff;

protected:
    void B_SairClick() override;
    void reject() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void TimerOciosoTimer();
    void cronoTimerTimer();
    void B_LogoffClick();
    // Starts a stop dated atrasoMs back; avisar: say so when there is no active order.
    void iniciaParada(qint64 atrasoMs, bool avisar);
    // Shows the window for the open stop, modally.
    void mostraParada();
    void fechaParada();
    void abreCategorias();
    void abreMotivos(qlonglong idCategoria);
    void clicaRotulo(RotuloClicavel *rotulo, bool categoria);
    void pintaEscolhas();
    QMessageBox::StandardButton mensagem(QMessageBox::Icon icone, const QString &texto,
                                         QMessageBox::StandardButtons botoes = QMessageBox::Ok);
    QWidget *montaGrade(QScrollArea *area, const QString &nome);

    ParadaProducao m_parada;
    DetectorOciosidade m_detector;
    Cronometro m_cronometro;
    QTimer cronoTimer;
    QTimer m_confirmacao;   // the click acknowledgement
    QWidget *m_categorias;
    QWidget *m_motivos;
    QGridLayout *m_gradeCategorias;
    QGridLayout *m_gradeMotivos;
    qlonglong m_categoriaListada = 0;   // the category whose reasons are listed
    bool m_fechando = false;
    bool m_podeFechar = false;
    std::function<void()> m_encerraAplicacao;
};
