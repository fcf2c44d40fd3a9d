#pragma once

#include "ScratchDatabase.h"

#include <gtest/gtest.h>
#include <memory>

// A test with the module loaded and attached, as an operator, to a fresh plant database.
class ModuleFixture : public ::testing::Test
{
protected:
    explicit ModuleFixture(ScratchDatabase::Content content = ScratchDatabase::Content::Demo)
        : m_content(content) {}
    void SetUp() override;
    void TearDown() override;

    // Writes hand-off rows on the operator connection, as the host does before attaching.
    void writeHandOff(const QList<QPair<QString, QString>> &params);

    std::unique_ptr<ScratchDatabase> db;
    PGconn *conn = nullptr;   // the "host's" connection, as the operator

private:
    ScratchDatabase::Content m_content;
};
