#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

// The workstation's printer queues (CUPS here). Everything the label outputs ask of the
// printing system goes through this one interface, so a port to another platform
// replaces only its implementation.
class TrabalhoImpressao
{
public:
    virtual ~TrabalhoImpressao() = default;   // a job never scheduled is cancelled
    // Sends the whole document; 0 or the system's error code.
    virtual int transfere(const char *formato, const QByteArray &dados) = 0;
    // Releases the job to the queue; 0 or the system's error code.
    virtual int escalona() = 0;
};

class SistemaImpressao
{
public:
    virtual ~SistemaImpressao() = default;
    // Installed queues, in the system's order.
    virtual QStringList impressoras() = 0;
    // The default queue; empty when there is none.
    virtual QString impressoraPadrao() = 0;
    virtual bool existe(const QString &impressora) = 0;
    // A new job on the queue, or null with the system's error code in *erro.
    virtual std::unique_ptr<TrabalhoImpressao> criaTrabalho(const QString &impressora, const QString &titulo,
                                                            int *erro) = 0;
    virtual QString descricaoErro() = 0;

    static constexpr const char *FormatoRaw = "application/vnd.cups-raw";
    static constexpr const char *FormatoTexto = "text/plain";
};

// The process's printing system.
SistemaImpressao &SistemaImpressaoAtual();
