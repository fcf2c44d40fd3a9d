#pragma once

#include "Database.h"

#include <QHash>
#include <QLocale>
#include <QString>
#include <QTranslator>
#include <memory>
#include <optional>
#include <vector>

// The data module: the module's one connection (Database1, "Data_Base"),
// the active user-interface language and the optional grid-text translation.
class TDataModule_Library
{
public:
    TDataModule_Library();
    ~TDataModule_Library();

    // The module-wide instance; throws ModuleError when the module is not loaded.
    static TDataModule_Library *instance();

    Database Database1{QStringLiteral("Data_Base")};

    // Runs only when Database1 logs in by itself from its parameter list.
    void Database1AfterConnect();
    // Loads the grid translation file next to the host's executable, when present.
    void DataModuleCreate();
    void SetEmpresa(double empresa);

    // 1 Portuguese (the source texts), 2 Spanish, 3 English; anything else counts as 1.
    int language() const { return m_language; }
    void setLanguage(int language);
    // The locale of the active language (Portuguese of Brazil when the module is not
    // loaded): the names of days and months and the language of Qt's own texts.
    static QLocale localeIdioma();

    // Grids' own texts from the grid translation file (active only when it was found).
    bool localizerActive() const { return m_localizerActive; }
    QString gridText(const QString &key, const QString &fallback) const;
    void loadGridTranslation(const QString &path);

private:
    void restoreSession();

    int m_language = 1;
    std::optional<double> m_empresa;   // the company last set on the session
    std::vector<std::unique_ptr<QTranslator>> m_translators;
    bool m_localizerActive = false;
    QHash<QString, QString> m_gridTexts;
};

// Module-global reference, set while the module is loaded.
extern TDataModule_Library *DataModule_Library;
