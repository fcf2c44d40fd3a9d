#pragma once

#include "ControleParadaProducao.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <exception>
#include <functional>

class Database;

// The stop records of one workstation and the operator's choice of category and
// reason. A stop row is written only while no transaction is open on the
// connection (the station's hook rack, pallet or confirmation): such a write waits
// until that transaction has ended and never takes part in it.
class ParadaProducao : public QObject
{
    Q_OBJECT
public:
    using Programa = ControleParadaProducao::Programa;

    // The open stop on display.
    struct Registro
    {
        qlonglong id = 0;
        qlonglong idLinhaProducao = 0;
        qlonglong idTabelaPCP = 0;
        QDateTime dataHoraInicio;
        QString operador;
        QString descricaoLinhaProducao;
        QString descricaoEstacaoTrabalho;
    };
    struct Item
    {
        qlonglong id = 0;
        QString descricao;
    };
    enum class Inicio { Iniciada, SemOrdemAtiva };

    // Without a database it works on the module's connection.
    explicit ParadaProducao(Database *database = nullptr, QObject *parent = nullptr);

    QString nomeTerminal;
    Programa programaAtivo = Programa::EntradaProducao;
    qlonglong vIdLinhaProducaoAtiva = 0;
    qlonglong vIdTabelaPCP = 0;   // 0: the order of the latest weighing of today

    // The idle interval (ms) configured for a company.
    int leIntervaloOcioso(const QVariant &codigoEmpresa);

    // Finds the workstation's stop left open earlier and makes the current user its
    // operator; false when there is none.
    bool retomaParadaAberta();
    // Starts a stop dated atrasoMs before the server's current time, on the active
    // order of the watched line; no row without an active order.
    Inicio iniciaParada(qint64 atrasoMs);
    // Ends the open stop atrasoMs before the server's current time with the chosen reason.
    void encerraParada(qint64 atrasoMs);

    const Registro &atual() const { return m_atual; }
    bool temParada() const { return m_atual.id != 0; }

    QList<Item> categorias();
    QList<Item> motivos(qlonglong idCategoria);

    // The operator's choice. A reason belongs to the category whose reasons are listed.
    qlonglong categoriaEscolhida() const { return m_categoria; }
    qlonglong motivoEscolhido() const { return m_motivo; }
    void escolheCategoria(qlonglong idCategoria);
    void escolheMotivo(qlonglong idMotivo, qlonglong idCategoria);
    void limpaMotivo() { m_motivo = 0; }
    void limpaEscolha() { m_categoria = m_motivo = 0; }
    bool escolhaCompleta() const { return m_categoria != 0 && m_motivo != 0; }

    // Runs escrita, under the connection's lock, as soon as no transaction is open
    // on the connection (at once when none is), with the milliseconds it waited;
    // then depois outside the lock with the error escrita threw, if any.
    void quandoLivre(std::function<void(qint64 esperaMs)> escrita, std::function<void(std::exception_ptr)> depois);
    bool aguardandoTransacao() const { return !m_pendentes.isEmpty(); }

private:
    struct Pendente
    {
        std::function<void(qint64)> escrita;
        std::function<void(std::exception_ptr)> depois;
        QElapsedTimer espera;
    };
    Database *db() const;
    void exigeSemTransacao() const;
    void carrega(qlonglong id);
    void tentaPendentes();

    Database *m_database;
    Registro m_atual;
    qlonglong m_categoria = 0;   // vUltimaCategoriaParadaSelecionada
    qlonglong m_motivo = 0;      // vUltimoMotivoParadaSelecioado
    QList<Pendente> m_pendentes;
    QTimer m_verifica;
};
