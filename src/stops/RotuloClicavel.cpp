/*
 * A centred, word-wrapped QLabel that keeps an id; a left press emits clicado with the label
 * itself, and any other button is left to QLabel.
 */
#include "RotuloClicavel.h"

#include <QMouseEvent>

RotuloClicavel::RotuloClicavel(qlonglong id, const QString &texto, QWidget *parent) : QLabel(texto, parent), m_id(id)
{
    setWordWrap(true);
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
    setAutoFillBackground(true);
}

void RotuloClicavel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        emit clicado(this);
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}
