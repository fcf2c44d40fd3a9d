#include "TDataModule_Library.h"

#include "ModuleError.h"
#include "Query.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QSettings>

TDataModule_Library *DataModule_Library = nullptr;

TDataModule_Library::TDataModule_Library()
{
    Database1.afterConnect = [this] { Database1AfterConnect(); };
    Database1.afterReset = [this] { restoreSession(); };
}

// A re-established connection is a new session: it gets back the role and
// settings of a login of our own, and the company the old session worked on.
void TDataModule_Library::restoreSession()
{
    const std::optional<double> empresa = m_empresa;
    if (Database1.ownsHandle())
        Database1AfterConnect();
    if (empresa) {
        SetEmpresa(*empresa);
    } else if (!Database1.ownsHandle()) {
        // The host chose the company on its session; it hands the same code over.
        bool ok = false;
        const double padrao = Database1.param(QStringLiteral("DEFAULT COMPANY")).trimmed().toDouble(&ok);
        SetEmpresa(ok ? padrao : 1);
    }
}

TDataModule_Library::~TDataModule_Library()
{
    for (auto &t : m_translators)
        QCoreApplication::removeTranslator(t.get());
    m_translators.clear();
    Database1.close();
}

TDataModule_Library *TDataModule_Library::instance()
{
    if (!DataModule_Library)
        throw ModuleError(QStringLiteral("Módulo não carregado."));
    return DataModule_Library;
}

void TDataModule_Library::Database1AfterConnect()
{
    // The login role gets its rights through the group role; membership is the check,
    // so no role password exists to be kept anywhere.
    Query role(QStringLiteral("SET ROLE norda_user"), &Database1);
    role.execSql();
    Query nls(QStringLiteral("SELECT norda.set_nls_parameters()"), &Database1);
    nls.execSql();
    bool ok = false;
    double empresa = Database1.param(QStringLiteral("DEFAULT COMPANY")).trimmed().toDouble(&ok);
    if (!ok)
        empresa = 1;
    SetEmpresa(empresa);
}

void TDataModule_Library::DataModuleCreate()
{
    const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    const QString path = QDir(dir).filePath(QStringLiteral("traducaodevexpress.ini"));
    if (QFileInfo::exists(path))
        loadGridTranslation(path);
}

void TDataModule_Library::loadGridTranslation(const QString &path)
{
    // The file holds one section per language; the second one in the file is ours.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QStringList groups;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']')))
            groups << line.mid(1, line.size() - 2);
    }
    if (groups.size() < 2)
        return;
    QSettings ini(path, QSettings::IniFormat);
    ini.beginGroup(groups.at(1));
    m_gridTexts.clear();
    for (const QString &key : ini.childKeys())
        m_gridTexts.insert(key, ini.value(key).toString());
    ini.endGroup();
    m_localizerActive = true;
}

QString TDataModule_Library::gridText(const QString &key, const QString &fallback) const
{
    return m_localizerActive ? m_gridTexts.value(key, fallback) : fallback;
}

void TDataModule_Library::SetEmpresa(double empresa)
{
    Query q(QStringLiteral("SELECT norda.pkg_norda_set_empresa(:empresa)"), &Database1);
    q.setParam(QStringLiteral("empresa"), empresa);
    q.execSql();
    m_empresa = empresa;
}

QLocale TDataModule_Library::localeIdioma()
{
    switch (DataModule_Library ? DataModule_Library->language() : 1) {
    case 2: return QLocale(QLocale::Spanish, QLocale::Spain);
    case 3: return QLocale(QLocale::English, QLocale::UnitedStates);
    default: return QLocale(QLocale::Portuguese, QLocale::Brazil);
    }
}

void TDataModule_Library::setLanguage(int language)
{
    if (language < 1 || language > 3)
        language = 1;
    for (auto &t : m_translators)
        QCoreApplication::removeTranslator(t.get());
    m_translators.clear();
    m_language = language;
    // Qt's own texts (Yes/No, the print dialog, the calendar) in the same language,
    // from Qt's installed translations.
    auto base = std::make_unique<QTranslator>();
    if (base->load(localeIdioma(), QStringLiteral("qtbase"), QStringLiteral("_"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        && QCoreApplication::installTranslator(base.get()))
        m_translators.push_back(std::move(base));
    if (language == 1)
        return;
    // One translation file per area of the module: <area>_es.qm, <area>_en.qm.
    const QString suffix = language == 2 ? QStringLiteral("_es.qm") : QStringLiteral("_en.qm");
    const QStringList files = QDir(QStringLiteral(":/i18n")).entryList({QLatin1Char('*') + suffix});
    for (const QString &file : files) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(QStringLiteral(":/i18n/") + file) && QCoreApplication::installTranslator(translator.get()))
            m_translators.push_back(std::move(translator));
    }
}
