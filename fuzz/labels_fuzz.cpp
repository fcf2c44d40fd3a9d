// Template labels: placeholders and UNICODE hexadecimal columns from arbitrary layout text
// and arbitrary data values.
#include "data/CommonRoutines.h"
#include "data/ModuleError.h"
#include "labels/EtiquetaZPL.h"

#include <cstdint>
#include <cstdlib>

// Input: the template, then "\x1F"-separated pairs of column name and value ("\x1E" between
// name and value).
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString texto = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    QStringList partes = texto.split(QChar(0x1F));
    const QString modelo = partes.takeFirst();
    QVector<TColunaEtiqueta> colunas;
    for (const QString &parte : partes) {
        const int sep = parte.indexOf(QChar(0x1E));
        colunas.append(TColunaEtiqueta{sep < 0 ? parte : parte.left(sep), sep < 0 ? QString() : parte.mid(sep + 1)});
        // The wide-text decoding never yields more than one character per four digits.
        const QByteArray hex = colunas.last().valor.toUtf8();
        if (HexParaTexto(hex).size() > hex.size() / 4)
            abort();
    }
    bool unicode = false;
    QString saida;
    try {
        saida = RenderizaModelo(modelo, colunas, &unicode);
    } catch (const ModuleError &) {
        // Only a text that would grow past the label limit is refused.
        return 0;
    }
    // Text without placeholders passes unchanged.
    if (!modelo.contains(QLatin1String("<<")) && (saida != modelo || unicode))
        abort();
    // The rendering depends on nothing but its input.
    if (RenderizaModelo(modelo, colunas) != saida)
        abort();
    return 0;
}
