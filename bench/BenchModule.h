#pragma once

#include "data/Database.h"
#include "data/TDataModule_Library.h"
#include "host/EntradaModule.h"

#include "BenchConnection.h"

#include <QByteArray>

// The module loaded once on the bench connection, without a display, and its
// connection as the station's plain classes use it.
inline Database &benchDatabase()
{
    static Database *db = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        EntradaModule::load();
        EntradaModule::DBSync(benchConnection());
        return &TDataModule_Library::instance()->Database1;
    }();
    return *db;
}
