#pragma once

#include <QApplication>

// The application object the module brings when its host has none. An error
// escaping any event handler ends in the error guard instead of in Qt.
class ModuleApplication : public QApplication
{
    Q_OBJECT
public:
    ModuleApplication(int &argc, char **argv) : QApplication(argc, argv) {}
    bool notify(QObject *receiver, QEvent *event) override;
};
