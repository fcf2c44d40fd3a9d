/*
 * A modal dialog whose OK and Cancela buttons clear the focus and then accept or reject it, and
 * whose key preview turns Enter into a move to the next field, or to the next column in a grid.
 */
#include "TFilter5.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QToolButton>

TFilter5::TFilter5(QWidget *parent) : TFormBase(parent)
{
    setObjectName(QStringLiteral("Filter5"));
    setModal(true);
    setKeyPreview(true);
    SpeedButton2 = addToolButton(QStringLiteral("SpeedButton2"), tr("&OK"), QString());
    SpeedButton1 = addToolButton(QStringLiteral("SpeedButton1"), tr("&Cancela"), QString());
    onClick(SpeedButton2, [this] { SpeedButton2Click(); });
    onClick(SpeedButton1, [this] { SpeedButton1Click(); });
}

void TFilter5::SpeedButton2Click()
{
    clearActiveControl();
    accept();
}

void TFilter5::SpeedButton1Click()
{
    clearActiveControl();
    reject();
}

bool TFilter5::FormKeyPress(QKeyEvent *event, QWidget *target)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    // Unlike the other forms, a multi-line edit gets no exception here, and a
    // failure while moving the focus is ignored.
    QWidget *active = focusWidget();
    // With no focused control the Enter is still consumed and goes no further.
    if (!active)
        return true;
    if (auto *grid = qobject_cast<QAbstractItemView *>(active)) {
        gridEnter(grid);
        return true;
    }
    try {
        // The result is ignored: when no control takes the focus, the key is consumed all the
        // same.
        moveToNextControl();
    } catch (...) {
    }
    return true;
}
