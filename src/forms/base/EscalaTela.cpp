#include "EscalaTela.h"

#include "data/CommonRoutines.h"
#include "data/Database.h"
#include "data/Query.h"

#include <QFont>
#include <QWidget>
#include <cmath>

namespace {

double fatorAtual = EscalaTela::kPadrao;
const char *const kEscalada = "entradaEscalaFonte";

} // namespace

double EscalaTela::fator() { return fatorAtual; }

void EscalaTela::defineFator(double fator)
{
    fatorAtual = fator >= 0.5 && fator <= 4 ? fator : kPadrao;
}

void EscalaTela::carrega(Database &db)
{
    double fator = kPadrao;
    try {
        fator = db.guardedBySavepoint([&] {
            Query q(&db);
            q.sql() << "SELECT ESCALA_FONTE FROM NORDA_PCP.PARAMETRO_BALANCA"
                    << " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND ESTACAO = :ESTACAO";
            q.setParam(QStringLiteral("CODIGO_EMPRESA"), EmpresaAtual());
            q.setParam(QStringLiteral("ESTACAO"), ObtemNomeTerminal().toUpper());
            q.open();
            return q.isEmpty() || q.isNull(QStringLiteral("ESCALA_FONTE"))
                       ? kPadrao : q.value(QStringLiteral("ESCALA_FONTE")).toDouble();
        });
    } catch (const std::exception &) {
        // A workstation without the setting works at the default size.
    }
    defineFator(fator);
}

QFont EscalaTela::escala(const QFont &font, double fator)
{
    QFont f = font;
    if (f.pointSizeF() > 0)
        f.setPointSizeF(f.pointSizeF() * fator);
    else if (f.pixelSize() > 0)
        f.setPixelSize(int(std::lround(f.pixelSize() * fator)));
    return f;
}

void EscalaTela::aplica(QWidget *form)
{
    const double f = fator();
    if (form->property(kEscalada).toBool())
        return;
    form->setProperty(kEscalada, true);
    if (std::abs(f - 1) < 0.001)
        return;
    // Controls with a font of their own first: they keep their size relative to the form.
    const QList<QWidget *> filhos = form->findChildren<QWidget *>();
    for (QWidget *w : filhos) {
        if (w->window() != form)
            continue;   // a window of its own scales when it shows
        if (w->testAttribute(Qt::WA_SetFont) && !w->property(kEscalada).toBool()) {
            w->setFont(escala(w->font(), f));
            w->setProperty(kEscalada, true);
        }
    }
    const double antes = form->font().pointSizeF();
    form->setFont(escala(form->font(), f));
    // A control under a style sheet keeps the size it was polished with instead of
    // following the form: it gets the scaled size itself.
    if (antes <= 0)
        return;
    for (QWidget *w : filhos) {
        if (w->window() == form && !w->property(kEscalada).toBool() && w->font().pointSizeF() > 0
            && std::abs(w->font().pointSizeF() - antes) < 0.01) {
            w->setFont(escala(w->font(), f));
            w->setProperty(kEscalada, true);
        }
    }
}
