/*
 * While Pesando is open, each packet's gross, the given tare and their net go to the return form,
 * and the net is kept in PesoLiquidoRetorno. Confirm is enabled under the Prix protocol, or on a
 * stable positive load once Nova_Pesagem is armed, and in that case automatic weighing confirms. A
 * stable non-positive or an unstable negative gross arms Nova_Pesagem.
 */
#include "LeituraRetorno.h"

#include "devices/U_RotinaBalanca.h"

LeituraRetorno::Resultado LeituraRetorno::LeituraGenerica(TBalanca &balanca, const QString &texto, Weight tara,
                                                          bool protocoloPrix, bool pesagemAutomatica)
{
    Resultado r;
    if (!Pesando)
        return r;
    balanca.processarString(texto);
    r.mostra = true;
    r.bruto = Weight::fromKg(balanca.Peso());
    r.tara = tara;
    r.liquido = r.bruto - tara;
    PesoLiquidoRetorno = r.liquido;
    r.habilitaConfirma = protocoloPrix;
    if (balanca.PesoEstavel()) {
        if (!Nova_Pesagem && !r.bruto.isPositive())
            Nova_Pesagem = true;
        if (r.bruto.isPositive() && Nova_Pesagem) {
            r.habilitaConfirma = true;
            r.confirma = pesagemAutomatica;
        }
    } else if (!Nova_Pesagem && r.bruto.isNegative()) {
        Nova_Pesagem = true;
    }
    return r;
}
