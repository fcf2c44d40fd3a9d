/*
 * Turns each scale packet into a Resultado the station applies to its displays and its F5 confirm,
 * through one of two routines. LeituraGenerica parses with the TBalanca and trusts its stability
 * flag; LeituraFixa reads an extracted fixed-format reading and also needs two equal gross weights
 * in a row. Both read and update the public Pesando, Nova_Pesagem and Peso_Gravar, and capture
 * only while Nova_Pesagem is armed.
 */
#include "LeituraEstacao.h"

#include "devices/U_RotinaBalanca.h"

namespace {
// Weights compared at 2 decimals (tens of grams, rounded half away from zero).
qint64 emCentesimos(Weight w) { return w.scaled(1, 10).grams(); }
}

LeituraEstacao::Resultado LeituraEstacao::LeituraGenerica(TBalanca &balanca, const QString &texto, const Entrada &e)
{
    Resultado r;
    balanca.processarString(texto);
    const Weight bruto = Weight::fromKg(balanca.Peso());

    if (!Pesando) {
        // Reading closed: only arm when the scale is back to an empty load.
        if (!Nova_Pesagem && bruto - e.taraSemRecipiente <= e.pesoMinimo)
            Nova_Pesagem = true;
        return r;
    }

    const Weight liquido = bruto - e.taraTotal;
    r.mostra = true;
    r.bruto = bruto;
    r.liquido = liquido;

    if (balanca.PesoEstavel()) {
        r.cor = liquido.isNegative() ? Cor::Vermelho : Cor::Verde;
        if (!bruto.isPositive())
            return r;
        Peso_Gravar = liquido;
        if (v_validar_nova_pesagem) {
            // Only the first stable packet after v_validar_nova_pesagem is set decides this. The
            // load is new unless it equals the history row at 2 decimals: 12.345 kg gives 1235
            // (1234.5 rounded away from zero), and so does a recorded 12.35 kg, so Nova_Pesagem
            // turns false.
            Nova_Pesagem = !e.pesoHistorico || emCentesimos(Peso_Gravar) != emCentesimos(*e.pesoHistorico);
            v_validar_nova_pesagem = false;
        }
        // Capture needs an armed load, a positive net and capturaLiberada; otherwise F5 only
        // follows manual confirmation.
        if (Nova_Pesagem && liquido.isPositive() && e.capturaLiberada)
            r.captura = true;
        else
            r.habilitaConfirma = e.confirmaManual;
        return r;
    }

    r.cor = bruto >= e.pesoMinimo ? Cor::Amarelo : Cor::Vermelho;
    // An unstable load that falls to 1 kg net or less, or to the product minimum, arms the next
    // capture.
    if (!Nova_Pesagem && (liquido <= Weight::fromGrams(1000) || liquido <= e.pesoMinimo))
        Nova_Pesagem = true;
    r.habilitaConfirma = e.confirmaManual;
    return r;
}

void LeituraEstacao::reiniciaComparacao()
{
    // 1 g and 2 g differ on purpose, so a capture needs two fresh readings before the pair can
    // match.
    contador = 0;
    nPeso1 = Weight::fromGrams(1);
    nPeso2 = Weight::fromGrams(2);
}

LeituraEstacao::Resultado LeituraEstacao::LeituraFixa(const TParametrosLeituraFixa &parametros, const QString &pacote,
                                                      const Entrada &e)
{
    Resultado r;
    if (!Pesando)
        return r;
    const TLeituraFixa l = ExtraiLeituraFixa(parametros, pacote);
    if (!l.aceito)
        return r;
    const Weight bruto = Weight::fromKg(l.peso);
    if (l.pesoValido) {
        r.mostra = true;
        r.bruto = bruto;
        r.liquido = bruto - e.taraTotal;
        r.cor = bruto >= e.pesoMinimo ? (l.estavel ? Cor::Verde : Cor::Amarelo) : Cor::Vermelho;
    }
    // Any unstable reading breaks the pair and re-arms, so a swinging load can never be captured.
    if (!l.estavel) {
        r.habilitaConfirma = e.confirmaManual;
        reiniciaComparacao();
        Nova_Pesagem = true;
        return r;
    }
    if (!l.pesoValido)
        return r;
    // A stable gross under 1 kg restarts the pair and re-arms, yet a positive one still goes on
    // below as the pair's first reading.
    if (bruto < Weight::fromGrams(1000)) {
        reiniciaComparacao();
        Nova_Pesagem = true;
        r.habilitaConfirma = e.confirmaManual;
    }
    if (bruto.isPositive()) {
        const Weight liquido = bruto - e.taraTotal;
        Peso_Gravar = liquido;
        // Readings fill nPeso1 then nPeso2, and the third reading overwrites nPeso1. With 5.2, 5.2
        // the pair matches and captures; a later 5.3 makes nPeso1 5.3 against nPeso2 5.2, so
        // nothing is captured until a second 5.3.
        ++contador;
        if (contador == 1) {
            nPeso1 = bruto;
        } else if (contador == 2) {
            nPeso2 = bruto;
            contador = 0;
        }
        if (Nova_Pesagem && liquido.isPositive() && nPeso1.isPositive() && nPeso1 == nPeso2)
            r.captura = true;
        else
            r.habilitaConfirma = e.confirmaManual;
    }
    return r;
}
