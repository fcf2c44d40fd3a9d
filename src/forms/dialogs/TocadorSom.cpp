#include "TocadorSom.h"

#include "data/CommonRoutines.h"
#include "data/TDataModule_Library.h"

#include <QApplication>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QUrl>

#ifdef ENTRADA_HAVE_MULTIMEDIA
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#endif

namespace {

TocadorSom::Resultado ultimo = TocadorSom::Resultado::Bipe;
int contagemBipes = 0;

TocadorSom::Resultado bipe()
{
    ++contagemBipes;
    QApplication::beep();
    return ultimo = TocadorSom::Resultado::Bipe;
}

QString leCaminho(const char *coluna)
{
    try {
        if (!DataModule_Library)
            return QString();
        Database &db = DataModule_Library->Database1;
        if (!db.connected())
            return QString();
        return db.guardedBySavepoint([&] { return LeConfig(QString::fromLatin1(coluna)).toString().trimmed(); });
    } catch (...) {
        return QString();
    }
}

} // namespace

TocadorSom::Resultado TocadorSom::tocar(const QString &arquivo)
{
    try {
        const QFileInfo info(arquivo);
        if (arquivo.trimmed().isEmpty() || !info.isFile() || !info.isReadable())
            return bipe();
#ifdef ENTRADA_HAVE_MULTIMEDIA
        if (QMediaDevices::audioOutputs().isEmpty())
            return bipe();
        // One player per file, kept for the process: the sound plays on while the caller goes on.
        // (QPointer: the players go with the application object that owns them.)
        static QHash<QString, QPointer<QSoundEffect>> players;
        QPointer<QSoundEffect> &player = players[info.absoluteFilePath()];
        if (!player) {
            player = new QSoundEffect(qApp);
            player->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
        }
        if (player->status() == QSoundEffect::Error)
            return bipe();
        player->play();
        return ultimo = Resultado::Tocou;
#else
        return bipe();
#endif
    } catch (...) {
        return ultimo = Resultado::Bipe;
    }
}

QString TocadorSom::caminhoSomErro() { return leCaminho("CAMINHO_SOM_ERRO"); }
QString TocadorSom::caminhoSomAlerta() { return leCaminho("CAMINHO_SOM_ALERTA"); }
TocadorSom::Resultado TocadorSom::SomErro() { return tocar(caminhoSomErro()); }
TocadorSom::Resultado TocadorSom::SomAlerta() { return tocar(caminhoSomAlerta()); }
TocadorSom::Resultado TocadorSom::ultimoResultado() { return ultimo; }
int TocadorSom::bipes() { return contagemBipes; }
