#pragma once

#include <QDialog>
#include <exception>

class QLabel;

// The module's error window: shows an error that reached the error guard.
class TF_Erro : public QDialog
{
    Q_OBJECT
public:
    explicit TF_Erro(QWidget *parent = nullptr);

    // Shows the error in the operator's words.
    void Translate(const std::exception &error);

private:
    QLabel *m_message;
};

extern TF_Erro *F_Erro;
