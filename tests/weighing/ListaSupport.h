#pragma once

#include "support/ModuleFixture.h"
#include "support/TestCluster.h"

#include "stops/ControleParadaProducao.h"
#include "weighing/TF_PesagemDesossa.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <gmock/gmock.h>
#include <functional>
#include <memory>

// Answers every modal window that opens while it lives, as an operator would,
// and remembers what each one said.
class ModalWatcher : public QObject
{
public:
    struct Visto { QString objectName; QString texto; };

    // Called for windows that are not message boxes; by default they are rejected.
    std::function<void(QDialog *)> outraJanela;
    // The answer to a Yes/No question.
    bool responderSim = true;
    QList<Visto> vistos;

    ModalWatcher()
    {
        m_timer.setInterval(15);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { verifica(); });
        m_timer.start();
    }

    QStringList textos() const
    {
        QStringList out;
        for (const Visto &v : vistos)
            out << v.texto;
        return out;
    }
    bool viu(const QString &objectName) const
    {
        for (const Visto &v : vistos)
            if (v.objectName == objectName)
                return true;
        return false;
    }

private:
    void verifica()
    {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            return;
        if (auto *box = qobject_cast<QMessageBox *>(w)) {
            vistos << Visto{box->objectName(), box->text()};
            QAbstractButton *b = box->button(responderSim ? QMessageBox::Yes : QMessageBox::No);
            if (!b)
                b = box->button(QMessageBox::Ok);
            if (b)
                b->click();
            else
                box->reject();
            return;
        }
        // What the window shows: its visible texts (the message windows show only their message).
        QStringList texto;
        for (QLabel *l : w->findChildren<QLabel *>())
            if (l->isVisible() && !l->text().isEmpty())
                texto << l->text();
        vistos << Visto{w->objectName(), texto.join(QLatin1Char('\n'))};
        if (auto *d = qobject_cast<QDialog *>(w)) {
            if (outraJanela)
                outraJanela(d);
            else
                d->reject();
        }
    }

    QTimer m_timer;
};

class ControleParadaMock : public ControleParadaProducao
{
public:
    MOCK_METHOD(void, gerenciarParada, (Programa programa, qlonglong linhaProducaoDefault), (override));
    MOCK_METHOD(void, atualizaLinhaProducao, (qlonglong novaLinha), (override));
    MOCK_METHOD(void, setIdTabelaPCP, (qlonglong idTabelaPCP), (override));
    MOCK_METHOD(void, ativaParadaProducao, (), (override));
};

// The list with the supervisor's answer given by the test.
class ListaTeste : public TF_PesagemDesossa
{
public:
    bool liberar = true;
    bool loginReal = false;   // ask the supervisor's login dialog instead
    int pedidosLiberacao = 0;

protected:
    bool LiberacaoSupervisor() override
    {
        ++pedidosLiberacao;
        return loginReal ? TF_PesagemDesossa::LiberacaoSupervisor() : liberar;
    }
};

class Pty;
class TF_PesagemDesossaDetalhe;

// A generic scale packet: stable ("E") or moving, the weight in grams.
QByteArray pacoteBalanca(char estado, int gramas);
// Writes a packet on the station's scale line and waits until the station has handled it.
void enviaBalanca(TF_PesagemDesossaDetalhe &estacao, Pty &balanca, const QByteArray &pacote);

// The session list on a fresh copy of the demo plant, as operador1.
class ListaFixture : public ModuleFixture
{
protected:
    // Attached as the host leaves it: company 1 selected on the connection.
    void SetUp() override;
    void TearDown() override;

    // Creates and shows the list; watcher answers what it shows meanwhile.
    ListaTeste *abreLista();
    void escolheLinha(qlonglong idLinha);
    // The list-query row of an order, -1 when it is not listed.
    int linhaDaOrdem(qlonglong idOrdemProducao) const;
    QStringList ordensListadas() const;
    QVariant valorDaOrdem(qlonglong idOrdemProducao, const QString &campo) const;
    void selecionaOrdem(qlonglong idOrdemProducao);
    // The station of the selected order, shown and active, in entry mode modo, with what
    // the watcher saw so far forgotten.
    std::unique_ptr<TF_PesagemDesossaDetalhe> abreEstacao(int modo);

    ModalWatcher watcher;
    std::unique_ptr<ListaTeste> lista;
};
