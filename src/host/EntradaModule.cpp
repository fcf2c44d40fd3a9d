/*
 * Runs the module's life inside its host, keeping its state in three file-scope values: isLoaded,
 * ownApplication and the clock used for the skew check. load creates the module-global forms and
 * the data module once, plus a ModuleApplication when the host has no Qt application. DBSync
 * points the shared database at the host's connection, applies the session parameters and then
 * sets the language and the screen scale. Ex_F_PesagemDesossa opens the weighing form, and LibExit
 * takes everything down again, deleting its own application object last.
 */
#include "EntradaModule.h"

#include "data/CommonRoutines.h"
#include "data/DatabaseError.h"
#include "data/ErrorGuard.h"
#include "data/TDataModule_Library.h"
#include "forms/base/EscalaTela.h"
#include "forms/dialogs/TF_Erro.h"
#include "forms/dialogs/TF_PesquisaGlobal.h"
#include "forms/dialogs/TF_PesquisaGlobal2.h"
#include "forms/dialogs/TF_PesquisaGlobal5.h"
#include "forms/dialogs/TF_PesquisaGlobal5Report.h"
#include "host/ModuleApplication.h"
#include "labels/TGeraEtiquetaTesteira.h"
#include "stops/TF_ControleParadaProducao.h"
#include "weighing/GanchosModulo.h"
#include "weighing/TF_PesagemDesossa.h"

#include <QApplication>
#include <QLocale>
#include <QMessageBox>

namespace {

// Non-null only when load created the application; LibExit deletes it after every form it owns.
QApplication *ownApplication = nullptr;
bool isLoaded = false;
// setLocalClock replaces this clock, and an empty function puts this default back.
std::function<QDateTime()> localClock = [] { return QDateTime::currentDateTimeUtc(); };

// The global is nulled before the delete, so anything that reads it while the object is being
// destroyed sees null, not a dangling pointer.
template <typename T> void destroy(T *&reference)
{
    T *object = reference;
    reference = nullptr;
    delete object;
}

} // namespace

bool EntradaModule::loaded() { return isLoaded; }

void EntradaModule::setLocalClock(std::function<QDateTime()> clock)
{
    localClock = clock ? std::move(clock) : [] { return QDateTime::currentDateTimeUtc(); };
}

void EntradaModule::load()
{
    // A second load is a no-op until LibExit clears the flag, so the globals are created once per
    // load and exit pair.
    if (isLoaded)
        return;
    if (!QApplication::instance()) {
        // A host without Qt: the module brings its own application object.
        static int argc = 1;
        static char name[] = "entrada_producao";
        static char *argv[] = {name, nullptr};
        ownApplication = new ModuleApplication(argc, argv);
    }
    F_PesquisaGlobal = new TF_PesquisaGlobal;
    F_PesquisaGlobal2 = new TF_PesquisaGlobal2;
    F_PesquisaGlobal5 = new TF_PesquisaGlobal5;
    F_PesquisaGlobal5Report = new TF_PesquisaGlobal5Report;
    F_Erro = new TF_Erro;
    DataModule_Library = new TDataModule_Library;
    // Runs right after construction, before the stop factory and the hooks are installed.
    DataModule_Library->DataModuleCreate();
    TF_ControleParadaProducao::instalaFabrica();
    GanchosModulo::instala();
    isLoaded = true;
}

void EntradaModule::DBSync(PGconn *hostConnection)
{
    // Errors are only translated while F_Erro exists; once LibExit has run, they are dropped.
    ErrorGuard::setHandler([](const std::exception &e) {
        if (F_Erro)
            F_Erro->Translate(e);
    });
    Database &db = TDataModule_Library::instance()->Database1;
    // The host's handle is adopted to read the session parameters, detached while they are set,
    // then adopted again before they are applied.
    db.close();
    db.adoptHandle(hostConnection);
    const QString params = LeParametrosSessao();
    db.adoptHandle(nullptr);
    // Splitting an empty string would give one empty parameter, so an empty text gives an empty
    // list instead.
    db.setParams(params.isEmpty() ? QStringList() : params.split(QLatin1Char('\n')));
    db.adoptHandle(hostConnection);
    db.applySessionSettings();
    try {
        // Housekeeping only: value lists that ended sessions left behind.
        db.guardedBySavepoint([&] { return db.exec("SELECT norda.clausula_in_limpa_sessoes_encerradas()"); });
    } catch (const DatabaseError &) {
    }
    bool ok = false;
    // For example, " 2 " gives language 2, while a missing or non-numeric value falls back to 1.
    const int language = db.param(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
    DataModule_Library->setLanguage(ok ? language : 1);
    EscalaTela::carrega(db);
}

// Instants are compared, whatever time zone the server's session and the workstation use.
bool EntradaModule::clocksTooFarApart(const QDateTime &server, const QDateTime &local)
{
    // This is 10,800,000 ms. A server at 10:00:00 and a local clock at 13:00:01 give a diff of
    // 10,801,000, so the result is true; exactly three hours gives false.
    constexpr qint64 threeHours = 3 * 3600 * 1000;
    const qint64 diff = server.msecsTo(local);
    return diff > threeHours || diff < -threeHours;
}

void EntradaModule::Ex_F_PesagemDesossa(bool modal)
{
    auto *form = new TF_PesagemDesossa;
    F_PesagemDesossa = form;
    // A non-modal form is deleted by Qt when it closes. A modal form is deleted by the guard below
    // on every way out: the warning, the end of exec, or an exception.
    if (!modal) {
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
        return;
    }
    struct Destroy {
        TF_PesagemDesossa *form;
        ~Destroy() { delete form; }
    } destroyForm{form};
    // Only modal opens check the clocks.
    if (clocksTooFarApart(DataHoraServidor(), localClock())) {
        QMessageBox::warning(nullptr, QApplication::applicationName(),
                             tr("Data/hora do servidor é muito diferente do computador local."));
        return;
    }
    form->exec();
}

void EntradaModule::LibExit()
{
    // Label workers use the connection and the forms: they end before anything goes.
    TGeraEtiquetaTesteira::TerminaTodos();
    // The weighing form is deleted only when the module is loaded and the pointer is still set.
    if (isLoaded && F_PesagemDesossa)
        delete F_PesagemDesossa.data();
    destroy(F_PesquisaGlobal);
    destroy(F_PesquisaGlobal2);
    destroy(F_PesquisaGlobal5);
    destroy(F_PesquisaGlobal5Report);
    destroy(F_Erro);
    destroy(DataModule_Library);
    // Undoes what load installed, in its own order, before the flag is cleared.
    ControleParadaProducao::setFactory(nullptr);
    GanchosModulo::remove();
    ErrorGuard::setHandler(nullptr);
    isLoaded = false;
    // The application object goes last, after every widget that needs it has been deleted.
    if (ownApplication) {
        QApplication *app = ownApplication;
        ownApplication = nullptr;
        delete app;
    }
}
