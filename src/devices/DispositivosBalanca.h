#pragma once

#include "ComPort.h"
#include "Rotinas.h"

#include <QList>
#include <QObject>
#include <QPointer>

// The scale devices of a weighing station: the port list of its scale items
// (FListaDeBalanca), the scale packet component bound to the selected serial
// scale, and the client socket of a network scale. The station connects
// pacoteBalanca and leituraRede to its reading routines.
class TDispositivosBalanca : public QObject
{
    Q_OBJECT
public:
    explicit TDispositivosBalanca(QObject *parent = nullptr);
    ~TDispositivosBalanca() override;

    // The station's scale selector (qryBalanca): every scale item of the workstation
    // (:CODIGO_EMPRESA, :ESTACAO) with DESCRICAO_BALANCA, ID_BALANCA,
    // ID_PARAMETRO_BALANCA_ITEM, PORTA, ID_PARAMETRO_BALANCA, PADRAO and INDICE, its
    // position in FListaDeBalanca; the default scale first. The list and the selector
    // rank ports by the same key: the serial port, or IP:IP_PORTA of a network scale.
    // An item that is neither serial nor network has no INDICE and no list entry.
    static QStringList SqlSeletorBalancas();

    // Builds the list once: one port object per distinct port of the workstation's
    // scale items; parametroPeriferico ends holding the record of the last port's item.
    void MontaListaBalancas(int empresa, const QString &estacao, TParametrizacaoPeriferico &parametroPeriferico);
    bool listaMontada() const { return m_listaMontada; }
    const QList<QObject *> &FListaDeBalanca() const { return m_lista; }

    // Opens the chosen scale: indice is the INDICE of the selector's row and
    // idItem its ID_PARAMETRO_BALANCA_ITEM. A network scale other than the one the
    // socket is connected to is connected in its place.
    void AbreBalancaSelecionada(TParametrizacaoPeriferico &parametro, int indice, const QVariant &idItem);

    // Framing of scale packets from the record's start and end character codes.
    void ConfiguraPacoteBalanca(const TParametrizacaoPeriferico &parametro);
    // Detaches the packet component from its port (before reloading the record).
    void DesligaPacoteBalanca();
    // Closes every device (station closing, return form hand-over).
    void FechaTodos();

    TComDataPacket *ComDataPacketBalanca() { return &m_pacote; }
    TClientSocket *ssClientBalanca() { return &m_socket; }
    TComPort *ComPortBalanca() const { return m_portaBalanca; }

signals:
    // A framed packet of the selected serial scale (start and end characters included).
    void pacoteBalanca(const QString &pacote);
    // Text read from the network scale.
    void leituraRede(const QString &texto);

private:
    QList<QObject *> m_lista;
    bool m_listaMontada = false;
    TComDataPacket m_pacote;
    TClientSocket m_socket;
    QPointer<TComPort> m_portaBalanca;
};
