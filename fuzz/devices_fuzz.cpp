// Scale packets from the line: the generic parser, the last-frame extraction,
// the fixed makers and the framer must take any bytes without crashing.
#include "devices/ComPort.h"
#include "devices/U_RotinaBalanca.h"

#include <QCoreApplication>
#include <QString>
#include <cstddef>
#include <cstdint>

// The framer's quiet timer needs an application object on this thread.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 8)
        return 0;
    // The first bytes are the configuration, the rest the text from the scale.
    const auto s8 = [&](size_t i) { return int(int8_t(data[i])); };
    const QString texto = QString::fromLatin1(reinterpret_cast<const char *>(data + 8), int(size - 8));

    AjustaSeparadoresDecimais();
    TBalanca b;
    b.setPosicaoInicioPeso(qint16(s8(0)));
    b.setTamanhoPeso(qint16(s8(1)));
    b.setCasasDecimaisPeso(qint16(s8(2) % 40));
    b.setPosicaoCaracterEstabilizacao(qint16(s8(3)));
    b.setCaracterPesoEstavel(QString(QChar(data[4])));
    b.setUtilizaEstabilizacaoBalanca(qint16(data[5] % 3));
    b.setQuantidadeVerificacoesPeso(qint16(data[6] % 5));
    b.setUtilizaProtocoloPrt1(data[7] & 1);
    // The text in packets cut at every line feed, as a stream would bring them.
    for (const QString &pacote : texto.split(QLatin1Char('\n'))) {
        b.processarString(pacote);
        (void)b.ExtraiPeso(pacote);
        (void)b.CaracterEstabilidade(pacote);
    }
    (void)TestaReal(texto);

    const QString inicio = QString(QChar(data[4])), fim = QString(QChar(data[5]));
    (void)ExtraiUltimoQuadro(inicio, fim, texto);
    (void)ExtraiUltimoQuadro(QString(), fim, texto);

    for (const char *maker : {"TOLEDO", "LIDER", "DIGITRON", "OUTRA"}) {
        TParametrosLeituraFixa p;
        p.balanca = QString::fromLatin1(maker);
        p.inicioString = data[4];
        p.fimString = data[5];
        p.posicoesEstab = s8(3);
        p.posicoesPeso = s8(0);
        p.tamanhoString = s8(1);
        p.caracterEstab = QString(QChar(data[6]));
        p.numeroDecimais = s8(2) % 40;
        (void)ExtraiLeituraFixa(p, texto);
    }

    TComDataPacket framer;
    framer.setStartString(data[4] ? QString(QChar(data[4])) : QString());
    framer.setStopString(data[5] ? QString(QChar(data[5])) : QString());
    framer.tamanhoMaximo = 64;
    int pacotes = 0;
    QObject::connect(&framer, &TComDataPacket::pacote, [&](const QString &) { ++pacotes; });
    const QByteArray bytes(reinterpret_cast<const char *>(data + 8), int(size - 8));
    for (int i = 0; i < bytes.size(); i += 7)
        framer.recebe(bytes.mid(i, 7));
    return 0;
}
