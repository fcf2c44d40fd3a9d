#pragma once

#include "support/ScratchDatabase.h"
#include "support/TestCluster.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <libpq-fe.h>

// A scratch plant database with a connection as an operator login, the way
// the module reaches the plant: rights through norda_user only.
class PlantDb : public ::testing::Test
{
protected:
    explicit PlantDb(ScratchDatabase::Content content = ScratchDatabase::Content::Demo)
        : db(content)
    {
        op = db.connect(TestCluster::operatorRole());
    }
    ~PlantDb() override { PQfinish(op); }

    // Runs statements on the operator connection; a failure fails the test.
    void run(const QString &sql, PGconn *conn = nullptr);
    // First value of the first row on the operator connection ("<null>" for
    // null); a failure or no row fails the test.
    QString value(const QString &sql, PGconn *conn = nullptr);
    // All rows, columns joined by "|", rows in order.
    QStringList rows(const QString &sql, PGconn *conn = nullptr);
    // Runs statements that must fail; returns the server's message.
    QString error(const QString &sql, PGconn *conn = nullptr);

    ScratchDatabase db;
    PGconn *op = nullptr;
};
