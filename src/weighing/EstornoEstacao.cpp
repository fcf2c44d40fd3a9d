/*
 * Drives the station's reversal and return actions around the EstornoEtiquetas routines. It stops
 * the scale or reader, asks the operator, passes the record to the reversal and then refreshes the
 * station through aposEstorno. The last-weighing path reverses a whole hook rack when the
 * weighing's label sits on one. The label path gets its record from the reversal dialog. The
 * return path lends the devices to the return form and takes them back on every exit through
 * AoSair.
 */
#include "EstornoEstacao.h"

#include "EstornoEtiquetas.h"
#include "TF_PesagemDesossaDetalhe.h"
#include "TF_PesagemDesossaDetalheEstorno.h"
#include "TF_PesagemDesossaRetorno.h"

#include "forms/dialogs/TF_Mensagem.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QToolButton>

namespace {

// Runs at the end of a scope, also when an error interrupts.
template <typename Fn> struct AoSair
{
    Fn fn;
    ~AoSair() { fn(); }
};
// The deduction guide lets AoSair be built straight from a lambda, as in AoSair reabre{...}.
template <typename Fn> AoSair(Fn) -> AoSair<Fn>;

bool pergunta(QWidget *pai, const QString &objeto, const QString &texto)
{
    QMessageBox caixa(QMessageBox::Question, pai->windowTitle(), texto, QMessageBox::Yes | QMessageBox::No, pai);
    caixa.setObjectName(objeto);
    QFont f = caixa.font();
    f.setPixelSize(22);
    caixa.setFont(f);
    // No is the default, so pressing Enter declines.
    caixa.setDefaultButton(QMessageBox::No);
    return caixa.exec() == QMessageBox::Yes;
}

void naoEncontrada(TF_PesagemDesossaDetalhe &e)
{
    e.TocarSom(1);
    MostraMensagem(EstornoEstacao::tr("Etiqueta não Encontrada !"), 27);
}

// After a reversal: the product field takes a product that quarters automatically (the
// station goes on with it), the grids and the carcass number follow, and a refusal is told.
void aposEstorno(TF_PesagemDesossaDetalhe &e, const EstornoEtiquetas::Desfecho &d)
{
    if (!d.produtoQuarteioAutomatico.isEmpty()) {
        e.Edit3->setText(d.produtoQuarteioAutomatico);
        e.Edit3Exit();
    }
    if (!d.recusa.isEmpty()) {
        e.TocarSom(1);
        MostraMensagem(d.recusa, 24);
    }
    e.AtualizaGrids();
    e.AtualizaNumeroCarcaca();
    e.Edit1->setText(QString::number(e.numero_carcaca));
}

} // namespace

void EstornoEstacao::EstornaUltima(TF_PesagemDesossaDetalhe &e)
{
    // The weighing is closed first, so no load is captured meanwhile.
    e.setLiga(false);
    e.SpeedButton10->setText(QCoreApplication::translate("TF_PesagemDesossaDetalhe", "F1-E&ncerrar"));
    e.SpeedButton10Click();

    const ContextoEstacao &ctx = e.estacao();
    // The station's own terminal name, or the session's when it has none. Only weighings of this
    // terminal, order and place are offered.
    const QString terminal = e.nomeTerminal.isEmpty() ? e.contexto().nomeTerminal : e.nomeTerminal;
    EtiquetaEstorno r;
    if (!EstornoEtiquetas::LeUltimaPesagem(ctx.idOrdemProducao, ctx.localProducao, terminal, r)) {
        e.TocarSom(1);
        MostraMensagem(tr("Não existe pesagem desta estação para estornar nesta ordem."), 24);
        return;
    }
    QString qual = tr("Número: %1   Peso: %2").arg(r.numero).arg(r.pesoPesagem.toString());
    if (!r.CodigoBarras.isEmpty())
        qual += QStringLiteral("\n") + tr("Etiqueta: %1").arg(r.CodigoBarras);
    if (!pergunta(&e, QStringLiteral("msgEstornaUltima"), tr("Deseja estornar a ultima pesagem?") + QStringLiteral("\n\n") + qual))
        return;
    r.tipoEstorno = EtiquetaEstorno::ULTIMA_PESAGEM;

    // The rack is looked up by label number, or by the traceability code when the unit has no
    // number.
    const QString rack = EstornoEtiquetas::GancheiraDaEtiqueta(r.numeroCaixa.isEmpty() ? r.CodigoBarras : r.numeroCaixa);
    if (!rack.isEmpty()) {
        if (!pergunta(&e, QStringLiteral("msgEstornaGancheira"),
                      tr("Esta etiqueta está na gancheira ") + rack
                          + tr(". Serão estornadas todas as etiquetas desta gancheira.") + QStringLiteral("\r")
                          + tr("Deseja continuar?")))
            return;
        EstornoEtiquetas::Desfecho d;
        const QString falta = EstornoEtiquetas::EstornaGancheira(rack, ctx.idOrdemProducao, e.versaoControleEstoque, r, &d);
        aposEstorno(e, d);
        // A refusal was already told by aposEstorno. Otherwise a non-empty label means a rack
        // label had no weighing in this order, and the stop is told here.
        if (!falta.isEmpty() && d.recusa.isEmpty()) {
            e.TocarSom(1);
            MostraMensagem(tr("Etiqueta de Gancheira não encontrada nessa Pesagem !"), 27);
        }
        return;
    }
    // The question above was the confirmation; estornarEtiquetas does nothing with an unconfirmed
    // record.
    r.ConfimadoEstorno = true;
    EstornoEtiquetas::Desfecho d;
    const auto resultado = EstornoEtiquetas::estornarEtiquetas(r, e.versaoControleEstoque, &d);
    aposEstorno(e, d);
    if (resultado == EstornoEtiquetas::Resultado::NaoEncontrada)
        naoEncontrada(e);
}

void EstornoEstacao::EstornaEtiqueta(TF_PesagemDesossaDetalhe &e)
{
    const bool serial = e.parametroPeriferico.TipoLeitor == QLatin1String("S");
    if (serial)
        e.ComPortLeitor.fecha();
    // Runs on every exit, including the early return after an unconfirmed dialog.
    AoSair reabre{[&e] { e.AbreLeitorSerial(); }};

    EtiquetaEstorno r;
    EstornoEtiquetas::Desfecho d;
    {
        // The dialog fills r and is scoped so it is destroyed before the reversal runs.
        TF_PesagemDesossaDetalheEstorno dialogo(r, e.estacao().idOrdemProducao, e.versaoControleEstoque, &e);
        dialogo.exec();
        // A hook rack is reversed inside the dialog, which told its refusals itself.
        d.produtoQuarteioAutomatico = dialogo.desfecho.produtoQuarteioAutomatico;
    }
    // Not confirmed: the grids are still refreshed, and a product from a rack reversed inside the
    // dialog is still taken.
    if (!r.ConfimadoEstorno) {
        aposEstorno(e, d);
        return;
    }
    r.tipoEstorno = EtiquetaEstorno::ETIQUETA;
    const auto resultado = EstornoEtiquetas::estornarEtiquetas(r, e.versaoControleEstoque, &d);
    aposEstorno(e, d);
    if (resultado == EstornoEtiquetas::Resultado::NaoEncontrada)
        naoEncontrada(e);
}

void EstornoEstacao::RetornoMateriaPrima(TF_PesagemDesossaDetalhe &e)
{
    if (!e.btnRetornarMateriaPrima->isEnabled())
        return;
    // The return form uses the scale and the reader while it is open.
    if (e.parametroPeriferico.TipoLeitor == QLatin1String("S"))
        e.ComPortLeitor.fecha();
    e.dispositivos.FechaTodos();
    e.dispositivos.DesligaPacoteBalanca();
    // After the form closes, the reader is reopened and the scale selected again.
    AoSair reabre{[&e] {
        e.AbreLeitorSerial();
        e.cmbBalancaClick();
    }};
    TF_PesagemDesossaRetorno retorno(e, &e);
    retorno.exec();
}
