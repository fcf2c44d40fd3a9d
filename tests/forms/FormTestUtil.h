#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

// Runs `act` on the next modal window that opens (found by polling the event
// loop), so a test can answer a dialog that the code under test shows with exec().
inline void whenModal(std::function<void(QWidget *)> act, QWidget *notThis = nullptr, int timeoutMs = 5000)
{
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [=] {
        QWidget *w = QApplication::activeModalWidget();
        if (w && w != notThis && w->isVisible()) {
            // As on the operator's screen: the new window is the active one.
            w->activateWindow();
            (void)QTest::qWaitForWindowActive(w, 1000);
            act(w);
            return;
        }
        if (timer->elapsed() < timeoutMs)
            QTimer::singleShot(10, *poll);
    };
    QTimer::singleShot(0, *poll);
}

template <typename T> T *child(QWidget *parent, const char *name)
{
    return parent->findChild<T *>(QString::fromLatin1(name));
}

// Clicks a message box's first button (its only one for OK boxes).
inline void clickButton(QWidget *box)
{
    const auto buttons = box->findChildren<QAbstractButton *>();
    for (QAbstractButton *b : buttons) {
        if (b->isVisible()) {
            b->click();
            return;
        }
    }
}

// The text of a PDF, as pdftotext lays it out.
inline QString pdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Turns a test stuck in a modal window into a failure: after `ms` it closes
// whatever modal window is open, every 200 ms, until the test ends.
class ModalWatchdog
{
public:
    explicit ModalWatchdog(int ms = 20000)
    {
        m_timer.setInterval(ms);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_timer.setInterval(200);
            if (QWidget *w = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "modal window left open: " << w->objectName().toStdString();
                if (auto *d = qobject_cast<QDialog *>(w))
                    d->reject();
                else
                    w->close();
            }
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
};
