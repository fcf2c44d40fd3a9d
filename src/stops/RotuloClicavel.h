#pragma once

#include <QLabel>

// A label of the stop window's category and reason grids that answers a left click.
class RotuloClicavel : public QLabel
{
    Q_OBJECT
public:
    RotuloClicavel(qlonglong id, const QString &texto, QWidget *parent = nullptr);

    qlonglong id() const { return m_id; }

signals:
    void clicado(RotuloClicavel *rotulo);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    qlonglong m_id;
};
